#pragma once

#include "engine/scene/Component.h"

namespace screens {

// Shrinks a row of controls uniformly, about its pivot, whenever the screen
// is too narrow for it (a phone held upright): the row is contentWidth canvas
// units wide and keeps `margin` free on either side of its parent; on a
// screen wide enough it keeps its authored size. A component of an object
// stretched over its parent with its pivot where the row should stay (the top
// centre for a row along the top edge); it sets that object's scale each late
// update and nothing else.
class FitToWidth : public engine::Component {
public:
    float contentWidth = 0.0f;
    float margin = 0.0f;

    float Scale() const { return m_Scale; }
    void Fit();

protected:
    void LateUpdate() override { Fit(); }

private:
    float m_Scale = 1.0f;
};

} // namespace screens
