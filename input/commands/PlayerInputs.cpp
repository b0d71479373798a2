/*
 * Turns one pointer's press, drag and release into town orders, and a double tap on empty ground
 * into a camera flight. Update routes each frame: Press picks the town under the pointer, Drag
 * chooses a joined town in the pointer's direction and lights the way to it, and Release arms the
 * town, issues the order or tests for a tap. The selected and destination towns carry the gesture
 * from step to step, so the destination must be set before SelectDestination runs, because
 * LockTarget reads it from the member.
 */
#include "input/commands/PlayerInputs.h"

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/AudioList.h"
#include "engine/core/ClassWide.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/SlicedSpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/Layers.h"
#include "input/camera/CameraControls.h"
#include "input/commands/ICommandViews.h"
#include "input/commands/ILegacyTutorial.h"
#include "input/commands/IRoadHighlight.h"
#include "simulation/Enums.h"
#include "simulation/Game.h"
#include "simulation/GameAudio.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Town.h"

#include <algorithm>
#include <limits>

namespace controls {

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using sim::ETownInternalState;

namespace {

// The slot is a function-local static, so it is ready on first use, even while other static
// objects are still being initialised.
PlayerInputs*& Recorded()
{
    static PlayerInputs* instance = nullptr;
    return instance;
}

const bool registered = engine::ClassWide::Register("PlayerInputs", [] { Recorded() = nullptr; });

float ScreenWidth()
{
    return static_cast<float>(engine::Screen::Width());
}

float ScreenHeight()
{
    return static_cast<float>(engine::Screen::Height());
}

void Play(int sound)
{
    sim::GameAudio().PlayAudio(sound);
}

} // namespace

// Returns null only when there is no current scene. A component created here has had no scene
// builder to set its fields, so code using views, cameraControls or wayHighlight has to test them
// for null.
PlayerInputs* PlayerInputs::Instance()
{
    PlayerInputs*& recorded = Recorded();
    if (recorded != nullptr) {
        return recorded;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    // The component the scene builder made answers, so no second one ever
    // handles the same pointer.
    recorded = scene->FindObjectOfType<PlayerInputs>(true);
    if (recorded == nullptr) {
        recorded = scene->CreateGameObject("PlayerInputs")->AddComponent<PlayerInputs>();
    }
    return recorded;
}

void PlayerInputs::Awake()
{
    // The band is as wide on all four sides as the larger of the two twentieths: a 1920 by 1080
    // screen gives 96 and 54, so 96 pixels. The same length is the most a pointer may move and
    // still count as a tap.
    m_EdgePixelSize = std::max(ScreenWidth() / 20.0f, ScreenHeight() / 20.0f);
    m_MaxDistanceForClick = m_EdgePixelSize;
    m_LevelStartSubscription = engine::Subscribe(sim::Game::Instance().OnLevelStart, [this] { OnLevelStart(); });
}

void PlayerInputs::OnDestroy()
{
    // The handler captures this, so the subscription has to end with the component. The slot is
    // emptied only if it names this instance, since another one may be recorded.
    m_LevelStartSubscription.Reset();
    if (Recorded() == this) {
        Recorded() = nullptr;
    }
}

void PlayerInputs::OnLevelStart()
{
    // The old level's towns are only forgotten; no method is called on them, as they may already
    // be gone.
    m_SelectedTown = nullptr;
    m_DestinationTown = nullptr;
    m_CurrentlyHighlightedRoad = nullptr; // the road views are rebuilt with the level
    m_RefusedTown = nullptr;
    if (sim::Game::Level() == 0 && tutorialControllerLegacy != nullptr) {
        tutorialControllerLegacy->PrepareToPlay(ETutorialType::SendUnit, 0.0f);
    }
}

// With a band of 96 on a 1920 pixel wide screen, x = 95 and x = 1825 are inside the band, while 96
// and 1824 are not. Positions beyond the screen's edge count as inside.
bool PlayerInputs::InEdgeBand(Vector2 p) const
{
    return p.x < m_EdgePixelSize || p.y < m_EdgePixelSize || p.x > ScreenWidth() - m_EdgePixelSize ||
           p.y > ScreenHeight() - m_EdgePixelSize;
}

// Answers the world origin when there is no main camera.
Vector2 PlayerInputs::ScreenToWorld(Vector2 screen) const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return {};
    }
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY();
}

// Null means no camera, no views, nothing hit on the town layer, or a hit object that belongs to
// no town view; callers treat all of these as empty ground.
sim::Town* PlayerInputs::CastTownRay() const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || views == nullptr) {
        return nullptr;
    }
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(Input::PointerPosition()), TOWN_RAY_LENGTH,
                                              engine::LayerMask::Of(Layers::TownLayer()));
    if (!hit || hit->collider == nullptr) {
        return nullptr;
    }
    return views->TownOfObject(hit->collider->GetGameObject());
}

void PlayerInputs::DeselectTown()
{
    if (m_SelectedTown != nullptr) {
        m_SelectedTown->StopHighlightAttachedTowns();
        m_SelectedTown = nullptr;
    }
}

// Each step tests its own pointer, so calling this with nothing selected changes no town. The
// selected town goes last.
void PlayerInputs::CancelSelection()
{
    if (m_DestinationTown != nullptr) {
        m_DestinationTown->SetTownInternalState(ETownInternalState::Reachable);
        m_DestinationTown = nullptr;
    }
    RestoreHighlightedRoad();
    HideWayHighlight();
    DeselectTown();
}

bool PlayerInputs::PickTown(sim::Town* town)
{
    CancelSelection();
    if (town == nullptr) {
        return false;
    }
    if (Select(town)) {
        return true;
    }
    Play(engine::AudioList::TOWNSELECTED);
    // Select records the town even when it answers false. Without this reset, Update would go on
    // to drag from a town the player does not own.
    m_SelectedTown = nullptr;
    return false;
}

bool PlayerInputs::Select(sim::Town* hitTown)
{
    m_SelectedTown = hitTown;
    if (hitTown == nullptr || hitTown->Owner() != sim::ERace::Nyan) {
        return false;
    }
    // A press on an armed town cancels its standing target; any other press
    // selects the town for a drag.
    const bool cancelsTarget =
        hitTown->TownInternalState() == ETownInternalState::Editing && hitTown->Target() != nullptr;
    Play(cancelsTarget ? engine::AudioList::TOWNDESELECTED : engine::AudioList::TOWNSELECTED);
    if (cancelsTarget) {
        sim::PlayerCommands::CancelTarget(*hitTown);
    } else {
        hitTown->HighlightTown();
    }
    // Done in both cases, and the town stays selected, so a press that cancelled a standing target
    // can still continue as a drag to a new one.
    hitTown->SetAttachedTownsState(ETownInternalState::Reachable);
    return true;
}

// Accepts only the selected town itself or a town attached to it; anything else leaves the
// selection for Release to clear.
void PlayerInputs::SelectDestination(sim::Town* destination)
{
    if (m_SelectedTown == nullptr || destination == nullptr) {
        return;
    }
    const bool same = destination->id == m_SelectedTown->id;
    if (!same && !m_SelectedTown->IsTownAttached(*destination)) {
        return;
    }
    if (same) {
        // Released on the pressed town: arm it.
        m_SelectedTown->SetTownInternalState(ETownInternalState::Editing);
        m_SelectedTown->StopHighlightAttachedTowns();
        return;
    }
    LockTarget();
}

void PlayerInputs::LockTarget()
{
    // The shared order path checks again: the town may have been captured
    // while the pointer was down.
    if (m_SelectedTown == nullptr || m_DestinationTown == nullptr ||
        !sim::PlayerCommands::CanOrder(*m_SelectedTown, *m_DestinationTown)) {
        return;
    }
    if (sim::Game::Level() == 0 && tutorialControllerLegacy != nullptr) {
        tutorialControllerLegacy->StopTutorial(ETutorialType::SendUnit);
    }
    // Only the sound depends on the count: with fewer than one soldier the order is still issued,
    // but without the sound.
    if (m_SelectedTown->SoldierCount() >= 1) {
        Play(engine::AudioList::UNITSENT);
    }
    sim::PlayerCommands::IssueOrder(*m_SelectedTown, *m_DestinationTown);
}

void PlayerInputs::Update()
{
    // Two fingers belong to the camera.
    if (sim::Game::Paused() || Input::TouchCount() > 1) {
        return;
    }
    // A press that lands on the interface (the pause or speed button over a
    // town or over empty ground) belongs to the interface: the whole gesture,
    // its release included, leaves the battlefield alone. A drag that started
    // on the battlefield keeps going when it passes over the interface.
    if (Input::GetPointerDown()) {
        m_PressStartedOverUI = Input::IsPointerOverUI();
        if (!m_PressStartedOverUI) {
            Press();
        }
    }
    // Handled after the press, so a tap that starts and ends within one frame still runs Press
    // before Release. The selected town is tested after both, because Release may clear it and
    // Drag dereferences it unchecked.
    if (Input::GetPointerUp()) {
        if (!m_PressStartedOverUI) {
            Release();
        }
        m_PressStartedOverUI = false;
    }
    if (Input::GetPointer() && !m_PressStartedOverUI && m_SelectedTown != nullptr) {
        Drag();
    }
}

void PlayerInputs::Press()
{
    m_ButtonDownTime = engine::Time::TimeSinceStart();
    m_LastButtonDownPosition = Input::PointerPosition();
    // A pointer drag leaves nothing chosen between its gestures; a choice made
    // with the keys or the pad is dropped here too.
    sim::Town* hit = CastTownRay();
    const bool own = PickTown(hit);
    if (hit == nullptr) {
        return;
    }
    // Any town under the pointer, owned or not, holds back the camera's own gestures until Release
    // enables them again.
    if (cameraControls != nullptr) {
        cameraControls->SetDisabled(true);
    }
    if (own) {
        m_TownOrigin = Input::PointerPosition();
        if (InEdgeBand(m_TownOrigin)) {
            const Vector2 centre{ScreenWidth() / 2.0f, ScreenHeight() / 2.0f};
            // The origin is the point from which Drag measures the edge push. Moving it inwards
            // gives a press inside the band an outward direction at once: with a band of 96 on a
            // 1920 by 1080 screen, a press at (50, 540) gets the origin (146, 540), so the camera
            // is pushed left. Unmoved, both points would coincide until the pointer moved.
            m_TownOrigin += (centre - m_TownOrigin).Normalized() * m_EdgePixelSize;
        }
    }
}

void PlayerInputs::Release()
{
    RestoreHighlightedRoad();
    MarkRefused(nullptr);
    m_LastButtonUpPosition = Input::PointerPosition();
    // A destination chosen by the drag wins over whatever lies under the pointer, since the
    // pointer may be short of that town or past it. Only a release with neither can be a tap.
    if (m_DestinationTown != nullptr) {
        SelectDestination(m_DestinationTown);
    } else if (sim::Town* hit = CastTownRay()) {
        if (m_SelectedTown != nullptr && hit != m_SelectedTown && !m_SelectedTown->IsTownAttached(*hit) &&
            views != nullptr) {
            views->FlashRefusedTarget(*hit);
        }
        m_DestinationTown = hit;
        SelectDestination(hit);
    } else {
        DetectTap();
    }
    m_DestinationTown = nullptr;
    if (cameraControls != nullptr) {
        cameraControls->SetDisabled(false);
    }
    // A town just armed by SelectDestination stays selected after the release; the next press
    // drops it through CancelSelection.
    if (m_SelectedTown != nullptr && m_SelectedTown->TownInternalState() != ETownInternalState::Editing) {
        m_SelectedTown->StopHighlightAttachedTowns();
        m_SelectedTown = nullptr;
    }
    HideWayHighlight();
}

void PlayerInputs::DetectTap()
{
    const float now = engine::Time::TimeSinceStart();
    const bool tap = Vector2::Distance(m_LastButtonDownPosition, m_LastButtonUpPosition) < m_MaxDistanceForClick &&
                     now - m_ButtonDownTime < TIME_TO_DETECT_CLICK;
    if (!tap) {
        return;
    }
    // The time between taps runs from release to release, and both the place and the time must
    // match. A tap that fails either test becomes the first of a new pair.
    const bool secondTap = Vector2::Distance(m_LastButtonUpPosition, m_LastClickedPosition) < m_MaxDistanceForClick &&
                           now - m_ClickTime < DOUBLE_TAP_TIME;
    if (!secondTap) {
        m_LastClickedPosition = m_LastButtonUpPosition;
        m_ClickTime = now;
        return;
    }
    const float far = std::numeric_limits<float>::infinity();
    // No finite position is near infinity, so a third quick tap cannot pair with the second. Four
    // quick taps give two flights, after the second and the fourth.
    m_LastClickedPosition = {far, far};
    if (cameraControls == nullptr) {
        return;
    }
    if (cameraControls->CameraInOverview()) {
        cameraControls->StartRoutine(cameraControls->SetCameraToLastPosition(OVERVIEW_FLIGHT_TIME));
    } else {
        cameraControls->StartRoutine(cameraControls->SetCameraToOverview(OVERVIEW_FLIGHT_TIME));
    }
}

void PlayerInputs::Drag()
{
    HideWayHighlight();
    const Vector2 p = Input::PointerPosition();
    if (InEdgeBand(p) && cameraControls != nullptr) {
        const Vector2 w = ScreenToWorld(p);
        const Vector2 o = ScreenToWorld(m_TownOrigin);
        // A push per frame, not scaled by the frame time.
        const Vector2 push = (w - o).Normalized() * EDGE_CAMERA_SPEED;
        cameraControls->MoveCamera({push.x, push.y, 0.0f}, false);
    }
    // After the push, so the choice follows the pointer's true world position.
    const Vector2 q = ScreenToWorld(p);
    sim::Town& s = *m_SelectedTown;
    const float d = Vector2::Distance(q, s.position);
    sim::Town* chosen = nullptr;
    // The first match in list order wins, even if a later town lies closer to the pointer's
    // direction. The pointer may stop well short of the town, but may overshoot it only by the
    // offset: for a town 4 units away, d must be below 4 plus the offset. A pointer too near the
    // selected town chooses nothing.
    for (sim::Town* t : s.attachedTowns) {
        if (d <= MIN_DRAG_DISTANCE) {
            break;
        }
        if (t == nullptr) {
            continue;
        }
        const bool inDirection =
            Vector2::Angle(t->position - s.position, q - s.position) < ANGLE_TO_CHOOSE_DESTINATION_CITY;
        if (inDirection && d < Vector2::Distance(s.position, t->position) + TARGET_CITY_DISTANCE_OFFSET) {
            chosen = t;
            break;
        }
    }
    // Aiming at a town with no road from here: say so on that town.
    if (chosen == nullptr && d > MIN_DRAG_DISTANCE) {
        sim::Town* aimed = CastTownRay();
        MarkRefused(aimed != nullptr && aimed != &s && !s.IsTownAttached(*aimed) ? aimed : nullptr);
    } else {
        MarkRefused(nullptr);
    }
    PointAt(chosen);
}

// Runs on every frame of a drag, so the previous destination is first put back to Reachable, even
// when the same town is chosen again. Null just clears the choice.
void PlayerInputs::PointAt(sim::Town* destination)
{
    if (m_DestinationTown != nullptr) {
        m_DestinationTown->SetTownInternalState(ETownInternalState::Reachable);
        m_DestinationTown = nullptr;
        if (m_CurrentlyHighlightedRoad != nullptr) {
            m_CurrentlyHighlightedRoad->SetDefaultColor();
        }
    }
    if (destination == nullptr || m_SelectedTown == nullptr) {
        return;
    }
    sim::Town& s = *m_SelectedTown;
    m_DestinationTown = destination;
    destination->SetTownInternalState(ETownInternalState::SelectedDestination);
    ShowWayHighlight(s, *destination);
    // Must come before the new colour is set: while the drag stays on one road, the old and new
    // road are the same object, and restoring afterwards would undo the highlight.
    RestoreHighlightedRoad();
    IRoadHighlight* road = views != nullptr ? views->GetRoadViewBetween(s, *destination) : nullptr;
    if (road != nullptr) {
        road->SetHighLightColor();
        // The last road is remembered even after its colour is restored, so the sound marks a
        // change of road. Holding on one road plays it once, leaving for empty ground and
        // returning is silent, and moving to another road plays it again. This relies on views
        // answering the same object for the same road.
        if (road != m_CurrentlyHighlightedRoad) {
            Play(engine::AudioList::TOWNSELECTED);
        }
        m_CurrentlyHighlightedRoad = road;
    }
    destination->HighlightTown();
}

void PlayerInputs::RestoreHighlightedRoad()
{
    if (m_CurrentlyHighlightedRoad != nullptr) {
        m_CurrentlyHighlightedRoad->SetDefaultColor();
    }
}

void PlayerInputs::MarkRefused(sim::Town* town)
{
    // Drag calls this every frame; only a change reaches the views.
    if (town == m_RefusedTown) {
        return;
    }
    m_RefusedTown = town;
    if (views != nullptr) {
        views->MarkRefusedTarget(town);
    }
}

void PlayerInputs::HideWayHighlight()
{
    if (wayHighlight != nullptr) {
        wayHighlight->GetGameObject().SetActive(false);
    }
}

// Lays the sprite along the line between the towns, centred on its midpoint and 2 units shorter
// than the distance. From (0, 0) to (0, 6) it is turned a quarter turn, placed at (0, 3) and made
// 4 long. Its depth and thickness are kept.
void PlayerInputs::ShowWayHighlight(sim::Town& from, sim::Town& to)
{
    if (wayHighlight == nullptr) {
        return;
    }
    engine::Transform& t = wayHighlight->GetTransform();
    const Vector2 along = to.position - from.position;
    t.SetRotation(Vector2::SignedAngle(Vector2::Right(), along));
    const Vector2 centre = from.position + along / 2.0f;
    t.SetPosition({centre.x, centre.y, t.Position().z});
    wayHighlight->SetSize({along.Magnitude() - 2.0f, wayHighlight->Size().y});
    wayHighlight->GetGameObject().SetActive(true);
}

} // namespace controls
