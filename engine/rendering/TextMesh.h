#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/TextCache.h"
#include "engine/rendering/RendererComponent.h"

#include <string>

namespace engine {

class Font;

// Text in the world: anchored at its object's world position, one line
// `lineHeight` world units high (times the object's y scale), in a colour,
// alignment and outline. The font belongs to the app's font set and must
// outlive the drawing; without a font or with empty text nothing is drawn.
class TextMesh : public RendererComponent {
public:
    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    const Font* GetFont() const { return m_Font; }
    void SetFont(const Font* font) { m_Font = font; }
    float LineHeight() const { return m_LineHeight; }
    void SetLineHeight(float worldUnits) { m_LineHeight = worldUnits; }
    TextStyle& Style() { return m_Style; }
    const TextStyle& Style() const { return m_Style; }
    void SetColor(Color color) { m_Style.color = color; }

    void Submit(Renderer2D& renderer) override;

private:
    std::string m_Text;
    const Font* m_Font = nullptr;
    float m_LineHeight = 0.5f;
    TextStyle m_Style{Color::White(), EHorizontalAlign::Center, EVerticalAlign::Middle, 0, Color::Black()};
};

} // namespace engine
