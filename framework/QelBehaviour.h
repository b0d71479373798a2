#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace fw {

// The base of the framework's scene components. Derived classes override the
// life-cycle steps of engine::Component (Awake, Start, OnEnable, OnDisable,
// OnDestroy); the removal step of this base frees the object's per-object
// material and mesh copies, so an override of OnDestroy must call
// QelBehaviour::OnDestroy. Owned by its object like every component; it never
// destroys shared materials or meshes.
class QelBehaviour : public engine::Component {
public:
    // Destroys the materials of the object's MaterialRenderer whose name ends
    // with "(Instance)" (their main texture cleared first), then the holder's
    // mesh when its name ends with "(Instance)".
    void CleanupInstancedMaterials();
    // Runs the removal step now.
    void ForceOnDestroyCall() { OnDestroy(); }
    // Runs the removal step of every QelBehaviour on the object and its
    // children, inactive ones included.
    static void CleanUpQelBehaviours(engine::GameObject& object);

protected:
    void OnDestroy() override;
};

} // namespace fw
