#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace screens {

// Plays the click sound (UIBUTTONCLICK) through the game's audio whenever
// the engine button on its object clicks, whoever clicks it (the pointer,
// a menu's submit key, a test). A component of the button's object; the
// subscription ends with it.
class ButtonClick : public engine::Component {
public:
    void PlaySound();

protected:
    void Awake() override;

private:
    engine::Button* button = nullptr;
    engine::Subscription m_Click;
};

} // namespace screens
