#pragma once

#include "engine/core/MathTypes.h"
#include "screens/tutorial/ETutorialBubbleType.h"
#include "screens/ui/DestroyableUIComponent.h"

namespace screens {

class GameUi;

// One page of a level's tutorial: a full-screen element made from a page
// template under the tutorial container, which shows one page at a time in
// the bubble of the page's size. `bubbleAnchor` is where the bubble and the
// page's words sit on the screen (a fraction of the screen, the bubble's own
// pivot at the same fraction), chosen per page so that the bubble leaves the
// towns the page talks about in view. The kinds of page that point at the
// battlefield derive from it and do their work in OnShow. Owned by its
// object; the container destroys it when the next level is parsed.
class TutorialPage : public DestroyableUIComponent {
public:
    ETutorialBubbleType bubbleType = ETutorialBubbleType::Normal;
    engine::Vector2 bubbleAnchor{0.5f, 0.5f};

protected:
    // The in-battle screen root this page is shown in, or null.
    GameUi* EnclosingGameUi() const;
};

} // namespace screens
