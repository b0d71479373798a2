#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

// Recognition states of a continuous gesture.
enum class EGestureRecognitionState { Ready = 0, Started = 1, InProgress = 2, Failed = 3, Ended = 4 };

// When a recogniser that has ended or failed is ready again. The recognisers
// here all go back to Ready on the frame after (NextFrame).
enum class EGestureResetMode { Default = 0, NextFrame = 1, EndOfTouchSequence = 2 };

// One finger (a touch, or the mouse with button 0 held) in screen pixels,
// x right and y down.
struct Finger {
    std::int64_t id = 0;
    Vector2 position;
    Vector2 startPosition;
    bool downThisFrame = false;
};

// The mouse "finger" id: real touches never use it.
constexpr std::int64_t MOUSE_FINGER_ID = -1;

// What the recognisers see of one frame: the fingers, the mouse wheel
// (x right, y away from the user) and pointer position, and the frame time.
struct GestureFrame {
    std::vector<Finger> fingers;
    Vector2 wheel;
    Vector2 mousePosition;
    float deltaTime = 0.0f;
    // True when the fingers are real touches (not the mouse).
    bool touch = false;

    // The finger of that id in this frame, or nullptr once it is lifted.
    const Finger* FindFinger(std::int64_t id) const
    {
        for (const Finger& f : fingers) {
            if (f.id == id) {
                return &f;
            }
        }
        return nullptr;
    }
};

// The record a continuous recogniser delivers: its state, where it is
// (Position) and began (StartPosition), the movement since the previous
// notification (DeltaMove) and since the start (TotalMove); pinches also
// carry the finger gap (Gap) and its change at this notification (Delta).
struct ContinuousGesture {
    EGestureRecognitionState State = EGestureRecognitionState::Ready;
    Vector2 Position;
    Vector2 StartPosition;
    Vector2 DeltaMove;
    Vector2 TotalMove;
    int FingerCount = 0;
};

struct DragGesture : ContinuousGesture {};

struct PinchGesture : ContinuousGesture {
    float Gap = 0.0f;
    float Delta = 0.0f;
    // True when the pinch is synthesised from the mouse wheel.
    bool FromWheel = false;
};

// The sensitive pinch's record: the same fields, delivered on every change of
// the gap above 0.001 pixels and on every move of the fingers' midpoint (a
// two-finger pan); Delta is the gap's change at this notification and
// DeltaMove the midpoint's movement since the previous update.
struct SensitivePinchGesture : PinchGesture {};

struct FingerDownEvent {
    std::int64_t fingerId = 0;
    Vector2 position;
};

} // namespace engine
