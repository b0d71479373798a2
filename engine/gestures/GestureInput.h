#pragma once

#include "engine/gestures/GestureTypes.h"

namespace engine {

// Builds the GestureFrame of the current frame from engine Input: every touch
// as a finger; without touches, the mouse as one finger while button 0 is
// held (its start is where it was pressed). Keeps that press point between
// frames; owned by each recogniser component. Never changes Input.
class GestureInput {
public:
    GestureFrame Read(float deltaTime);

private:
    Vector2 m_MousePressPosition;
};

} // namespace engine
