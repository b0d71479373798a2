#include "screens/PauseButtonIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "simulation/Game.h"

namespace screens {

void PauseButtonIcon::Update()
{
    const bool paused = sim::Game::Paused();
    if (icon != nullptr) {
        icon->SetSprite(paused ? playSprite : pauseSprite);
    }
    if (pausedBanner != nullptr && pausedBanner->ActiveSelf() != paused) {
        pausedBanner->SetActive(paused);
    }
}

} // namespace screens
