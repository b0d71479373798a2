/*
 * Lends out pooled instances by template and takes them back on request or when their time runs
 * out. A rent looks up the template's pool, rebuilds it if its object was destroyed, then records
 * the instance as rented and, for a duration of zero or more, as temporary. Update counts the
 * temporary records down and sends due ones through ReturnObject, which drops the records and
 * passes the instance to its pool. A pool has to be registered before the first rent, because an
 * unknown template yields nullptr.
 */
#include "framework/PoolManager.h"

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/ObjectPool.h"
#include "framework/PoolObject.h"

#include <algorithm>

namespace fw {

void PoolManager::Awake()
{
    QelObject::Awake();
    // Instances go back while the old entries can still reach their pools; after the clearing,
    // InitPools starts from an empty dictionary.
    m_ObjectPoolDictionary.ForEach([](const ObjectTemplate*, PoolEntry& entry) {
        if (entry.poolObject.Alive()) {
            entry.pool->ReturnAll();
        }
    });
    m_ObjectPoolDictionary.Clear();
    m_RentedObjects.Clear();
    InitPools();
}

// Ignores a null pool, a pool without a template and a second pool for the same template, so the
// first one registered keeps the key.
void PoolManager::AddPool(ObjectPool* pool)
{
    if (pool == nullptr || !pool->m_ObjectTemplate || m_ObjectPoolDictionary.Contains(pool->m_ObjectTemplate.get())) {
        return;
    }
    // The key is a bare address, so the entry also holds the shared pointer: the template cannot
    // be freed, nor its address reused, while the entry exists.
    m_ObjectPoolDictionary.Add(pool->m_ObjectTemplate.get(),
                               PoolEntry{pool->m_ObjectTemplate, pool, ObjectRef(&pool->GetGameObject())});
}

void PoolManager::InitPools()
{
    if (m_ObjectPoolDictionary.Count() == m_ObjectPools.size()) {
        return;
    }
    for (ObjectPool* pool : m_ObjectPools) {
        AddPool(pool);
    }
}

void PoolManager::Update()
{
    const double step = engine::Time::DeltaTime();
    // Frame times add up with rounding errors; a record within a microsecond
    // of its end is due.
    constexpr double DUE = 1e-6;
    // Walking from the back keeps the indexes still to be visited in range when the record at i is
    // erased.
    for (std::size_t i = m_TemporaryObjects.size(); i-- > 0;) {
        if (i >= m_TemporaryObjects.size()) {
            continue; // a return removed records behind us
        }
        TemporaryObject& record = m_TemporaryObjects[i];
        // With 0.020 s left and steps of 0.016 s, the first step leaves 0.004 and the second would
        // give -0.012, so the instance goes back then.
        if (record.remaining - step <= DUE) {
            engine::GameObject* instance = record.instance.Get();
            // A destroyed instance cannot be handed to a pool, so only its timer record is
            // dropped.
            if (instance == nullptr) {
                m_TemporaryObjects.erase(m_TemporaryObjects.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // ReturnObject erases this record, so the reference to it must not be used after the
            // call.
            ReturnObject(instance);
        } else {
            record.remaining -= step;
        }
    }
}

void PoolManager::CreatePoolFromTemplate(const ObjectTemplatePtr& objectTemplate, int initialSize,
                                         bool worldPositionStays)
{
    if (!objectTemplate) {
        return;
    }
    InitPools();
    // An existing pool is kept as it is, and the requested initial size is then ignored.
    if (m_ObjectPoolDictionary.Contains(objectTemplate.get())) {
        return;
    }
    engine::GameObject* object = GetScene().CreateGameObject(objectTemplate->name + "_ObjectPool");
    object->SetParent(&GetGameObject(), worldPositionStays);
    // The pool wakes (and initialises) only once its settings are in place.
    object->SetActive(false);
    auto* pool = object->AddComponent<ObjectPool>();
    pool->m_InitialObjectCount = initialSize;
    pool->m_ObjectTemplate = objectTemplate;
    object->SetActive(true);
    pool->Initialize();
    m_ObjectPoolDictionary.Add(objectTemplate.get(), PoolEntry{objectTemplate, pool, ObjectRef(object)});
}

void PoolManager::RecreatePoolFromTemplate(const ObjectTemplatePtr& objectTemplate, int initialSize)
{
    if (!objectTemplate) {
        return;
    }
    if (PoolEntry* entry = m_ObjectPoolDictionary.Find(objectTemplate.get())) {
        if (engine::GameObject* poolObject = entry->poolObject.Get()) {
            entry->pool->ReturnAll();
            GetScene().Destroy(poolObject);
        }
        // CreatePoolFromTemplate returns early when the key is present, so the old entry has to go
        // first.
        m_ObjectPoolDictionary.Remove(objectTemplate.get());
    } else {
        engine::Log::Warning("No pool exist for prefab '" + objectTemplate->name + "'! Creating a clean one.");
    }
    CreatePoolFromTemplate(objectTemplate, initialSize, true);
}

engine::GameObject* PoolManager::RentObject(const ObjectTemplatePtr& objectTemplate, float duration)
{
    return RentObject(objectTemplate, engine::Vector3{}, 0.0f, nullptr, duration);
}

engine::GameObject* PoolManager::RentObject(const ObjectTemplatePtr& objectTemplate, engine::Vector3 position,
                                            float rotation, engine::GameObject* parent, float duration)
{
    if (!objectTemplate) {
        return nullptr;
    }
    PoolEntry* entry = m_ObjectPoolDictionary.Find(objectTemplate.get());
    if (entry == nullptr) {
        return nullptr;
    }
    if (!entry->poolObject.Alive()) {
        RecreatePoolFromTemplate(objectTemplate, 3);
        // The rebuild removed the old entry and added another, so the earlier pointer is stale and
        // the lookup is repeated.
        entry = m_ObjectPoolDictionary.Find(objectTemplate.get());
        if (entry == nullptr) {
            return nullptr;
        }
    }
    engine::GameObject* instance = entry->pool->RentObject(position, rotation, parent);
    if (instance == nullptr) {
        return nullptr;
    }
    RentedEntry* rented = m_RentedObjects.Find(objectTemplate.get());
    if (rented == nullptr) {
        rented = &m_RentedObjects.Add(objectTemplate.get(), RentedEntry{objectTemplate, {}});
    }
    rented->instances.emplace_back(instance);
    // A duration of zero also makes a record, which falls due at the next Update.
    if (duration >= 0.0f) {
        m_TemporaryObjects.push_back(TemporaryObject{ObjectRef(instance), duration});
    }
    // The marker lets PoolObject::ReturnOrDestroy come back through this manager, so that the rent
    // and timer records are cleared too.
    if (auto* marker = instance->GetComponent<PoolObject>()) {
        marker->SetOwningPoolManager(this);
    }
    return instance;
}

// Answers true when the instance was on a rented list, even if its pool is gone by then, and false
// for one this manager has not lent out.
bool PoolManager::ReturnObject(engine::GameObject* instance)
{
    // The timer goes first, so that an old duration cannot end a later rent of the same instance.
    std::erase_if(m_TemporaryObjects, [instance](const TemporaryObject& t) { return t.instance.Raw() == instance; });
    bool returned = false;
    m_RentedObjects.ForEach([&](const ObjectTemplate* key, RentedEntry& rented) {
        // ForEach visits the remaining entries anyway, so this flag turns those visits into
        // no-ops.
        if (returned) {
            return;
        }
        const auto it = std::find_if(rented.instances.begin(), rented.instances.end(),
                                     [instance](const ObjectRef& r) { return r.Raw() == instance; });
        if (it == rented.instances.end()) {
            return;
        }
        if (PoolEntry* entry = m_ObjectPoolDictionary.Find(key); entry != nullptr && entry->poolObject.Alive()) {
            entry->pool->ReturnObject(instance);
        }
        rented.instances.erase(it);
        returned = true;
    });
    return returned;
}

void PoolManager::PullBackAllRentedObjects()
{
    m_RentedObjects.ForEach([&](const ObjectTemplate* key, RentedEntry& rented) {
        PoolEntry* entry = m_ObjectPoolDictionary.Find(key);
        for (const ObjectRef& ref : rented.instances) {
            engine::GameObject* instance = ref.Get();
            if (instance != nullptr && entry != nullptr && entry->poolObject.Alive()) {
                // This calls the pool directly because the manager's own ReturnObject would erase
                // from the list being looped over.
                entry->pool->ReturnObject(instance);
            }
        }
    });
    m_RentedObjects.Clear();
}

ObjectPool* PoolManager::GetPool(const ObjectTemplatePtr& objectTemplate) const
{
    if (!objectTemplate) {
        return nullptr;
    }
    const PoolEntry* entry = m_ObjectPoolDictionary.Find(objectTemplate.get());
    // The stored pool pointer dangles once its object is destroyed, so it is handed out only while
    // the reference is alive.
    return entry != nullptr && entry->poolObject.Alive() ? entry->pool : nullptr;
}

} // namespace fw
