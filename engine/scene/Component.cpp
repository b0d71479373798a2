/*
 * Forwards a component's lookups to its game object, and its routine calls to the scene's
 * scheduler with the component as owner. The owner pointer is set by GameObject::Attach, so none
 * of this works inside a component's constructor.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::GetTransform() const
{
    return m_GameObject->GetTransform();
}

Scene& Component::GetScene() const
{
    return m_GameObject->GetScene();
}

void Component::SetEnabled(bool enabled)
{
    // Setting the value it already has never reaches the scene.
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    GetScene().Refresh(*this);
}

bool Component::IsDestroyRequested() const
{
    return m_DestroyRequested || m_GameObject->IsDestroyRequested();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!m_GameObject->ActiveInHierarchy() || m_TornDown) {
        Log::Warning("Routine couldn't be started because the game object '" + m_GameObject->Name() + "' is inactive");
        return {};
    }
    return GetScene().m_Routines.Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle)
{
    GetScene().m_Routines.Stop(handle);
}

void Component::StopAllRoutines()
{
    GetScene().m_Routines.StopAllOwnedBy(this);
}

} // namespace engine
