#pragma once

#include "engine/core/Event.h"

namespace screens {

// The host of a level's tutorial pages as the in-battle screens see it:
// shown and hidden with the screen state, and reporting when the level's
// tutorial is over. GameUi holds it as a plain pointer set by authoring data.
class ITutorialContainer {
public:
    virtual ~ITutorialContainer() = default;
    virtual void Show(bool show) = 0;
    virtual engine::Event<>& OnTutorialFinished() = 0;
};

} // namespace screens
