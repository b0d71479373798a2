#pragma once

#include "engine/core/MathTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A UI element showing a texture (a render target, a map picture) over its
// rectangle: `uvRect` picks the part of the texture in 0..1 units from its
// lower-left corner, repeating beyond 0..1 (scrolling backgrounds). Does not
// own the texture; without one it draws nothing. The pause menu's blurred
// backdrop (screens::Overlay) shows its picture in one.
class RawImage : public Graphic {
public:
    const Texture* GetTexture() const { return m_Texture; }
    void SetTexture(const Texture* texture) { m_Texture = texture; }
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect uv) { m_UvRect = uv; }

    void Draw(Renderer2D& renderer, float groupAlpha) override;

private:
    const Texture* m_Texture = nullptr;
    Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
