#pragma once

#include "framework/BehaviourSingleton.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace screens {

enum class ETopLevelUIState : std::int32_t { Disabled = 0, Settings = 1, SplashScreen = 2 };

// The screen layer above everything else: the start-up splash screen, shown
// for SplashScreenTimeout seconds of engine time, and a settings panel. A
// skippable splash (the game controller makes it so after the program's
// first launch) also ends at a tap, a click or the Space, Return or Escape
// key. One per scene (BehaviourSingleton); the scene builder sets the two
// panel objects. Never touches the game.
class TopLevelUI : public fw::BehaviourSingleton<TopLevelUI> {
public:
    engine::GameObject* splashScreen = nullptr;
    engine::GameObject* settingsMenu = nullptr;

    float SplashScreenTimeout() const { return splashScreenTimeout; }
    void SetSplashScreenTimeout(float seconds) { splashScreenTimeout = seconds; }
    bool SplashScreenSkippable() const { return splashScreenSkippable; }
    void SetSplashScreenSkippable(bool skippable) { splashScreenSkippable = skippable; }
    ETopLevelUIState State() const { return state; }
    float SplashScreenStateEnterTime() const { return splashScreenStateEnterTime; }

    void ChangeState(ETopLevelUIState newState);
    void ToggleState(ETopLevelUIState toggled);
    void ToggleSettings() { ToggleState(ETopLevelUIState::Settings); }
    void DisableUi() { ChangeState(ETopLevelUIState::Disabled); }

protected:
    void Update() override;

private:
    bool SkipRequested() const;

    float splashScreenTimeout = 0.0f;
    bool splashScreenSkippable = false;
    ETopLevelUIState state = ETopLevelUIState::Disabled;
    float splashScreenStateEnterTime = 0.0f;
};

} // namespace screens
