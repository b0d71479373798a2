#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/gestures/GestureTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace engine {
class Camera;
class DragRecognizer;
class FingerDownRecognizer;
class PinchRecognizer;
} // namespace engine

namespace sim {
class SharedVector2;
}

namespace controls {

// What the battle camera is doing with the fingers right now.
enum class ECameraGestureState : std::int32_t { None = 0, Drag = 1, Pinch = 2 };

// Drives the battle scene's orthographic camera: keeps the view inside the
// playing field (-X..X by -Y..Y, the shared map size), pans it with a
// one-finger drag that flings on and decays, zooms it around the pinch point
// (two fingers, or the mouse wheel through the pinch recogniser) and pans it
// with the two fingers' midpoint (the ground under them follows), pulls it
// back when it was dragged past the field's edge, and runs the timed flights
// to the overview, back to the previous view and to the level's start
// position (which resumes the game at its end). Flights and flings run on
// engine frame time, so they move while the battle is paused.
//
// Any screen shape: the largest zoom keeps the view inside the field where
// that still shows every town (a screen of about the field's shape), and
// otherwise grows until every town shows (a portrait screen, or one much
// wider or narrower than the field); on an axis where the view is then
// larger than the field the view stays centred on it and is not pushed back.
// The start view is the level's when it shows every town, else the whole
// level about the middle.
//
// A component on the battle camera's object, made by the scene builder, which
// sets the authored fields before it wakes and binds the gesture recognisers
// (BindGestures). Screen movement is taken in engine screen pixels (y down)
// and turned to world directions (y up) on entry; `velocity` is in pixels per
// second with y up. It moves only its camera's object and never changes the
// battle except for the one Game::UnPauseGame at the end of the start flight.
class CameraControls : public engine::Component {
public:
    static constexpr float PUSH_BACK_SPEED = 15.0f;
    static constexpr float MIN_VELOCITY_COMPONENT = 8.0f;
    static constexpr float BASE_CAMERA_SIZE = 5.0f;
    static constexpr float ZOOM_SENSITIVITY = 0.01f;
    static constexpr float MAX_BASE_ORTHOGRAPHIC_SIZE = 10.0f;
    // World units kept around each town when the view is fitted to them.
    static constexpr float TOWN_FIT_MARGIN = 1.0f;
    // Beside each town a fitted view keeps more: the count label with its
    // faction badge reaches about this far to either side, and on a screen
    // narrower than the field the outermost labels would be cut.
    static constexpr float TOWN_LABEL_SIDE_MARGIN = 2.0f;
    // A followed point is kept this far (a share of the half view) inside
    // the view's edges, and the camera glides there at this rate per second.
    static constexpr float FOLLOW_INNER_SHARE = 0.6f;
    static constexpr float FOLLOW_RATE = 6.0f;
    // The frame-rate cap asked of the engine when the component wakes.
    static constexpr int TARGET_FRAME_RATE = 60;

    // Authoring data.
    float maxVelocity = 6000.0f;
    float friction = 1.0f;
    float zoomSensitivity = 5.0f;
    float returnAreaSize = 1.0f;
    float minOrthographicSize = 2.0f;
    // The shared map size; Configs::MapSize() when the builder leaves it unset.
    sim::SharedVector2* mapSize = nullptr;
    // The camera to drive; the main camera (else one on this object) when unset.
    engine::Camera* mainCamera = nullptr;

    // Jumps to the whole map at once; the overview flags stay as they are.
    void SetCameraPositionToMapOverview();
    // Starts the flight to the level's start position; it resumes the game at
    // its end.
    void MoveCameraToStartLocation(float timeToZoom);
    // The flights, as routines for the caller to start (StartRoutine).
    engine::Routine SetCameraToOverview(float timeToZoomOut);
    engine::Routine SetCameraToLastPosition(float timeToZoomIn);
    engine::Routine SetCameraToStartPosition(float timeToZoom);

    // Moves the camera by a world delta and keeps the view's edges inside the
    // field, widened by returnAreaSize when moveOverBounds (no clamping while
    // the overview is shown).
    void MoveCamera(engine::Vector3 deltaPosition, bool moveOverBounds);

    // Glides the camera until the world point lies well inside the view (a
    // keyboard or pad cursor's town). Does nothing while the overview is
    // shown; a drag or pinch stops the glide.
    void FollowPoint(engine::Vector2 worldPoint);
    bool Following() const { return m_Following; }
    // The zoom at which every town of the level (with TOWN_FIT_MARGIN)
    // shows with the view centred on the field; 0 without towns.
    float TownsFitSize() const;
    bool CameraInOverview() const { return m_CameraInOverview; }
    bool Disabled() const { return m_Disabled; }
    void SetDisabled(bool disabled) { m_Disabled = disabled; }
    ECameraGestureState State() const { return m_State; }
    // A state other than None stops the fling.
    void SetState(ECameraGestureState state);
    engine::Vector3 LastCameraPosition() const { return m_LastCameraPosition; }
    float LastCameraSize() const { return m_LastCameraSize; }
    float MaxOrthographicSize() const { return m_MaxOrthographicSize; }
    // The zoom at which the whole field is visible.
    float OverviewSize() const;
    engine::Vector3 Velocity() const { return m_Velocity; }
    engine::Vector2 PixelWorldConversionRate() const { return m_PixelWorldConversionRate; }
    bool NoBounds() const { return m_NoBounds; }

    // Gesture handlers.
    void OnDrag(const engine::DragGesture& gesture);
    void OnPinch(const engine::PinchGesture& gesture);
    void OnFingerDown(const engine::FingerDownEvent& fingerDown);
    // False over a UI element; otherwise true unless a town is pressed
    // (Disabled), which canWhileSelected overrides.
    bool CanProcessInput(bool canWhileSelected) const;

    // Subscribes the handlers to the recognisers (any may be null); the
    // subscriptions end when this component is removed. The recognisers must
    // live at least as long (put them on the same object or its parent).
    void BindGestures(engine::DragRecognizer* drag, engine::PinchRecognizer* pinch,
                      engine::FingerDownRecognizer* fingerDown);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector2 MapExtent() const;
    engine::Vector3 CameraPosition() const;
    void SetCameraPosition(engine::Vector3 position);
    float CameraSize() const;
    void SetCameraSize(float size);
    engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;
    void SetWorldConversionRate();
    void CalculateMaxOrthographicSize();
    void RestartDragMeasurement();
    // The largest zoom of normal play for the screen's shape.
    float ZoomOutLimit() const;
    // True when every town (with its margin) lies inside the view of that
    // centre and size.
    bool ShowsEveryTown(engine::Vector2 centre, float size) const;
    void StepFollow(float dt);

    sim::SharedVector2* m_MapSize = nullptr;
    engine::Subscription m_MapSizeSubscription;
    engine::Subscription m_DragSubscription;
    engine::Subscription m_PinchSubscription;
    engine::Subscription m_FingerDownSubscription;

    bool m_NoBounds = false;
    engine::Vector2Int m_ScreenSize;
    float m_PinchDistance = 0.0f;
    float m_DragStartTime = 0.0f;
    float m_DragMagnitude = 0.0f;
    float m_DragMagnitudeReset = 0.0f;
    engine::Vector2 m_PixelWorldConversionRate{1.0f, 1.0f};
    float m_MaxOrthographicSize = 0.0f;
    engine::Vector3 m_LastCameraPosition;
    float m_LastCameraSize = 0.0f;
    bool m_CameraInOverview = false;
    ECameraGestureState m_State = ECameraGestureState::None;
    engine::Vector3 m_Velocity;
    bool m_Disabled = false;
    bool m_Following = false;
    engine::Vector2 m_FollowPoint;
};

} // namespace controls
