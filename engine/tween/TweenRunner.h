#pragma once

#include "engine/scene/Component.h"

namespace engine {

class TweenManager;

// The scene component that steps a TweenManager once per frame during the
// scene's per-frame step. TweenManager::EnsureRunner puts one on its own
// object in the current scene; the manager outlives it. Never owns tweens.
class TweenRunner : public Component {
public:
    explicit TweenRunner(TweenManager& manager) : m_Manager(&manager) {}

protected:
    void Update() override;

private:
    TweenManager* m_Manager;
};

} // namespace engine
