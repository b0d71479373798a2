#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/gestures/GestureTypes.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {

class BoxCollider;
class Camera;
class DragRecognizer;
class FingerDownRecognizer;
class SensitivePinchRecognizer;

// A gesture camera for a view that moves inside a rectangular move area: a
// one-finger drag pans (the content follows the finger) and flings on,
// slowing by `friction`; a sensitive pinch zooms between minZoom and maxZoom
// about the fingers and pans with their midpoint; on touch input the view
// may overshoot the area's edge by a bouncing border (BOUNCING_BORDER screen
// pixels) that damps the move and springs back once the fingers lift. With
// the mouse it stops exactly at the edge.
//
// A component of the camera's object: it moves that object (x and y; z is
// kept) and sets the camera's orthographic size to its first size divided
// by `zoom`, so zoom 2 shows half as much. Positions are the view's centre in
// world units; gesture movement comes in screen pixels (y down) and is turned
// into world units at the current zoom. At its first run it widens the move
// area to the view where the view is larger (see Start), and from then on
// the area is the authored collider's bounds. Changes nothing else.
class CameraGestures : public Component {
public:
    static constexpr float MIN_VELOCITY_COMPONENT = 8.0f;
    // Screen pixels.
    static constexpr float BOUNCING_BORDER = 50.0f;
    static constexpr float BOUNCING_SPEED = 500.0f;
    static constexpr bool BOUNCING_ALLOWED_IF_MOUSE_INPUT = false;
    // A drag slower than this (pixels per second) restarts the fling's
    // measurement, so a slow drag ends without gliding.
    static constexpr float DRAG_MAGNITUDE_RESET = 200.0f;
    // Within this many screen pixels of the edge the spring-back snaps to it.
    static constexpr float SNAP_DISTANCE = 0.5f;
    static constexpr int TARGET_FRAME_RATE = 60;

    // True on a touch-screen platform (never on the desktop builds); shared
    // by every instance. Tests set it to play a phone.
    static bool TouchInput();
    static void SetTouchInput(bool touch);

    // Authoring data.
    bool zoomAllowed = true;
    bool bouncingAllowedX = true;
    bool bouncingAllowedY = true;
    float friction = 1.0f;
    float maxVelocity = 6000.0f;
    float maxZoom = 1.5f;
    BoxCollider* moveArea = nullptr;
    // The camera whose size follows the zoom: the main camera (else one on
    // this object) when unset.
    Camera* mainCamera = nullptr;

    bool GesturesEnabled() const { return m_GesturesEnabled; }
    // Off forgets the gestures under way and stops the fling.
    void SetGesturesEnabled(bool enabled);

    void OnDrag(const DragGesture& gesture);
    void OnPinch(const SensitivePinchGesture& gesture);
    void OnFingerDown(const FingerDownEvent& fingerDown);
    bool CanDrag() const { return true; }
    bool CanPinch() const { return true; }

    // Takes a wanted zoom; returns 1 within the limits (and sets the zoom),
    // else sets the zoom to the limit, restarts the pinch's reference from
    // its current gap and returns limit / wanted.
    float ConstrainZoom(float wantedZoom);
    // The object's position limits for the current zoom.
    void UpdateMovingConstrainsAfterZoom();
    // Moves the object by a world delta within the limits, bouncing past
    // them where allowed; canReturn lets a view left outside spring back.
    void ConstrainPosition(Vector3 deltaPosition, bool canReturn);
    // Screen movement in pixels (y down) as a world movement at the zoom.
    Vector3 ScreenToWorld(Vector2 screenDelta) const;

    // Subscribes the handlers to the recognisers (any may be null); the
    // subscriptions end with this component. The recognisers must live as
    // long (put them on the same object).
    void BindGestures(DragRecognizer* drag, SensitivePinchRecognizer* pinch, FingerDownRecognizer* fingerDown);

    float Zoom() const { return m_Zoom; }
    float MinZoom() const { return m_MinZoom; }
    Vector3 MoveMin() const { return m_MoveMin; }
    Vector3 MoveMax() const { return m_MoveMax; }
    // Screen pixels per second, x right and y up.
    Vector3 Velocity() const { return m_Velocity; }
    bool Dragging() const { return m_Drag.has_value(); }
    bool Pinching() const { return m_Pinch.has_value(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float BorderFor(bool bouncingAllowed) const;
    float ConstrainAxis(float p, float delta, float lo, float hi, float border, float snap, bool canReturn,
                        float& velocity) const;
    void ApplyZoom();
    void RestartDragMeasurement();
    void UpdateDragging(Vector2 deltaMove);
    void FinishDragging(Vector2 deltaMove);

    bool m_GesturesEnabled = true;
    bool m_Started = false;
    Vector3 m_AreaMin;
    Vector3 m_AreaMax;
    Vector3 m_MoveMin;
    Vector3 m_MoveMax;
    Vector2 m_DeviceScale{1.0f, 1.0f};
    float m_BaseSize = 0.0f;
    float m_MinZoom = 0.5f;
    float m_Zoom = 1.0f;
    std::optional<DragGesture> m_Drag;
    std::optional<SensitivePinchGesture> m_Pinch;
    float m_DragStartTime = 0.0f;
    float m_DragMagnitude = 0.0f;
    float m_CameraStartZoom = 1.0f;
    float m_PinchStartGap = 0.0f;
    Vector2 m_PinchReference;
    Vector3 m_Velocity;
    Subscription m_DragSubscription;
    Subscription m_PinchSubscription;
    Subscription m_FingerDownSubscription;
};

} // namespace engine
