#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class UIImage;
} // namespace engine

namespace screens {

// Keeps the pause button's picture in step with the battle clock: the pause
// icon while the game runs, the play icon (and the "paused" banner) while it
// is paused (no banner over the tutorial's pages, which pause the battle
// too). Authoring data: the icon image, both sprites and the banner.
class PauseButtonIcon : public engine::Component {
public:
    engine::UIImage* icon = nullptr;
    engine::Sprite pauseSprite;
    engine::Sprite playSprite;
    engine::GameObject* pausedBanner = nullptr;

protected:
    void Update() override;
};

} // namespace screens
