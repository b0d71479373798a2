#pragma once

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Template.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scene: it owns the root objects (and through them every object and
// component), remembers components in creation order and runs their frame:
//   1. pointer-down notifications (OnPointerDown on the object under the
//      pointer, ray-cast from the main camera);
//   2. Start of every component that has not started, then Update of every
//      active, enabled component, both in creation order;
//   3. the routine step;
//   4. LateUpdate in creation order, then OnAfterLateUpdate (the battle
//      scheduler's late step subscribes there, so it runs after every
//      component's LateUpdate);
//   5. deferred removals: every object and component destroyed during the
//      frame gets OnDisable / OnDestroy and is freed.
// The clocks (Time::Advance) and input are brought up to date before
// RunFrame and drawing follows it (Application). An
// exception escaping a life-cycle step is logged and skips only that step.
// Never frees an object before the end of the frame.
class Scene {
public:
    explicit Scene(std::string name = "Scene");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Tears every object down (OnDisable, OnDestroy) before freeing them.
    ~Scene();

    const std::string& Name() const { return m_Name; }

    // The scene that code without a scene reference works in (class-wide
    // instances that find or make their object). The first scene made while
    // there is none becomes current; the Application makes each scene it
    // switches to current; a destroyed current scene leaves none.
    static Scene* Current();
    static void MakeCurrent(Scene* scene);

    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Calls the builder; the new tree wakes (Awake, OnEnable) when it returns.
    // An empty template fails with ArgumentOutOfRangeError.
    GameObject* Instantiate(const Template& builder, GameObject* parent = nullptr);

    // Deferred to the end of the frame (or of the next frame when called
    // outside one). Destroying an object destroys its children; a second call
    // and nullptr are ignored.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }
    // The first object with that name, depth first over the roots; inactive
    // objects only with includeInactive.
    GameObject* Find(const std::string& name, bool includeInactive = false) const;

    // The first component of kind T in creation order (objects inactive in the
    // hierarchy only with includeInactive; objects being destroyed count).
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (Component* c : m_Components) {
            if (c != nullptr && (includeInactive || c->GetGameObject().ActiveInHierarchy())) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (Component* c : m_Components) {
            if (c != nullptr && (includeInactive || c->GetGameObject().ActiveInHierarchy())) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }

    // Routines without an owner component: they run until they end or are
    // stopped, whatever happens to the objects.
    RoutineHandle StartRoutine(Routine routine) { return m_Routines.Start(std::move(routine)); }
    void StopRoutine(RoutineHandle handle) { m_Routines.Stop(handle); }
    RoutineScheduler& Routines() { return m_Routines; }

    // Raised once per frame after every LateUpdate.
    Event<>& OnAfterLateUpdate() { return m_AfterLateUpdate; }

    // Runs steps 1-5 of the frame.
    void RunFrame();
    // Number of RunFrame calls so far.
    std::uint64_t FrameNumber() const { return m_FrameNumber; }
    std::size_t ComponentCount() const;
    std::size_t ObjectCount() const;

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component);
    // Brings one component's Awake / OnEnable / OnDisable up to date with its
    // flags and its object's activation.
    void Refresh(Component& component);
    void RefreshTree(GameObject& root);
    void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

    void PointerDownNotifications();
    void ProcessRemovals();
    void TearDown(GameObject& root);
    void TearDown(Component& component);
    void Free(GameObject& object);
    void CompactComponents();

    template <class F> void Invoke(Component& component, F&& step);

    std::string m_Name;
    RoutineScheduler m_Routines;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    std::vector<Component*> m_Components; // creation order; nullptr once removed
    std::vector<Component*> m_PendingAwake;
    std::vector<GameObject*> m_PendingDestroyObjects;
    std::vector<Component*> m_PendingDestroyComponents;
    Event<> m_AfterLateUpdate;
    std::uint64_t m_FrameNumber = 0;
    int m_InstantiateDepth = 0;
    bool m_ComponentsDirty = false;
};

} // namespace engine
