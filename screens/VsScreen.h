#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

namespace screens {

// The versus card shown when a level has been loaded: it fades in over the
// level map, fades the map's canvas group out and raises OnFadeOutEnd when
// it is done, which hands over to the in-battle screens. A stand-in until the
// card itself is built: it shows nothing and never raises OnFadeOutEnd; the
// builder answers no card, so the map hands over at once.
class VsScreen : public engine::Component {
public:
    engine::Event<> OnFadeOutEnd;

    void Init(engine::CanvasGroup*) {}
};

} // namespace screens
