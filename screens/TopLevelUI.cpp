#include "screens/TopLevelUI.h"

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/scene/GameObject.h"

namespace screens {

void TopLevelUI::ChangeState(ETopLevelUIState newState)
{
    if (settingsMenu != nullptr) {
        settingsMenu->SetActive(false);
    }
    if (splashScreen != nullptr) {
        splashScreen->SetActive(false);
    }
    state = newState;
    // The splash is opaque over the whole screen: nothing of the world shows.
    engine::WorldRenderer::SetCovered(state == ETopLevelUIState::SplashScreen && splashScreen != nullptr);
    if (state == ETopLevelUIState::SplashScreen) {
        if (splashScreen != nullptr) {
            splashScreen->SetActive(true);
        }
        splashScreenStateEnterTime = engine::Time::TimeSinceStart();
    } else if (state == ETopLevelUIState::Settings && settingsMenu != nullptr) {
        settingsMenu->SetActive(true);
    }
}

void TopLevelUI::ToggleState(ETopLevelUIState toggled)
{
    ChangeState(toggled == state ? ETopLevelUIState::Disabled : toggled);
}

bool TopLevelUI::SkipRequested() const
{
    if (!splashScreenSkippable) {
        return false;
    }
    // The tap ends it when it is let go: its press went to the splash, so the
    // screen below never sees half a click. A first touch is the pointer too.
    return engine::Input::GetPointerUp() || engine::Input::GetKeyDown(SDLK_SPACE) ||
           engine::Input::GetKeyDown(SDLK_RETURN) || engine::Input::GetKeyDown(SDLK_ESCAPE);
}

void TopLevelUI::Update()
{
    if (state == ETopLevelUIState::SplashScreen &&
        (engine::Time::TimeSinceStart() > splashScreenStateEnterTime + splashScreenTimeout || SkipRequested())) {
        ChangeState(ETopLevelUIState::Disabled);
    }
}

} // namespace screens
