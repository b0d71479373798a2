#include "screens/TopLevelUI.h"

#include "engine/app/Time.h"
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

void TopLevelUI::Update()
{
    if (state == ETopLevelUIState::SplashScreen &&
        engine::Time::TimeSinceStart() > splashScreenStateEnterTime + splashScreenTimeout) {
        ChangeState(ETopLevelUIState::Disabled);
    }
}

} // namespace screens
