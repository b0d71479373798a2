#pragma once

#include "screens/tutorial/TutorialPage.h"

namespace screens {

class TutorialControllerLegacy;

// The page about cancelling a stream of soldiers: while it shows, the hand
// taps the player's first town twice and a cross shows on its road (the
// legacy double-tap hint, started at once rather than through the battle's
// paused scheduler); hiding the page stops the hint. The controller is
// authoring data and outlives the page.
class TutorialDoubleTapPage : public TutorialPage {
public:
    TutorialControllerLegacy* legacyTutorial = nullptr;

protected:
    void OnShow(bool show) override;
};

} // namespace screens
