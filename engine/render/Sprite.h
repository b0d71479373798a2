#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

class Texture;

// The four 9-slice border widths of a sprite, in texture pixels: left, bottom,
// right, top. All zero means the sprite does not slice.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    bool operator==(const SpriteBorder&) const = default;
};

// A picture cut out of a texture: a pixel rectangle of the texture (x, y from the
// texture's top-left corner, as SDL counts), the pivot as a fraction of that
// rectangle measured from its lower-left corner ((0.5, 0.5) is the centre), the
// pixels that make one world unit, and the 9-slice border. A plain value: it does
// not own the texture, whose owner (usually a TextureAtlas) must outlive it.
struct Sprite {
    const Texture* texture = nullptr;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border;

    // The sprite's size in world units at scale 1.
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    bool Valid() const { return texture != nullptr && rect.width > 0.0f && rect.height > 0.0f; }
};

} // namespace engine
