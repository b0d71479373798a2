#include "screens/PauseButtonIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "screens/GameUi.h"
#include "simulation/Game.h"

namespace screens {

void PauseButtonIcon::Update()
{
    const bool paused = sim::Game::Paused();
    if (icon != nullptr) {
        icon->SetSprite(paused ? playSprite : pauseSprite);
    }
    // The tutorial pauses the battle under its own pages: no banner then.
    const GameUi* gameUi = GetGameObject().GetComponentInParent<GameUi>(true);
    const bool banner = paused && (gameUi == nullptr || gameUi->State() != GameUi::EGameUIState::Tutorial);
    if (pausedBanner != nullptr && pausedBanner->ActiveSelf() != banner) {
        pausedBanner->SetActive(banner);
    }
}

} // namespace screens
