/*
 * Turns two screen points into an arrow and draws it picture by picture. The setters, and Update
 * in debug mode, change an end and call Refresh, which stores the angle and the length in canvas
 * units. Draw converts these back to pixels and lays out the dots and the head from the start
 * point. Draw reads the start afresh but not the angle or length, so Refresh must run again after
 * the element moves by other means.
 */
#include "screens/tutorial/TutorialArrowDynamic.h"

#include "engine/render/Renderer2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/tutorial/TutorialPlacement.h"

#include <cmath>
#include <numbers>

namespace screens {

engine::Canvas* TutorialArrowDynamic::CachedCanvas() const
{
    // Failed lookups are not remembered, so an arrow that gets its canvas later still finds it.
    if (m_Canvas == nullptr) {
        m_Canvas = GetGameObject().GetComponentInParent<engine::Canvas>(true);
    }
    return m_Canvas;
}

engine::Vector2 TutorialArrowDynamic::StartPos() const
{
    const engine::RectTransform* rect = GetRectTransform();
    const engine::Canvas* canvas = CachedCanvas();
    if (rect == nullptr || canvas == nullptr) {
        return {};
    }
    return canvas->CanvasToScreen(rect->LocalToCanvas({0.0f, 0.0f}));
}

void TutorialArrowDynamic::SetStartPos(engine::Vector2 screenPoint)
{
    PlaceAtScreenPoint(GetGameObject(), screenPoint);
    Refresh();
}

void TutorialArrowDynamic::SetEndPos(engine::Vector2 screenPoint)
{
    endPos = screenPoint;
    Refresh();
}

void TutorialArrowDynamic::Refresh()
{
    const engine::Vector2 d = endPos - StartPos();
    // Screen y runs down; the turn is measured as it looks, anticlockwise.
    m_Rotation = std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    const engine::Canvas* canvas = CachedCanvas();
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    // Divided by the canvas scale: 300 pixels at a scale of 1.5 are 200 units.
    m_Width = d.Magnitude() / scale;
}

void TutorialArrowDynamic::Update()
{
    if (!debug) {
        return;
    }
    PlaceAtScreenPoint(GetGameObject(), startPosDebug);
    endPos = endPosDebug;
    Refresh();
}

void TutorialArrowDynamic::Draw(engine::Renderer2D& renderer, float groupAlpha)
{
    const engine::Canvas* canvas = CachedCanvas();
    const engine::Color color = DrawColor(groupAlpha);
    if (canvas == nullptr || color.a <= 0.0f || m_Width <= 0.0f) {
        return;
    }
    const float scale = canvas->ScaleFactor();
    const float radians = m_Rotation * std::numbers::pi_v<float> / 180.0f;
    // The minus sign returns to y down, undoing the flip in Refresh: 90 degrees gives (0, -1),
    // which is up on the screen.
    const engine::Vector2 along{std::cos(radians), -std::sin(radians)};
    const engine::Vector2 start = StartPos();
    const float length = m_Width * scale;
    const float head = headSize * scale;
    const auto square = [](engine::Vector2 centre, float size) {
        return engine::Rect{centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
    };
    // The shaft stops short of the head, which ends at the end point.
    const float shaft = length - head * 0.8f;
    const float step = dotSpacing * scale;
    // The step check prevents an endless loop when dotSpacing is 0. At scale 1 with the default
    // sizes, a length of 200 leaves a shaft of 168 and puts eight dots at 11, 33 and so on up to
    // 165.
    for (float at = step * 0.5f; step > 0.0f && at < shaft; at += step) {
        engine::ImageDraw image;
        image.rect = square(start + along * at, dotSize * scale);
        image.color = color;
        renderer.DrawImage(dot.Valid() ? &dot : nullptr, image);
    }
    if (!headDirections.empty()) {
        const int count = static_cast<int>(headDirections.size());
        float turn = m_Rotation / 360.0f;
        // Brings negative angles into the range from 0 to 1: -45 degrees is -0.125 of a turn and
        // becomes 0.875.
        turn -= std::floor(turn);
        // The remainder wraps the last half step back to the first picture. With eight pictures,
        // 350 degrees rounds to 8 and becomes 0, pointing right.
        const int index = static_cast<int>(std::lround(turn * static_cast<float>(count))) % count;
        engine::ImageDraw image;
        // Centred half a head before the end, so that the tip of the square meets the end point.
        image.rect = square(start + along * (length - head * 0.5f), head);
        image.color = color;
        const engine::Sprite& sprite = headDirections[static_cast<std::size_t>(index)];
        renderer.DrawImage(sprite.Valid() ? &sprite : nullptr, image);
    }
}

} // namespace screens
