#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace screens {

// Lays the army status panels out at the top left of the battle screen for
// the screen's shape: the shown panels side by side in one row when they fit
// beside the round buttons, else on two rows (first row first), shrunk
// uniformly until they fit the width left free. Hidden panels take no place.
// A component of the panels' container, which is anchored to the top left
// of a parent stretched over the canvas; it sets the panels' anchored
// positions and the container's scale each late update, and nothing else.
class StatusRowLayout : public engine::Component {
public:
    // Authoring data, in canvas units.
    engine::Vector2 panelSize{202.0f, 70.0f};
    engine::Vector2 spacing{12.0f, 10.0f};
    // Width kept free at the right edge of the parent (the round buttons
    // and their margins).
    float reservedRight = 0.0f;

    int Rows() const { return m_Rows; }
    float Scale() const { return m_Scale; }
    // Lays the panels out now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }

private:
    int m_Rows = 1;
    float m_Scale = 1.0f;
};

} // namespace screens
