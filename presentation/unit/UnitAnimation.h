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
// death frames once followed by a fade. Ticks follow the battle's game time
// (sim::TimeEvents::GameTime), so figures freeze while the game is paused and
// speed up with it; the figure keeps its own due time rather than an event in
// the battle's scheduler, whose tables must hold the battle alone (the order
// of their slots decides the order of due battle events, so a view's events
// coming and going there would make the game's battle part from the headless
// one). Lives on the pooled figure object; the faction's frames are shared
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
    // One tick: the next frame (or fade step).
    void UpdateAnimation();
    void OnDespawn();

    EUnitState CurrentState() const { return currentState; }
    sim::EOrientation CurrentOrientation() const { return currentOrientation; }
    int CurrentIndex() const { return currentIndex; }
    bool FinishedOneTimeAnimation() const { return finishedOneTimeAnimation; }
    // Whether ticks are due as game time passes (a state was set, the figure
    // is not despawned).
    bool Ticking() const { return ticking; }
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
    // Ticks once when the game time has passed the due time, like a repeating
    // event: one tick a frame, the due time moving by one switch time.
    void Update() override;

private:
    void ShowFrame(const std::string& picture);
    void SetAlpha(float alpha);

    sim::UnitAnimationConfig* config = nullptr;
    sim::EOrientation currentOrientation = sim::EOrientation::None;
    EUnitState currentState = EUnitState::None;
    int currentIndex = 0;
    bool finishedOneTimeAnimation = false;
    bool ticking = false;
    float nextTickTime = 0.0f;
    int unitVariation = 0;
    std::string currentFrame;
    float alpha = 1.0f;
};

} // namespace pres
