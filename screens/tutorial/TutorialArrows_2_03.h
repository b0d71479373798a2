#pragma once

#include "engine/core/MathTypes.h"
#include "screens/tutorial/TutorialPage.h"

#include <vector>

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace sim {
class Town;
}

namespace screens {

// The page about neutral towns and the enemy: while it shows, an arrow
// stands over every neutral town of the level and the highlight lies on the
// last enemy town in the map's order (the player's towns are left out). The
// marks follow their towns on the screen every frame, so they stay on them
// when the camera moves, and bob gently. The arrows and the highlight are
// authoring data under the page (full-screen, like the page); more neutral
// towns than arrows is an authoring fault, logged once per showing, the
// extra towns going without. The canvas is looked up when first shown.
class TutorialArrows_2_03 : public TutorialPage {
public:
    std::vector<engine::GameObject*> neutralTownArrows;
    engine::GameObject* enemyTownHighlight = nullptr;
    engine::Canvas* canvas = nullptr;

    // The town each arrow stands over while shown (null for an unused one),
    // and the town under the highlight; for tests and the state dump.
    const std::vector<const sim::Town*>& ArrowTowns() const { return m_ArrowTowns; }
    const sim::Town* HighlightTown() const { return m_HighlightTown; }

protected:
    void OnShow(bool show) override;
    void Update() override;

private:
    void Place();

    std::vector<const sim::Town*> m_ArrowTowns;
    const sim::Town* m_HighlightTown = nullptr;
    float m_Time = 0.0f;
};

} // namespace screens
