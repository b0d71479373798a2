/*
 * Drives an orthographic camera over a field centred on the world's origin, whose map size holds
 * half extents. Gesture handlers move or zoom the camera and leave a fling velocity in pixels per
 * second; Update then steps the following, pushes the view back inside the field and plays the
 * fling out. MoveCamera applies the bounds, while flights between views write position and size
 * directly. m_PixelWorldConversionRate, in pixels per world unit, joins the two scales and must
 * match the current zoom. Awake comes first, since it picks the camera and map size.
 */
#include "input/camera/CameraControls.h"

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/gestures/DragRecognizer.h"
#include "engine/gestures/FingerDownRecognizer.h"
#include "engine/gestures/PinchRecognizer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WaitObjects.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/SharedVector2.h"

#include <algorithm>
#include <cmath>

namespace controls {

using engine::Vector2;
using engine::Vector3;
using S = engine::EGestureRecognitionState;

namespace {

float ScreenWidth()
{
    return static_cast<float>(engine::Screen::Width());
}

float ScreenHeight()
{
    return static_cast<float>(engine::Screen::Height());
}

// Screen movement (y down) as a world direction (y up), still in pixels.
Vector2 WorldOriented(Vector2 screenDelta)
{
    return {screenDelta.x, -screenDelta.y};
}

bool IsZero(Vector3 v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Stops the fling components that have become too slow, y first.
void DropSlowComponents(Vector3& velocity)
{
    // Friction only multiplies the speed by a factor, so a fling would creep on for long; this cut
    // ends it, each axis alone.
    if (std::fabs(velocity.y) < CameraControls::MIN_VELOCITY_COMPONENT) {
        velocity.y = 0.0f;
    }
    if (std::fabs(velocity.x) < CameraControls::MIN_VELOCITY_COMPONENT) {
        velocity.x = 0.0f;
    }
}

} // namespace

void CameraControls::Awake()
{
    engine::Screen::SetTargetFrameRate(TARGET_FRAME_RATE);
    // A camera set beforehand wins, then the main camera, then one on this object. With none, the
    // helpers return zeros or do nothing.
    if (mainCamera == nullptr) {
        mainCamera = engine::Camera::Main();
    }
    if (mainCamera == nullptr) {
        mainCamera = GetComponent<engine::Camera>();
    }
    if (mainCamera == nullptr) {
        engine::Log::Error("CameraControls: there is no camera to drive");
    }
    // A speed in pixels per second, 192 on a screen 1920 pixels wide. OnDrag treats slower
    // movement as a pause in the drag.
    m_DragMagnitudeReset = ScreenWidth() / 10.0f;
    // Must be set before the limit is worked out, because MapExtent reads it and gives zero
    // without it.
    m_MapSize = mapSize != nullptr ? mapSize : &sim::Configs::MapSize();
    SetWorldConversionRate();
    CalculateMaxOrthographicSize();
    m_MapSizeSubscription = engine::Subscribe(m_MapSize->OnValueChange, [this] { CalculateMaxOrthographicSize(); });
}

void CameraControls::OnDestroy()
{
    // A scene tears every removed object down before freeing any, so the
    // recognisers (and the shared map size) still exist here.
    m_DragSubscription.Reset();
    m_PinchSubscription.Reset();
    m_FingerDownSubscription.Reset();
    m_MapSizeSubscription.Reset();
}

// Each handler captures this, so OnDestroy has to drop the subscriptions. A null recogniser is
// skipped and leaves whatever was bound for that gesture before.
void CameraControls::BindGestures(engine::DragRecognizer* drag, engine::PinchRecognizer* pinch,
                                  engine::FingerDownRecognizer* fingerDown)
{
    if (drag != nullptr) {
        m_DragSubscription = engine::Subscribe(drag->OnDrag(), [this](const engine::DragGesture& g) { OnDrag(g); });
    }
    if (pinch != nullptr) {
        m_PinchSubscription =
            engine::Subscribe(pinch->OnPinch(), [this](const engine::PinchGesture& g) { OnPinch(g); });
    }
    if (fingerDown != nullptr) {
        m_FingerDownSubscription = engine::Subscribe(fingerDown->OnFingerDown(),
                                                     [this](const engine::FingerDownEvent& e) { OnFingerDown(e); });
    }
}

Vector2 CameraControls::MapExtent() const
{
    return m_MapSize != nullptr ? m_MapSize->Value() : Vector2{};
}

Vector3 CameraControls::CameraPosition() const
{
    return mainCamera != nullptr ? mainCamera->GetTransform().Position() : Vector3{};
}

void CameraControls::SetCameraPosition(Vector3 position)
{
    if (mainCamera != nullptr) {
        mainCamera->GetTransform().SetPosition(position);
    }
}

float CameraControls::CameraSize() const
{
    return mainCamera != nullptr ? mainCamera->OrthographicSize() : 0.0f;
}

void CameraControls::SetCameraSize(float size)
{
    if (mainCamera != nullptr) {
        mainCamera->SetOrthographicSize(size);
        // The bounds and the fling convert pixels at the current zoom, so
        // every zoom change (flights, the overview jump) refreshes the rate.
        SetWorldConversionRate();
    }
}

Vector3 CameraControls::ScreenToWorld(Vector2 screen) const
{
    if (mainCamera == nullptr) {
        return {};
    }
    return mainCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

// The vector from the camera to the top-right corner holds half the view's width and height, hence
// the division by two. With a half height of 5 on a screen 1080 pixels high the rate is 1080 / 5 /
// 2 = 108.
void CameraControls::SetWorldConversionRate()
{
    // The top-right corner of the screen is (W, 0): screen y runs down.
    const Vector3 h = ScreenToWorld({ScreenWidth(), 0.0f}) - CameraPosition();
    if (h.x <= 0.0f || h.y <= 0.0f) {
        return; // no camera or a collapsed view: keep the last rate
    }
    m_PixelWorldConversionRate = Vector2{ScreenWidth() / h.x, ScreenHeight() / h.y} / 2.0f;
}

// Gives the half height that a view centred on the origin needs to hold every town with its
// margin, or 0 without towns. On 1920 by 1080 a halfX of 16 needs 9, so with halfY 7 the result is
// 9.
float CameraControls::TownsFitSize() const
{
    float halfX = 0.0f;
    float halfY = 0.0f;
    bool any = false;
    for (const sim::Town* town : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
        halfX = std::max(halfX, std::fabs(town->position.x) + TOWN_LABEL_SIDE_MARGIN);
        halfY = std::max(halfY, std::fabs(town->position.y) + TOWN_FIT_MARGIN);
        any = true;
    }
    if (!any) {
        return 0.0f;
    }
    return std::max(halfX * ScreenHeight() / ScreenWidth(), halfY);
}

// Tests a view at any centre, unlike TownsFitSize, which assumes the origin. Without towns it is
// true, so the level's own start view stays.
bool CameraControls::ShowsEveryTown(Vector2 centre, float size) const
{
    const float halfWidth = size * ScreenWidth() / ScreenHeight();
    for (const sim::Town* town : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
        if (std::fabs(town->position.x - centre.x) + TOWN_FIT_MARGIN > halfWidth ||
            std::fabs(town->position.y - centre.y) + TOWN_FIT_MARGIN > size) {
            return false;
        }
    }
    return true;
}

float CameraControls::ZoomOutLimit() const
{
    const Vector2 map = MapExtent();
    // The smaller of the two fits keeps the view inside the field on both axes, with 0.15 to
    // spare. A map of 20 by 10 on 1920 by 1080 gives min(11.25, 10) - 0.15 = 9.85.
    const float insideField = std::min(map.x * ScreenHeight() / ScreenWidth(), map.y) - 0.15f;
    // Towns lie inside the field, so the fit never passes the overview.
    return std::max(insideField, std::min(TownsFitSize(), OverviewSize()));
}

void CameraControls::CalculateMaxOrthographicSize()
{
    m_ScreenSize = {engine::Screen::Width(), engine::Screen::Height()};
    m_MaxOrthographicSize = ZoomOutLimit();
    // Before a map size is known the limit is not positive; a camera shrunk
    // to it would turn the view inside out.
    if (m_MaxOrthographicSize > 0.0f && CameraSize() > m_MaxOrthographicSize) {
        SetCameraSize(m_MaxOrthographicSize);
    }
    SetWorldConversionRate();
}

// The larger of the two fits shows the whole field, and one axis may show space beyond it: 20 by
// 10 on 1920 by 1080 gives 11.25.
float CameraControls::OverviewSize() const
{
    const Vector2 map = MapExtent();
    return std::max(map.x * ScreenHeight() / ScreenWidth(), map.y);
}

// Starting a gesture kills a running fling, so it cannot go on under the finger or resume when the
// gesture ends.
void CameraControls::SetState(ECameraGestureState state)
{
    m_State = state;
    if (state != ECameraGestureState::None) {
        m_Velocity = {};
    }
}

void CameraControls::SetCameraPositionToMapOverview()
{
    SetCameraPosition({0.0f, 0.0f, CameraPosition().z});
    SetCameraSize(OverviewSize());
}

void CameraControls::MoveCamera(Vector3 deltaPosition, bool moveOverBounds)
{
    Vector3 p = CameraPosition() + deltaPosition;
    if (!m_NoBounds) {
        const Vector2 map = MapExtent();
        // Gestures and flings may run past the field by returnAreaSize, and Update pushes the view
        // back afterwards. With map.x 20, a half width of 8 and an area of 2 the centre may reach
        // 14 either way, or 12 when moveOverBounds is false.
        const float a = moveOverBounds ? returnAreaSize : 0.0f;
        const float halfWidth = 0.5f * ScreenWidth() / m_PixelWorldConversionRate.x;
        const float halfHeight = 0.5f * ScreenHeight() / m_PixelWorldConversionRate.y;
        // A view larger than the field (widened by a) on an axis stays
        // centred on that axis.
        const float rangeX = map.x + a - halfWidth;
        const float rangeY = map.y + a - halfHeight;
        p.x = rangeX >= 0.0f ? engine::Clamp(p.x, -rangeX, rangeX) : 0.0f;
        p.y = rangeY >= 0.0f ? engine::Clamp(p.y, -rangeY, rangeY) : 0.0f;
    }
    SetCameraPosition(p);
}

void CameraControls::Update()
{
    if (sim::Game::Paused() || mainCamera == nullptr) {
        return;
    }
    if (m_ScreenSize.x != engine::Screen::Width() || m_ScreenSize.y != engine::Screen::Height()) {
        CalculateMaxOrthographicSize();
    }
    const float dt = engine::Time::DeltaTime();
    StepFollow(dt);
    const Vector3 topRight = ScreenToWorld({ScreenWidth(), 0.0f});
    const Vector3 bottomLeft = ScreenToWorld({0.0f, ScreenHeight()});
    float r = topRight.x;
    float t = topRight.y;
    float l = bottomLeft.x;
    float b = bottomLeft.y;

    Vector2 push;
    // A drag may hold the view past the edge, so pushing waits until it is over; during a flight
    // to or from the overview the bounds are off altogether.
    if (m_State != ECameraGestureState::Drag && !m_NoBounds) {
        const Vector2 map = MapExtent();
        const float x = map.x;
        const float y = map.y;
        // On an axis where the view is larger than the field both edges are
        // out and the view is centred instead (MoveCamera): nothing to push.
        constexpr float SLACK = 1e-3f;
        if (r - l > 2.0f * x + SLACK) {
            r = x;
            l = -x;
        }
        if (t - b > 2.0f * y + SLACK) {
            t = y;
            b = -y;
        }
        bool overshoot = true;
        Vector2 edge;
        Vector2 bound;
        // Corners come before single edges: with right and top both out, the test for r alone
        // would match and correct only x. A corner stops the whole fling, an edge just its own
        // axis.
        if (r > x && t > y) {
            edge = {r, t};
            bound = {x, y};
            m_Velocity = {};
        } else if (r > x && b < -y) {
            edge = {r, b};
            bound = {x, -y};
            m_Velocity = {};
        } else if (l < -x && b < -y) {
            edge = {l, b};
            bound = {-x, -y};
            m_Velocity = {};
        } else if (l < -x && t > y) {
            edge = {l, t};
            bound = {-x, y};
            m_Velocity = {};
        } else if (r > x) {
            edge = {r, 0.0f};
            bound = {x, 0.0f};
            m_Velocity.x = 0.0f;
        } else if (t > y) {
            edge = {0.0f, t};
            bound = {0.0f, y};
            m_Velocity.y = 0.0f;
        } else if (l < -x) {
            edge = {l, 0.0f};
            bound = {-x, 0.0f};
            m_Velocity.x = 0.0f;
        } else if (b < -y) {
            edge = {0.0f, b};
            bound = {0.0f, -y};
            m_Velocity.y = 0.0f;
        } else {
            overshoot = false;
        }
        if (overshoot) {
            const Vector2 towards = bound - edge;
            push = towards.Normalized() * (PUSH_BACK_SPEED * dt);
            // A long frame could carry the view past the bound and make it swing, so the step is
            // cut to the distance left.
            if (push.Magnitude() > towards.Magnitude()) {
                push = towards;
            }
        }
    }

    const bool pushing = push.x != 0.0f || push.y != 0.0f;
    if ((!IsZero(m_Velocity) && m_State == ECameraGestureState::None) || pushing) {
        const Vector3 step = m_Velocity * dt;
        // Raising to the power dt makes the loss independent of the frame rate: with friction 1 a
        // tenth of the speed is left after one second. At 0.1 or less the factor would not slow
        // the fling, so braking is skipped.
        if (friction > 0.1f) {
            m_Velocity = m_Velocity * std::pow(0.1f / friction, dt);
            DropSlowComponents(m_Velocity);
        }
        MoveCamera(
            {step.x / m_PixelWorldConversionRate.x + push.x, step.y / m_PixelWorldConversionRate.y + push.y, 0.0f},
            true);
    }
}

// A pointer over the interface blocks both gestures; canWhileSelected only lifts m_Disabled.
// OnPinch passes true, so zooming still works while starting a drag is disabled.
bool CameraControls::CanProcessInput(bool canWhileSelected) const
{
    if (engine::Input::IsPointerOverUI()) {
        return false;
    }
    return !m_Disabled || canWhileSelected;
}

void CameraControls::RestartDragMeasurement()
{
    m_DragStartTime = engine::Time::TimeSinceStart();
    m_DragMagnitude = 0.0f;
}

void CameraControls::OnDrag(const engine::DragGesture& gesture)
{
    // The interface is checked only at the start, so a drag begun on the field goes on over a
    // button. A refused start does not set the Drag state, so its later events have no effect.
    const bool mayHandle = (gesture.State != S::Started || CanProcessInput(false)) &&
                           m_State != ECameraGestureState::Pinch && !m_CameraInOverview &&
                           sim::Game::State() == sim::EGameState::GameProgress;
    if (!mayHandle) {
        return;
    }
    const Vector2 move = WorldOriented(gesture.DeltaMove);
    const float dt = engine::Time::DeltaTime();
    switch (gesture.State) {
    case S::Started:
        m_Following = false;
        SetState(ECameraGestureState::Drag);
        RestartDragMeasurement();
        break;
    case S::InProgress:
        if (m_State == ECameraGestureState::Drag) {
            // The content follows the finger.
            MoveCamera({-move.x / m_PixelWorldConversionRate.x, -move.y / m_PixelWorldConversionRate.y, 0.0f}, true);
            // Slow movement restarts the measurement, so time and distance cover just the last
            // quick stretch and a rest before a flick does not lower its speed.
            if (dt <= 0.0f || move.Magnitude() / dt < m_DragMagnitudeReset) {
                RestartDragMeasurement();
            } else {
                m_DragMagnitude += move.Magnitude();
            }
        }
        break;
    case S::Ended:
        if (m_State == ECameraGestureState::Drag) {
            m_State = ECameraGestureState::None; // directly: the fling is set below
            const float fastTime = engine::Time::TimeSinceStart() - m_DragStartTime;
            Vector2 fling = fastTime > 0.0f ? -move.Normalized() * (m_DragMagnitude / fastTime) : Vector2{};
            // Half the last frame's speed caps the stretch's mean speed, so a finger that slows
            // before letting go throws less. 300 pixels in 0.2 s give 1500, but a last move of 20
            // pixels in 1/60 s gives 1200 / 2 = 600, and 600 is used.
            if (dt > 0.0f) {
                const Vector2 alternative = -move / dt * 0.5f;
                if (alternative.Magnitude() < fling.Magnitude()) {
                    fling = alternative;
                }
            }
            if (fling.Magnitude() > maxVelocity) {
                fling = fling.Normalized() * maxVelocity;
            }
            m_Velocity = {fling.x, fling.y, 0.0f};
        }
        break;
    case S::Failed:
        // A drag taken over by a second finger ends without a fling, so the
        // push-back works again even when no pinch follows.
        if (m_State == ECameraGestureState::Drag) {
            m_State = ECameraGestureState::None;
        }
        break;
    case S::Ready:
        break;
    }
}

void CameraControls::OnPinch(const engine::PinchGesture& gesture)
{
    // A pinch (or wheel) over a screen in front of the battlefield, the level
    // map say, is that screen's: it must not even leave the overview.
    if (!CanProcessInput(true)) {
        return;
    }
    if (m_CameraInOverview) {
        m_CameraInOverview = false;
        m_NoBounds = false;
        SetCameraSize(m_MaxOrthographicSize);
    }
    switch (gesture.State) {
    case S::Started:
        m_Following = false;
        m_PinchDistance = gesture.Gap;
        // From here OnDrag ignores its events until the pinch ends, so one finger's drag cannot
        // move the camera as well.
        SetState(ECameraGestureState::Pinch);
        break;
    case S::InProgress: {
        // The world point that was under the fingers' midpoint goes with it,
        // so two fingers pan as they zoom. The wheel's "midpoint" is the
        // pointer, which only picks the zoom's centre.
        const Vector2 previous = gesture.FromWheel ? gesture.Position : gesture.Position - gesture.DeltaMove;
        // Has to be read at the old zoom. The move below brings this point under the new midpoint:
        // if it was x 4 and the zoom leaves x 5 there, the camera shifts by -1, bounds permitting.
        const Vector3 before = ScreenToWorld(previous);
        float size = CameraSize() + zoomSensitivity * (gesture.Gap - m_PinchDistance) * -ZOOM_SENSITIVITY;
        if (!m_NoBounds) {
            size = engine::Clamp(size, minOrthographicSize, m_MaxOrthographicSize);
        }
        SetCameraSize(size);
        m_PinchDistance = gesture.Gap;
        SetWorldConversionRate();
        const Vector3 after = ScreenToWorld(gesture.Position);
        MoveCamera({before.x - after.x, before.y - after.y, 0.0f}, true);
        break;
    }
    case S::Failed:
    case S::Ended:
        SetWorldConversionRate();
        m_State = ECameraGestureState::None;
        break;
    case S::Ready:
        break;
    }
}

// A touch stops the fling at once, but a follow goes on until a drag or pinch starts.
void CameraControls::OnFingerDown(const engine::FingerDownEvent&)
{
    m_Velocity = {};
}

engine::Routine CameraControls::SetCameraToOverview(float timeToZoomOut)
{
    // Raised before the first step, so drags, following and the push-back stay out of the flight.
    // The view saved next is what SetCameraToLastPosition returns to.
    m_CameraInOverview = true;
    m_NoBounds = true;
    m_LastCameraPosition = CameraPosition();
    m_LastCameraSize = CameraSize();
    const Vector3 target{0.0f, 0.0f, m_LastCameraPosition.z};
    const float targetSize = OverviewSize();
    if (timeToZoomOut <= 0.0f) {
        SetCameraPosition(target);
        SetCameraSize(targetSize);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < timeToZoomOut) {
        elapsed += engine::Time::DeltaTime();
        const float p = elapsed / timeToZoomOut;
        SetCameraPosition(Vector3::Lerp(m_LastCameraPosition, target, p));
        SetCameraSize(engine::Lerp(m_LastCameraSize, targetSize, p));
        co_await engine::WaitFrame{};
    }
}

engine::Routine CameraControls::SetCameraToLastPosition(float timeToZoomIn)
{
    const Vector3 startPosition = CameraPosition();
    const float startSize = CameraSize();
    float elapsed = 0.0f;
    if (timeToZoomIn <= 0.0f) {
        SetCameraPosition(m_LastCameraPosition);
        SetCameraSize(m_LastCameraSize);
    }
    while (elapsed < timeToZoomIn) {
        elapsed += engine::Time::DeltaTime();
        const float p = elapsed / timeToZoomIn;
        SetCameraPosition(Vector3::Lerp(startPosition, m_LastCameraPosition, p));
        SetCameraSize(engine::Lerp(startSize, m_LastCameraSize, p));
        co_await engine::WaitFrame{};
    }
    // Lowered on arrival only, since until then the view may reach beyond the field and the
    // push-back would fight the flight.
    m_CameraInOverview = false;
    m_NoBounds = false;
}

engine::Routine CameraControls::SetCameraToStartPosition(float timeToZoom)
{
    const Vector2 map = MapExtent();
    const float w = ScreenWidth();
    const float h = ScreenHeight();
    m_MaxOrthographicSize = std::min(map.x * h / w, map.y) - 0.15f;
    float endSize = std::min(m_MaxOrthographicSize, MAX_BASE_ORTHOGRAPHIC_SIZE);
    // How far the centre may lie from the middle with the view still inside the field: map.x 20
    // and endSize 9 on 1920 by 1080 leave 20 - 16 = 4.
    const float rangeX = std::max(0.0f, map.x - endSize * w / h);
    const float rangeY = std::max(0.0f, map.y - endSize);
    const Vector2 base = sim::Game::Instance().Map().baseCameraPosition;
    const Vector3 startPosition = CameraPosition();
    const float startSize = CameraSize();
    Vector3 endPosition{engine::Clamp(base.x, -rangeX, rangeX), engine::Clamp(base.y, -rangeY, rangeY),
                        startPosition.z};
    // The level's own start view, unless the screen's shape leaves towns
    // outside it: then the whole level, about the middle, and the player may
    // zoom out that far.
    m_MaxOrthographicSize = ZoomOutLimit();
    if (!ShowsEveryTown({endPosition.x, endPosition.y}, endSize)) {
        endSize = std::max(endSize, TownsFitSize());
        endPosition = {0.0f, 0.0f, startPosition.z};
    }
    if (timeToZoom <= 0.0f) {
        SetCameraPosition(endPosition);
        SetCameraSize(endSize);
    }
    float elapsed = 0.0f;
    while (elapsed < timeToZoom) {
        elapsed += engine::Time::DeltaTime();
        const float p = elapsed / timeToZoom;
        SetCameraPosition(Vector3::Lerp(startPosition, endPosition, p));
        SetCameraSize(engine::Lerp(startSize, endSize, p));
        co_await engine::WaitFrame{};
    }
    // Reached after a jump as well as a flight, so the game is released only when the start view
    // is in place.
    sim::Game::Instance().UnPauseGame();
}

void CameraControls::FollowPoint(Vector2 worldPoint)
{
    // In the overview the request is dropped, not kept for later. One made during a drag or pinch
    // waits, since StepFollow stands still until the gesture ends.
    if (m_CameraInOverview) {
        return;
    }
    m_FollowPoint = worldPoint;
    m_Following = true;
}

void CameraControls::StepFollow(float dt)
{
    if (!m_Following || m_CameraInOverview || m_State != ECameraGestureState::None) {
        return;
    }
    const Vector3 centre = CameraPosition();
    const float halfHeight = CameraSize() * FOLLOW_INNER_SHARE;
    const float halfWidth = CameraSize() * ScreenWidth() / ScreenHeight() * FOLLOW_INNER_SHARE;
    // How far the point lies outside the inner part of the view.
    const auto outside = [](float offset, float half) {
        // With a half of 4, an offset of 6 gives 2, -5 gives -1 and 3 gives 0; the sign is the way
        // the camera must go.
        if (offset > half) {
            return offset - half;
        }
        if (offset < -half) {
            return offset + half;
        }
        return 0.0f;
    };
    const Vector2 off{outside(m_FollowPoint.x - centre.x, halfWidth), outside(m_FollowPoint.y - centre.y, halfHeight)};
    if (off.Magnitude() < 0.01f) {
        m_Following = false;
        return;
    }
    // Each frame covers a share of what is left, so the motion eases out: 0.1 takes 0.2 off a
    // distance of 2, then 0.18 off 1.8. The cap of 1 keeps a long frame from overshooting.
    const float share = std::min(1.0f, FOLLOW_RATE * dt);
    const Vector3 before = CameraPosition();
    // Passing false keeps to the field itself, so following does not enter the return area and set
    // off the push-back.
    MoveCamera({off.x * share, off.y * share, 0.0f}, false);
    // At a bound the camera cannot come nearer: stop asking.
    if ((CameraPosition() - before).Magnitude() < 1e-4f) {
        m_Following = false;
    }
}

void CameraControls::MoveCameraToStartLocation(float timeToZoom)
{
    StartRoutine(SetCameraToStartPosition(timeToZoom));
}

} // namespace controls
