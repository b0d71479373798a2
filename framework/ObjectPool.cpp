/*
 * Keeps template copies in two queues, waiting and rented, beside a list of all of them. Renting
 * takes the front of the waiting queue, making a new instance when it is empty, and appends it to
 * the rented one; returning does the reverse, so both queues run oldest first. The queues hold
 * references that can outlive their objects, so code that uses an entry has to allow for one the
 * scene has destroyed. Changing the template destroys all instances and fills the pool again.
 */
#include "framework/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/PoolObject.h"

#include <algorithm>
#include <string>

namespace fw {

void ObjectPool::Awake()
{
    QelObject::Awake();
    Initialize();
}

void ObjectPool::Initialize()
{
    // Without a template the flag stays false, so a later call can still fill the pool.
    if (m_HasBeenInitialized || !m_ObjectTemplate) {
        return;
    }
    m_AllObjects.clear();
    m_AvailableObjects.clear();
    m_RentedObjects.clear();
    for (int i = 0; i < m_InitialObjectCount; ++i) {
        AddObjectToPool();
    }
    m_HasBeenInitialized = true;
}

bool ObjectPool::AddObjectToPool()
{
    // The count covers every instance made since the last DestroyAllObjects, whether waiting,
    // rented or destroyed elsewhere.
    if (m_InstanceAmount >= m_MaxInstanceAmount) {
        // Instances destroyed while rented are no longer the pool's to take back.
        std::erase_if(m_RentedObjects, [](const ObjectRef& r) { return !r.Alive(); });
        if (m_ReturnWhenFull && !m_RentedObjects.empty()) {
            // Rentals are appended, so the front is the oldest; the purge above guarantees it is
            // still alive.
            ReturnObject(m_RentedObjects.front().Raw());
        }
        return false;
    }
    if (!m_ObjectTemplate || !m_ObjectTemplate->build) {
        return false;
    }
    engine::GameObject* instance = GetScene().Instantiate(m_ObjectTemplate->build, &GetGameObject());
    if (instance == nullptr) {
        return false;
    }
    // A template may build its own marker; adding one only when it is missing avoids a second.
    PoolObject* marker = instance->GetComponent<PoolObject>();
    if (marker == nullptr) {
        marker = instance->AddComponent<PoolObject>();
    }
    marker->SetOwningPool(this);
    // The suffix is the count before the increment, so the first instance ends in "_0".
    instance->SetName(instance->Name() + "_" + std::to_string(m_InstanceAmount));
    instance->SetActive(false);
    m_AllObjects.emplace_back(instance);
    m_AvailableObjects.emplace_back(instance);
    ++m_InstanceAmount;
    return true;
}

engine::GameObject* ObjectPool::RentObject()
{
    return RentObject(engine::Vector3{}, 0.0f, nullptr);
}

engine::GameObject* ObjectPool::RentObject(engine::Vector3 position, float rotation, engine::GameObject* parent)
{
    if (m_AvailableObjects.empty()) {
        // At the cap the request gets nothing, even when m_ReturnWhenFull has
        // just taken the oldest instance back (it waits for the next request).
        if (!AddObjectToPool() || m_AvailableObjects.empty()) {
            return nullptr;
        }
    }
    engine::GameObject* instance = nullptr;
    // Waiting instances may have been destroyed by the scene. Each pass drops one entry, so dead
    // ones are skipped until a live one turns up or no more can be made.
    while (instance == nullptr) {
        if (m_AvailableObjects.empty()) {
            const bool added = AddObjectToPool();
            if (!added || m_AvailableObjects.empty() || !m_AvailableObjects.front().Alive()) {
                engine::Log::Error("Failed to add new object to pool '" + GetGameObject().Name() +
                                   "'! This should not happen! Return null.");
                return nullptr;
            }
        }
        instance = m_AvailableObjects.front().Get();
        m_AvailableObjects.erase(m_AvailableObjects.begin());
    }
    m_RentedObjects.emplace_back(instance);
    instance->GetTransform().SetPosition(position);
    instance->GetTransform().SetRotation(rotation);
    if (parent != nullptr) {
        instance->SetParent(parent, true);
    }
    // Activated last, so position, rotation and parent are already set when it becomes active.
    instance->SetActive(true);
    return instance;
}

bool ObjectPool::ReturnObject(engine::GameObject* instance)
{
    // Null counts as returned. An instance that is not on the rented list, such as one returned
    // twice, gives false, which keeps it from waiting in the queue twice.
    if (instance == nullptr) {
        return true;
    }
    const auto it = std::find_if(m_RentedObjects.begin(), m_RentedObjects.end(),
                                 [instance](const ObjectRef& r) { return r.Raw() == instance; });
    if (it == m_RentedObjects.end()) {
        engine::Log::Info(GetGameObject().Name() + " does not contain " + instance->Name());
        return false;
    }
    m_RentedObjects.erase(it);
    m_AvailableObjects.emplace_back(instance);
    instance->SetParent(&GetGameObject(), false);
    instance->GetTransform().SetLocalPosition(engine::Vector3{});
    instance->GetTransform().SetLocalRotation(0.0f);
    instance->SetActive(false);
    return true;
}

void ObjectPool::ReturnAll()
{
    while (!m_RentedObjects.empty()) {
        // Copied because both paths below erase the front entry, which also makes the loop end.
        const ObjectRef first = m_RentedObjects.front();
        if (first.Get() == nullptr) {
            // Destroyed while rented: nothing to take back.
            m_RentedObjects.erase(m_RentedObjects.begin());
            continue;
        }
        ReturnObject(first.Raw());
    }
}

void ObjectPool::DestroyAllObjects()
{
    // The full list includes rented instances, so those are destroyed too, wherever their renters
    // put them.
    for (const ObjectRef& ref : m_AllObjects) {
        if (engine::GameObject* object = ref.Get()) {
            if (auto* marker = object->GetComponent<PoolObject>()) {
                // Detached before the destroy, so the marker no longer points at this pool.
                marker->SetOwningPool(nullptr);
                marker->SetOwningPoolManager(nullptr);
            }
            GetScene().Destroy(object);
        }
    }
    m_AllObjects.clear();
    m_AvailableObjects.clear();
    m_RentedObjects.clear();
    // The destroyed instances no longer count towards the cap.
    m_InstanceAmount = 0;
}

void ObjectPool::SetObjectTemplate(ObjectTemplatePtr objectTemplate)
{
    m_ObjectTemplate = std::move(objectTemplate);
    DestroyAllObjects();
    // Initialize does nothing while this flag is set. With a null template the pool stays empty
    // and uninitialised.
    m_HasBeenInitialized = false;
    Initialize();
}

bool ObjectPool::Contains(const std::vector<ObjectRef>& list, const engine::GameObject* instance)
{
    return instance != nullptr && std::any_of(list.begin(), list.end(), [instance](const ObjectRef& r) {
               // The address alone is not enough: a reference to a destroyed object must not
               // match.
               return r.Raw() == instance && r.Alive();
           });
}

bool ObjectPool::IsObjectAvailableInPool(const engine::GameObject* instance) const
{
    return Contains(m_AvailableObjects, instance);
}

bool ObjectPool::IsObjectRentedOutFromPool(const engine::GameObject* instance) const
{
    return Contains(m_RentedObjects, instance);
}

std::vector<engine::GameObject*> ObjectPool::RentedObjects() const
{
    std::vector<engine::GameObject*> out;
    for (const ObjectRef& r : m_RentedObjects) {
        // Destroyed instances are left out, so the result can be shorter than the rented list.
        if (engine::GameObject* o = r.Get()) {
            out.push_back(o);
        }
    }
    return out;
}

} // namespace fw
