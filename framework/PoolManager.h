#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/OrderedMap.h"
#include "framework/ObjectRef.h"
#include "framework/ObjectTemplate.h"
#include "framework/QelObject.h"

#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace fw {

class ObjectPool;

// Several object pools keyed by their template. It makes pools on request (as
// child objects), rents and returns through them, and takes an instance back by
// itself once a rent's duration of engine frame time has passed. The pools are
// children of the manager's object (or set in the scene); the manager keeps
// references that notice when a pool object was destroyed. Never returns an
// instance to a pool that did not make it.
class PoolManager : public QelObject {
public:
    std::vector<ObjectPool*> m_ObjectPools;

    void InitPools();
    void CreatePoolFromTemplate(const ObjectTemplatePtr& objectTemplate, int initialSize, bool worldPositionStays);
    void RecreatePoolFromTemplate(const ObjectTemplatePtr& objectTemplate, int initialSize);

    // duration < 0: no automatic return.
    engine::GameObject* RentObject(const ObjectTemplatePtr& objectTemplate, float duration = -1.0f);
    engine::GameObject* RentObject(const ObjectTemplatePtr& objectTemplate, engine::Vector3 position, float rotation,
                                   engine::GameObject* parent, float duration = -1.0f);
    bool ReturnObject(engine::GameObject* instance);
    void PullBackAllRentedObjects();

    // The pool of a template, or nullptr.
    ObjectPool* GetPool(const ObjectTemplatePtr& objectTemplate) const;
    std::size_t TemporaryCount() const { return m_TemporaryObjects.size(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // The constructor is spelled out (not a member initializer) so that the
    // entry counts as default-constructible while this class is still being
    // defined: clang asks that when it instantiates the map below.
    struct PoolEntry {
        PoolEntry() noexcept : pool(nullptr) {}
        PoolEntry(ObjectTemplatePtr t, ObjectPool* p, ObjectRef o)
            : objectTemplate(std::move(t)), pool(p), poolObject(std::move(o))
        {
        }
        ObjectTemplatePtr objectTemplate;
        ObjectPool* pool;
        ObjectRef poolObject;
    };
    struct RentedEntry {
        ObjectTemplatePtr objectTemplate;
        std::vector<ObjectRef> instances;
    };
    struct TemporaryObject {
        ObjectRef instance;
        double remaining = 0.0;
    };

    void AddPool(ObjectPool* pool);

    engine::OrderedMap<const ObjectTemplate*, PoolEntry> m_ObjectPoolDictionary;
    engine::OrderedMap<const ObjectTemplate*, RentedEntry> m_RentedObjects;
    std::vector<TemporaryObject> m_TemporaryObjects;
};

} // namespace fw
