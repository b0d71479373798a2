/*
 * Turns drag, pinch and finger-down events into movement of the camera's object and changes of its
 * orthographic size. Start measures world units per pixel and fits the zoom range to the move
 * area. The handlers keep the latest gesture and work out a fling velocity when it finishes;
 * Update then applies zoom, pan or fling and, with a move area, passes the step through the
 * limits. After a zoom change the camera size and the limits must be refreshed before the position
 * is constrained, because both depend on m_Zoom.
 */
#include "engine/gestures/CameraGestures.h"

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/gestures/DragRecognizer.h"
#include "engine/gestures/FingerDownRecognizer.h"
#include "engine/gestures/SensitivePinchRecognizer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr bool PLATFORM_TOUCH =
#if defined(__ANDROID__)
    true;
#else
    false;
#endif

// The function-local static is set on first use, so the flag is ready even for code that runs
// during static initialisation.
bool& TouchInputFlag()
{
    static bool touch = PLATFORM_TOUCH;
    return touch;
}

// Hands over a callback that puts the flag back to the platform's value, undoing any
// SetTouchInput.
const bool registered = ClassWide::Register("CameraGestures", [] { TouchInputFlag() = PLATFORM_TOUCH; });

float ScreenWidth()
{
    return static_cast<float>(Screen::Width());
}

float ScreenHeight()
{
    return static_cast<float>(Screen::Height());
}

// Screen movement (y down) turned to world orientation (y up), in pixels.
Vector2 WorldOriented(Vector2 screenDelta)
{
    return {screenDelta.x, -screenDelta.y};
}

// Stops the fling components that have become too slow, y first.
void DropSlowComponents(Vector3& velocity)
{
    // The axes stop separately: a velocity of (300, 5) loses its vertical drift and glides on
    // horizontally.
    if (std::fabs(velocity.y) < CameraGestures::MIN_VELOCITY_COMPONENT) {
        velocity.y = 0.0f;
    }
    if (std::fabs(velocity.x) < CameraGestures::MIN_VELOCITY_COMPONENT) {
        velocity.x = 0.0f;
    }
}

} // namespace

bool CameraGestures::TouchInput()
{
    (void)registered;
    return TouchInputFlag();
}

void CameraGestures::SetTouchInput(bool touch)
{
    TouchInputFlag() = touch;
}

void CameraGestures::BindGestures(DragRecognizer* drag, SensitivePinchRecognizer* pinch,
                                  FingerDownRecognizer* fingerDown)
{
    if (drag != nullptr) {
        m_DragSubscription = Subscribe(drag->OnDrag(), [this](const DragGesture& g) { OnDrag(g); });
    }
    if (pinch != nullptr) {
        m_PinchSubscription = Subscribe(pinch->OnPinch(), [this](const SensitivePinchGesture& g) { OnPinch(g); });
    }
    if (fingerDown != nullptr) {
        m_FingerDownSubscription =
            Subscribe(fingerDown->OnFingerDown(), [this](const FingerDownEvent& e) { OnFingerDown(e); });
    }
}

void CameraGestures::OnDestroy()
{
    // The handlers capture this, so they are released before the component goes away.
    m_DragSubscription.Reset();
    m_PinchSubscription.Reset();
    m_FingerDownSubscription.Reset();
}

Vector3 CameraGestures::ScreenToWorld(Vector2 screenDelta) const
{
    // m_DeviceScale is world units per pixel at zoom 1. At 0.02 and zoom 2, a 50 pixel move to the
    // right is 50 * 0.02 / 2 = 0.5 units.
    const Vector2 w = WorldOriented(screenDelta);
    return {w.x * m_DeviceScale.x / m_Zoom, w.y * m_DeviceScale.y / m_Zoom, 0.0f};
}

void CameraGestures::ApplyZoom()
{
    // m_BaseSize stays 0 until Start has read the camera, so an earlier call changes nothing. A
    // base size of 5 at zoom 1.25 gives 4.
    if (mainCamera != nullptr && m_BaseSize > 0.0f) {
        mainCamera->SetOrthographicSize(m_BaseSize / m_Zoom);
    }
}

void CameraGestures::Start()
{
    Screen::SetTargetFrameRate(TARGET_FRAME_RATE);
    if (mainCamera == nullptr) {
        mainCamera = Camera::Main();
    }
    if (mainCamera == nullptr) {
        mainCamera = GetComponent<Camera>();
    }
    if (mainCamera == nullptr) {
        Log::Error("CameraGestures: there is no camera to drive");
        return;
    }
    // Update does nothing until this is set, which is why it may use mainCamera without a null
    // check.
    m_Started = true;
    // Read before ApplyZoom changes the size, since every later size is derived from this one.
    m_BaseSize = mainCamera->OrthographicSize();
    // Screen y runs down, so the top right corner is at y 0 and the view's height comes out
    // positive.
    const Vector3 topRight = mainCamera->ScreenToWorldPoint({ScreenWidth(), 0.0f, 0.0f});
    const Vector3 bottomLeft = mainCamera->ScreenToWorldPoint({0.0f, ScreenHeight(), 0.0f});
    const Vector2 view{topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
    m_DeviceScale = {view.x / std::max(1.0f, ScreenWidth()), view.y / std::max(1.0f, ScreenHeight())};
    if (moveArea != nullptr) {
        Vector3 lo = moveArea->BoundsMin();
        Vector3 hi = moveArea->BoundsMax();
        // The small floor keeps a collider with no width or height from causing a division by zero
        // in the ratios below.
        const Vector2 size{std::max(1e-6f, hi.x - lo.x), std::max(1e-6f, hi.y - lo.y)};
        const float h = view.x / size.x;
        const float l = view.y / size.y;
        const Vector3 centre = (lo + hi) * 0.5f;
        // The area is widened (about its centre) to what the view needs, so
        // the limits below never cross.
        const auto widen = [&](float width, float height) {
            lo.x = centre.x - width * 0.5f;
            hi.x = centre.x + width * 0.5f;
            lo.y = centre.y - height * 0.5f;
            hi.y = centre.y + height * 0.5f;
        };
        // With zoom off the range closes to exactly 1, overwriting the authored maxZoom, and each
        // axis of the area grows to the view if it is smaller.
        if (!zoomAllowed) {
            maxZoom = 1.0f;
            m_MinZoom = 1.0f;
            widen(h > 1.0f ? view.x : size.x, l > 1.0f ? view.y : size.y);
        } else if (h >= 1.0f && l >= 1.0f) {
            // The view covers the area on both axes. A 20x10 view over a 10x8 area gives ratios 2
            // and 1.25, so the minimum zoom is 1.25 and the area is widened to 16x8, exactly the
            // view at that zoom.
            m_MinZoom = std::min(std::min(h, l), maxZoom);
            widen(view.x / m_MinZoom, view.y / m_MinZoom);
        } else {
            // The larger ratio is the zoom at which the view fits on both axes: a 20x10 view in a
            // 40x40 area gives 0.5 and 0.25, so 0.5. If maxZoom caps it, the view can still exceed
            // the area on one axis, which the limits handle by centring.
            m_MinZoom = std::min(std::max(h, l), maxZoom);
        }
        m_AreaMin = lo;
        m_AreaMax = hi;
        m_Zoom = std::max(m_MinZoom, 1.0f);
    }
    // The limits depend on the zoom chosen above, and the starting position can only be clamped
    // once they are known.
    ApplyZoom();
    UpdateMovingConstrainsAfterZoom();
    if (moveArea != nullptr) {
        Transform& t = GetTransform();
        Vector3 p = t.Position();
        p.x = Clamp(p.x, m_MoveMin.x, m_MoveMax.x);
        p.y = Clamp(p.y, m_MoveMin.y, m_MoveMax.y);
        t.SetPosition(p);
    }
}

void CameraGestures::UpdateMovingConstrainsAfterZoom()
{
    if (moveArea == nullptr) {
        return;
    }
    // Half the visible size, because the position is the view's centre. An area from -20 to 20
    // with a 20 unit view allows -10 to 10 at zoom 1 and -15 to 15 at zoom 2.
    const Vector3 half{ScreenWidth() * 0.5f * m_DeviceScale.x / m_Zoom,
                       ScreenHeight() * 0.5f * m_DeviceScale.y / m_Zoom, 0.0f};
    m_MoveMin = m_AreaMin + half;
    m_MoveMax = m_AreaMax - half;
    // A view larger than the area on an axis stays on the area's middle.
    if (m_MoveMin.x > m_MoveMax.x) {
        m_MoveMin.x = m_MoveMax.x = (m_AreaMin.x + m_AreaMax.x) * 0.5f;
    }
    if (m_MoveMin.y > m_MoveMax.y) {
        m_MoveMin.y = m_MoveMax.y = (m_AreaMin.y + m_AreaMax.y) * 0.5f;
    }
}

float CameraGestures::ConstrainZoom(float wantedZoom)
{
    if (m_Zoom == wantedZoom) {
        return 1.0f;
    }
    // A zoom within 0.01 of a limit counts as the limit. With maxZoom 1.5, a wanted 1.8 sets 1.5
    // and returns about 0.83.
    if (wantedZoom > maxZoom - 0.01f || wantedZoom < m_MinZoom + 0.01f) {
        const float limit = wantedZoom > maxZoom - 0.01f ? maxZoom : m_MinZoom;
        // Must change together with the start gap below: Update multiplies this zoom by gap /
        // start gap, so an unchanged gap then gives the limit again.
        m_CameraStartZoom = limit;
        m_Zoom = limit;
        // The next pinch step measures from here, so pinching back turns
        // the zoom round at once.
        if (m_Pinch) {
            m_PinchStartGap = m_Pinch->Gap;
        }
        return limit / wantedZoom;
    }
    m_Zoom = wantedZoom;
    return 1.0f;
}

float CameraGestures::BorderFor(bool bouncingAllowed) const
{
    const bool touch = TouchInput() || BOUNCING_ALLOWED_IF_MOUSE_INPUT;
    // At the minimum zoom there is no overshoot either, so a fully zoomed-out view stays within
    // its limits.
    if (!touch || !bouncingAllowed || (zoomAllowed && m_Zoom <= m_MinZoom)) {
        return 0.0f;
    }
    return BOUNCING_BORDER;
}

float CameraGestures::ConstrainAxis(float p, float delta, float lo, float hi, float border, float snap, bool canReturn,
                                    float& velocity) const
{
    const float dt = Time::DeltaTime();
    if (delta != 0.0f) {
        // A move that leaves the area from inside keeps only its part beyond
        // the edge, which the bouncing below damps.
        if (p > lo && p + delta < lo) {
            delta = p + delta - lo;
            p = lo;
        } else if (p < hi && p + delta > hi) {
            delta = p + delta - hi;
            p = hi;
        }
    }
    // The split above does not alter this sum: with lo 0, p 3 and delta -10 it leaves p 0 and
    // delta -7, and e is -7 both ways.
    const float e = p + delta;
    if (e < lo) {
        if (delta < 0.0f) {
            if (border > 0.0f) {
                // Resistance grows with the distance of the step's midpoint beyond the edge. From
                // p = lo with border 50 and delta -10, k is 5 * 0.8 / 50 = 0.08, so 9.2 of the 10
                // are moved and the velocity keeps 92%.
                const float k = (lo - p - 0.5f * delta) * 0.8f / border;
                if (k < 1.0f) {
                    velocity *= 1.0f - k;
                    p += delta * (1.0f - k);
                } else {
                    velocity = 0.0f;
                    p = lo - border;
                }
            } else {
                velocity = 0.0f;
                p = lo;
            }
        } else if (delta > 0.0f) {
            // A move back towards the area is not damped.
            p = e;
        } else if (canReturn) {
            // At 60 frames per second this closes 500 / 3600, about 14%, of the gap each frame. A
            // long frame can carry p past the edge, and the snap test below catches that as well.
            p += dt * dt * (lo - p) * BOUNCING_SPEED;
            if (p > lo - snap) {
                p = lo;
            }
        }
        // Also pulls in a view left far outside when a zoom change narrowed the limits.
        if (p < lo - border) {
            velocity = 0.0f;
            p = lo - border;
        }
    } else if (e > hi) {
        // The same damping as at the lower edge, with the signs turned.
        if (delta > 0.0f) {
            if (border > 0.0f) {
                const float k = (0.5f * delta + p - hi) * 0.8f / border;
                if (k < 1.0f) {
                    velocity *= 1.0f - k;
                    p += delta * (1.0f - k);
                } else {
                    velocity = 0.0f;
                    p = hi + border;
                }
            } else {
                velocity = 0.0f;
                p = hi;
            }
        } else if (delta < 0.0f) {
            p = e;
        } else if (canReturn) {
            p += (hi - p) * dt * dt * BOUNCING_SPEED;
            if (p < hi + snap) {
                p = hi;
            }
        }
        if (p > hi + border) {
            velocity = 0.0f;
            p = hi + border;
        }
    } else {
        p = e;
    }
    return p;
}

void CameraGestures::ConstrainPosition(Vector3 deltaPosition, bool canReturn)
{
    Transform& t = GetTransform();
    Vector3 p = t.Position();
    // The border and the snap distance are screen pixels, in world units at
    // the current zoom.
    const float toWorldX = m_DeviceScale.x / m_Zoom;
    const float toWorldY = m_DeviceScale.y / m_Zoom;
    // The velocity component goes in by reference, so the edge slows or stops the fling along with
    // the position.
    p.x = ConstrainAxis(p.x, deltaPosition.x, m_MoveMin.x, m_MoveMax.x, BorderFor(bouncingAllowedX) * toWorldX,
                        SNAP_DISTANCE * toWorldX, canReturn, m_Velocity.x);
    p.y = ConstrainAxis(p.y, deltaPosition.y, m_MoveMin.y, m_MoveMax.y, BorderFor(bouncingAllowedY) * toWorldY,
                        SNAP_DISTANCE * toWorldY, canReturn, m_Velocity.y);
    t.SetPosition(p);
}

void CameraGestures::Update()
{
    if (!m_GesturesEnabled || !m_Started) {
        return;
    }
    const float dt = Time::DeltaTime();
    Vector3 delta;
    if (zoomAllowed && m_Pinch && m_PinchStartGap > 0.0f) {
        // The world point under the fingers stays under them.
        const Vector3 before = mainCamera->ScreenToWorldPoint({m_Pinch->Position.x, m_Pinch->Position.y, 0.0f});
        // Measured from the pinch's start, not from the last frame: start zoom 1 with the gap
        // going from 200 to 240 pixels asks for 1.2.
        ConstrainZoom(m_CameraStartZoom * m_Pinch->Gap / m_PinchStartGap);
        // The camera must have its new size before the second ScreenToWorldPoint, or both points
        // would be equal and the zoom would not follow the fingers.
        ApplyZoom();
        UpdateMovingConstrainsAfterZoom();
        const Vector3 after = mainCamera->ScreenToWorldPoint({m_Pinch->Position.x, m_Pinch->Position.y, 0.0f});
        delta = delta + Vector3{before.x - after.x, before.y - after.y, 0.0f};
    }
    if (m_Drag && m_Drag->DeltaMove.SqrMagnitude() != 0.0f) {
        // Subtracted because the content follows the finger: dragging right moves the camera left.
        delta = delta - ScreenToWorld(m_Drag->DeltaMove);
        // Each notification's movement is taken once.
        m_Drag->DeltaMove = {};
    } else if (m_Pinch) {
        if (TouchInput() && m_Pinch->DeltaMove.SqrMagnitude() != 0.0f) {
            delta = delta - ScreenToWorld(m_Pinch->DeltaMove);
        }
        // Cleared even when it was not used for panning, so the stored movement cannot be applied
        // in a later frame.
        m_Pinch->DeltaMove = {};
    } else if (m_Velocity.x != 0.0f || m_Velocity.y != 0.0f) {
        delta = delta + Vector3{m_Velocity.x * dt * m_DeviceScale.x / m_Zoom,
                                m_Velocity.y * dt * m_DeviceScale.y / m_Zoom, 0.0f};
        // The power of dt makes the slowing independent of the frame rate: friction 1 leaves a
        // tenth of the speed after one second. At 0.1 or below the fling does not slow down by
        // itself.
        if (friction > 0.1f) {
            m_Velocity = m_Velocity * std::pow(0.1f / friction, dt);
            DropSlowComponents(m_Velocity);
        }
    }
    // Called with a zero delta too, since that is when the spring-back runs.
    if (moveArea != nullptr) {
        ConstrainPosition(delta, !m_Drag && !m_Pinch);
    } else if (delta.x != 0.0f || delta.y != 0.0f) {
        GetTransform().Translate(delta);
    }
}

void CameraGestures::SetGesturesEnabled(bool enabled)
{
    m_GesturesEnabled = enabled;
    if (!enabled) {
        // Otherwise Update would pick up the old gesture or fling once gestures are enabled again.
        m_Pinch.reset();
        m_Drag.reset();
        m_Velocity = {};
    }
}

void CameraGestures::RestartDragMeasurement()
{
    m_DragStartTime = Time::TimeSinceStart();
    m_DragMagnitude = 0.0f;
}

void CameraGestures::UpdateDragging(Vector2 deltaMove)
{
    const float dt = Time::DeltaTime();
    // At 60 frames per second the threshold is about 3.3 pixels per frame. Only the fast stretch
    // since the last slow update counts towards the fling.
    if (dt <= 0.0f || deltaMove.Magnitude() / dt < DRAG_MAGNITUDE_RESET) {
        RestartDragMeasurement();
    } else {
        m_DragMagnitude += deltaMove.Magnitude();
    }
}

void CameraGestures::FinishDragging(Vector2 deltaMove)
{
    const Vector2 move = WorldOriented(deltaMove);
    const float dt = Time::DeltaTime();
    const float fastTime = Time::TimeSinceStart() - m_DragStartTime;
    // First estimate: the average speed of the fast stretch, pointed against the finger because
    // the velocity is the camera's.
    Vector2 fling = fastTime > 0.0f ? -move.Normalized() * (m_DragMagnitude / fastTime) : Vector2{};
    if (dt > 0.0f) {
        // Second estimate: half the speed of the last frame; the smaller one wins. An average of
        // 1500 against a last move of 20 pixels in 1/60 s gives 600. A finger that rested in its
        // last frame makes this zero, so there is no glide.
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

void CameraGestures::OnDrag(const DragGesture& gesture)
{
    using S = EGestureRecognitionState;
    if (!m_GesturesEnabled) {
        m_Drag.reset();
        return;
    }
    // Pinch panning has its own DeltaMove, so drag events are ignored until the pinch is over.
    if (m_Pinch) {
        return;
    }
    switch (gesture.State) {
    case S::Started:
        RestartDragMeasurement();
        m_Drag = gesture;
        break;
    case S::Failed:
    case S::Ended:
        if (m_Drag) {
            // Uses the event's DeltaMove, as Update may already have cleared the one in m_Drag.
            FinishDragging(gesture.DeltaMove);
            m_Drag.reset();
        } else if (gesture.State == S::Failed) {
            UpdateDragging(gesture.DeltaMove);
            m_Drag = gesture;
        }
        break;
    default:
        UpdateDragging(gesture.DeltaMove);
        m_Drag = gesture;
        break;
    }
}

void CameraGestures::OnPinch(const SensitivePinchGesture& gesture)
{
    using S = EGestureRecognitionState;
    if (!m_GesturesEnabled) {
        m_Pinch.reset();
        return;
    }
    switch (gesture.State) {
    case S::Started:
        m_Drag.reset();
        m_Velocity = {};
        m_PinchStartGap = gesture.Gap;
        m_CameraStartZoom = m_Zoom;
        m_PinchReference = gesture.Position;
        RestartDragMeasurement();
        m_Pinch = gesture;
        // The start's own DeltaMove (from where the fingers went down) is
        // not a pan.
        m_Pinch->DeltaMove = {};
        break;
    case S::Failed:
    case S::Ended:
        if (m_Pinch) {
            FinishDragging(gesture.DeltaMove);
            m_Pinch.reset();
        }
        break;
    default:
        // Unlike a drag, a pinch is not picked up midway: without its start there is no reference
        // gap or zoom.
        if (m_Pinch) {
            UpdateDragging(gesture.DeltaMove);
            m_Pinch = gesture;
        }
        break;
    }
}

void CameraGestures::OnFingerDown(const FingerDownEvent&)
{
    if (m_GesturesEnabled) {
        // Touching the screen catches a gliding view; a running pinch is kept.
        m_Velocity = {};
        m_Drag.reset();
    }
}

} // namespace engine
