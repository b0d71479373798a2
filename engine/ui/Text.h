#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A UI label: its string in a font at `fontSize` reference units (scaled with
// the canvas), coloured, aligned inside its rectangle (horizontally and
// vertically), with an optional outline in font pixels. Drawn through the
// renderer's TextCache, so an unchanged label makes no texture per frame. The
// font belongs to the app's font set and must outlive the drawing; without a
// font nothing is drawn. By default it does not catch the pointer.
class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    const Font* GetFont() const { return m_Font; }
    void SetFont(const Font* font) { m_Font = font; }
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    EHorizontalAlign HorizontalAlignment() const { return m_Horizontal; }
    EVerticalAlign VerticalAlignment() const { return m_Vertical; }
    void SetAlignment(EHorizontalAlign horizontal, EVerticalAlign vertical)
    {
        m_Horizontal = horizontal;
        m_Vertical = vertical;
    }
    int OutlineWidth() const { return m_OutlineWidth; }
    Color OutlineColor() const { return m_OutlineColor; }
    void SetOutline(int width, Color color)
    {
        m_OutlineWidth = width;
        m_OutlineColor = color;
    }

    // The point of the rectangle the text block is anchored at (output pixels).
    Vector2 AnchorPoint() const;
    void Draw(Renderer2D& renderer, float groupAlpha) override;

private:
    std::string m_Text;
    const Font* m_Font = nullptr;
    float m_FontSize = 24.0f;
    EHorizontalAlign m_Horizontal = EHorizontalAlign::Left;
    EVerticalAlign m_Vertical = EVerticalAlign::Top;
    int m_OutlineWidth = 0;
    Color m_OutlineColor = Color::Black();
};

} // namespace engine
