#pragma once

#include "engine/di/IInstaller.h"
#include "engine/scene/Component.h"

namespace engine {

// A binding set-up that is a scene component, so it can bind what lies on
// its own object and under it (GetGameObject(), GetComponentInChildren).
// The SceneContext runs it; it does nothing on its own.
class MonoInstaller : public Component, public IInstaller {};

} // namespace engine
