#pragma once

#include "engine/scene/Routine.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class GameObject;
class Scene;
class Transform;

// The base of every scene component. Its owner GameObject holds it
// (std::unique_ptr) and the Scene calls its life-cycle steps:
//   Awake      once, when the object is first active in the hierarchy (at
//              AddComponent, or after the builder of an Instantiate returns);
//   OnEnable   whenever it becomes enabled while its object is active;
//   Start      once, before its first Update;
//   Update, LateUpdate   every frame while enabled and active;
//   OnPointerDown        when the pointer goes down on a collider of its object;
//   OnDisable  whenever it stops being enabled and active (and before removal);
//   OnDestroy  once, at the end of the frame in which it or its object was
//              destroyed (only if Awake ran).
// Routines started on a component stop when the component is removed or its
// object becomes inactive in the hierarchy; disabling the component alone does
// not stop them. Keep engine::Subscription members for model events: they end
// when the component is freed at removal. A component never deletes itself or
// its object; it asks the Scene to Destroy them.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_Live; }
    // Destroy was asked for this component or its object.
    bool IsDestroyRequested() const;

    template <class T> T* GetComponent() const;

    // Runs the routine on this component's scene, owned by this component. On
    // an inactive object the routine is not started: a warning is logged and
    // an invalid handle returned.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnPointerDown() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_GameObject = nullptr;
    std::size_t m_SceneIndex = 0; // place in the scene's creation-order list
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Live = false; // OnEnable ran and OnDisable has not yet
    bool m_Started = false;
    bool m_DestroyRequested = false;
    bool m_TornDown = false;
};

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <class T> T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}

} // namespace engine
