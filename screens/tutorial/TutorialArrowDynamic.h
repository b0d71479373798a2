#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine {
class Canvas;
}

namespace screens {

// A stretchable arrow on a screen-space canvas, from its own element's pivot
// (StartPos) to EndPos (output pixels, y down): a dotted shaft of `dot`
// pictures and, at the end, the head picture of the nearest of
// `headDirections` directions (head pictures listed anticlockwise from
// pointing right). Refresh turns it along the line and sets its length in
// canvas units (UI layout has no rotation, so the arrow draws itself from
// those two values). While `debug` is set it takes startPosDebug and
// endPosDebug every frame (an authoring aid). Pictures are authoring data;
// the canvas above it is looked up on first use.
class TutorialArrowDynamic : public engine::Graphic {
public:
    TutorialArrowDynamic() { SetRaycastTarget(false); }

    bool debug = false;
    engine::Vector2 startPosDebug;
    engine::Vector2 endPosDebug;
    engine::Sprite dot;
    std::vector<engine::Sprite> headDirections;
    // Size of a dot and of the head, and the gap between dots, in canvas units.
    float dotSize = 12.0f;
    float headSize = 40.0f;
    float dotSpacing = 22.0f;

    engine::Vector2 StartPos() const;
    void SetStartPos(engine::Vector2 screenPoint);
    engine::Vector2 EndPos() const { return endPos; }
    void SetEndPos(engine::Vector2 screenPoint);
    void Refresh();

    // The turn of the arrow's x axis from the screen's x axis, in degrees
    // anticlockwise on the screen, and its length in canvas units.
    float Rotation() const { return m_Rotation; }
    float Width() const { return m_Width; }

    void Draw(engine::Renderer2D& renderer, float groupAlpha) override;

protected:
    void Update() override;

private:
    engine::Canvas* CachedCanvas() const;

    engine::Vector2 endPos;
    float m_Rotation = 0.0f;
    float m_Width = 0.0f;
    mutable engine::Canvas* m_Canvas = nullptr;
};

} // namespace screens
