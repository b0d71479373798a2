#pragma once

#include "screens/tutorial/TutorialPage.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace screens {

class TutorialArrowDynamic;

// The page about soldier counts: while it shows, an arrow points at the
// soldier-count label of every town view not owned by the player (neutral
// villages, enemies, dungeons), in the order the views were set up. Each
// comes from the side of the bubble and stops short of it, so no arrow
// crosses the words, and a label under the bubble gets none. The arrows and the bubble's area are authoring data
// under the page; they are aimed one frame after the page shows, once the
// labels have their places. More such towns than arrows is an authoring
// fault, logged, the extra towns going without.
class Tutorial_2_04 : public TutorialPage {
public:
    std::vector<TutorialArrowDynamic*> tutorialArrows;
    engine::RectTransform* bubbleArea = nullptr;
    // The longest arrow, in canvas units.
    float maxArrowLength = 150.0f;

    // Arrows aimed at a label since the page last showed.
    int ArrowsShown() const { return m_Shown; }

protected:
    void OnShow(bool show) override;

private:
    void AimArrows();

    int m_Shown = 0;
};

} // namespace screens
