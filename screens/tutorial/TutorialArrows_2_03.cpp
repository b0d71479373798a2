/*
 * Ties the page's marks to towns when shown and moves them on every update. OnShow walks the map's
 * towns once and fills m_ArrowTowns and m_HighlightTown; Place reads those two and turns each
 * town's world position into a screen point for its mark. Arrow i belongs to slot i of
 * m_ArrowTowns, so both lists must keep the same order. Towns are matched only in OnShow, so a
 * change of owner while the page is up moves no mark.
 */
#include "screens/tutorial/TutorialArrows_2_03.h"

#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/tutorial/TutorialPlacement.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"

#include <cmath>

namespace screens {

namespace {

// How far the arrows bob, in canvas units, and how fast (radians a second).
constexpr float BOB = 8.0f;
constexpr float BOB_SPEED = 6.0f;
// The arrows' tips stand this far above their towns (world units): over
// the soldier-count label, which they must not hide.
constexpr float ARROW_ABOVE = 1.35f;

void SetShown(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

void TutorialArrows_2_03::OnShow(bool show)
{
    for (engine::GameObject* arrow : neutralTownArrows) {
        SetShown(arrow, show);
    }
    SetShown(enemyTownHighlight, show);
    // One empty slot per arrow, so the bindings of an earlier showing are gone and the slots share
    // the arrows' indices.
    m_ArrowTowns.assign(neutralTownArrows.size(), nullptr);
    m_HighlightTown = nullptr;
    if (!show) {
        return;
    }
    if (canvas == nullptr) {
        canvas = GetGameObject().GetComponentInParent<engine::Canvas>(true);
    }
    std::size_t arrowIdx = 0;
    bool reported = false;
    for (const auto& town : sim::Game::Instance().Map().Towns()) {
        if (town->Owner() == sim::ERace::Neutral) {
            if (arrowIdx >= neutralTownArrows.size()) {
                if (!reported) {
                    engine::Log::Error("The neutral-town page has " + std::to_string(neutralTownArrows.size()) +
                                       " arrows for more neutral towns");
                    reported = true;
                }
                // Goes on rather than breaking out, because an enemy town may come later in the
                // list.
                continue;
            }
            m_ArrowTowns[arrowIdx++] = town.get();
        } else if (town->Owner() != sim::ERace::Nyan) {
            m_HighlightTown = town.get();
        }
    }
    // With 3 arrows and 2 neutral towns arrowIdx ends at 2, so the arrow at index 2 is hidden
    // again.
    for (std::size_t i = arrowIdx; i < neutralTownArrows.size(); ++i) {
        SetShown(neutralTownArrows[i], false);
    }
    SetShown(enemyTownHighlight, m_HighlightTown != nullptr);
    m_Time = 0.0f;
    // Puts the marks on their towns at once instead of leaving them at their old places until the
    // first Update.
    Place();
}

void TutorialArrows_2_03::Update()
{
    m_Time += engine::Time::DeltaTime();
    Place();
}

void TutorialArrows_2_03::Place()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const auto screenOf = [camera](const sim::Town& town, float above = 0.0f) {
        const engine::Vector3 s = camera->WorldToScreenPoint({town.position.x, town.position.y + above, 0.0f});
        return engine::Vector2{s.x, s.y};
    };
    // One bob takes 2 * pi / 6, about 1.05 seconds, and starts from no offset at m_Time 0. The
    // highlight gets no bob.
    const float bob = BOB * std::sin(m_Time * BOB_SPEED);
    for (std::size_t i = 0; i < neutralTownArrows.size() && i < m_ArrowTowns.size(); ++i) {
        if (m_ArrowTowns[i] != nullptr && neutralTownArrows[i] != nullptr) {
            PlaceAtScreenPoint(*neutralTownArrows[i], screenOf(*m_ArrowTowns[i], ARROW_ABOVE), {0.0f, bob});
        }
    }
    if (m_HighlightTown != nullptr && enemyTownHighlight != nullptr) {
        PlaceAtScreenPoint(*enemyTownHighlight, screenOf(*m_HighlightTown));
    }
}

} // namespace screens
