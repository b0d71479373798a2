#pragma once

#include "engine/core/MathTypes.h"
#include "framework/ObjectRef.h"
#include "framework/ObjectTemplate.h"
#include "framework/QelObject.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace fw {

// A pool of copies of one template object: instances wait inactive under the
// pool object and are rented out (activated, placed) and returned. New
// instances are made on demand up to m_MaxInstanceAmount; the instance that has
// waited longest is rented first. The pool object owns its waiting instances
// through the scene hierarchy; rented ones live wherever the renter put them,
// and the pool only keeps references that notice when the scene destroyed
// them. Never rents the same instance twice.
class ObjectPool : public QelObject {
public:
    ObjectTemplatePtr m_ObjectTemplate;
    int m_InitialObjectCount = 1;
    int m_MaxInstanceAmount = 500;
    bool m_ReturnWhenFull = false;

    // Makes m_InitialObjectCount instances; nothing when initialised already
    // or without a template.
    void Initialize();
    bool AddObjectToPool();

    engine::GameObject* RentObject();
    engine::GameObject* RentObject(engine::Vector3 position, float rotation, engine::GameObject* parent);
    bool ReturnObject(engine::GameObject* instance);
    void ReturnAll();
    void DestroyAllObjects();

    void SetObjectTemplate(ObjectTemplatePtr objectTemplate);
    const ObjectTemplatePtr& GetObjectTemplate() const { return m_ObjectTemplate; }
    void SetInitialObjectCount(int count) { m_InitialObjectCount = count; }

    bool IsObjectAvailableInPool(const engine::GameObject* instance) const;
    bool IsObjectRentedOutFromPool(const engine::GameObject* instance) const;

    std::vector<engine::GameObject*> RentedObjects() const;
    std::size_t AvailableCount() const { return m_AvailableObjects.size(); }
    std::size_t AllCount() const { return m_AllObjects.size(); }
    int InstanceAmount() const { return m_InstanceAmount; }
    bool HasBeenInitialized() const { return m_HasBeenInitialized; }

protected:
    void Awake() override;

private:
    static bool Contains(const std::vector<ObjectRef>& list, const engine::GameObject* instance);

    int m_InstanceAmount = 0;
    bool m_HasBeenInitialized = false;
    std::vector<ObjectRef> m_AllObjects;
    std::vector<ObjectRef> m_AvailableObjects;
    std::vector<ObjectRef> m_RentedObjects;
};

} // namespace fw
