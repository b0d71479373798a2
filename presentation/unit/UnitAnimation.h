#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "presentation/unit/EUnitState.h"
#include "simulation/Enums.h"
#include "simulation/config/ConfigEnums.h"

#include <cstdint>
#include <string>

namespace engine {
class SpriteRenderer;
}

namespace sim {
struct UnitAnimationConfig;
}

namespace pres {

// The frame animation of one soldier figure: walking frames in a loop, or the
// death frames once followed by a fade. Ticks are a repeating event of the
// battle scheduler, so figures freeze while the game is paused and speed up
// with it. Lives on the pooled figure object; the faction's frames are shared
// from the configuration. Never changes the model.
class UnitAnimation : public engine::Component {
public:
    // Raised when a dead figure has faded out.
    engine::Event<> OnUnitDisapear;
    // The figure's picture (authoring data; taken from the object when unset).
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void Init(sim::EOrientation orientation, EUnitState state, sim::ERace owner);
    void SetState(EUnitState state);
    void SetOrientation(sim::EOrientation orientation) { currentOrientation = orientation; }
    // One tick of the time event.
    void UpdateAnimation();
    void OnDespawn();

    EUnitState CurrentState() const { return currentState; }
    sim::EOrientation CurrentOrientation() const { return currentOrientation; }
    int CurrentIndex() const { return currentIndex; }
    bool FinishedOneTimeAnimation() const { return finishedOneTimeAnimation; }
    const std::string& AnimationTimeEventId() const { return animationTimeEventId; }
    // The look drawn at Init: an index into the faction's variations, kept
    // for walking and dying until the figure is handed out again.
    int UnitVariation() const { return unitVariation; }
    // The faction frames in use (null before the first Init).
    const sim::UnitAnimationConfig* Config() const { return config; }
    // The picture shown now (a resource path of the configuration).
    const std::string& CurrentFrame() const { return currentFrame; }
    float Alpha() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFrame(const std::string& picture);
    void SetAlpha(float alpha);

    sim::UnitAnimationConfig* config = nullptr;
    sim::EOrientation currentOrientation = sim::EOrientation::None;
    EUnitState currentState = EUnitState::None;
    int currentIndex = 0;
    bool finishedOneTimeAnimation = false;
    std::string animationTimeEventId;
    int unitVariation = 0;
    std::string currentFrame;
    float alpha = 1.0f;
    // A number for this figure that stays with it across pool uses.
    std::uint64_t instanceId = 0;
};

} // namespace pres
