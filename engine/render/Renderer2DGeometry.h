#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cmath>
#include <limits>

// Vertex helpers shared by Renderer2D's implementation files (the world items
// in Renderer2D.cpp, the screen images in UiImageDrawing.cpp). They belong to
// Renderer2D alone; nothing else should include this header.
namespace engine::renderer2d {

inline SDL_Color ToSdl(Color c)
{
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// The texture coordinate of a texel position along a side of `size` texels.
// SDL's software renderer turns coordinates back into texels by multiplying and
// cutting to a whole number, so a sprite edge at texel 37 given as 37/size may
// come back as 36.99999 and take the column outside the sprite (transparent
// atlas padding, or the neighbour's pixels). The coordinate is nudged up by
// the one float step that makes the product reach the texel again.
inline float TexelToUv(float texel, float size)
{
    float uv = texel / size;
    if (uv * size < texel) {
        uv = std::nextafter(uv, std::numeric_limits<float>::infinity());
    }
    return uv;
}

// Texture coordinates of a texel point (x right, y down from the texture's
// top-left corner).
inline Vector2 TexelUv(const Texture& texture, float x, float y)
{
    return {TexelToUv(x, static_cast<float>(texture.Width())), TexelToUv(y, static_cast<float>(texture.Height()))};
}

// Texture coordinates of a point of a sprite given as fractions of its rectangle
// from the lower-left corner; the corners map to whole texels exactly.
inline Vector2 SpriteUv(const Sprite& sprite, float fx, float fy)
{
    auto along = [](float start, float length, float f) {
        return f <= 0.0f ? start : (f >= 1.0f ? start + length : start + f * length);
    };
    return TexelUv(*sprite.texture, along(sprite.rect.x, sprite.rect.width, fx),
                   along(sprite.rect.y, sprite.rect.height, 1.0f - fy));
}

// Splits [a, b] at whole numbers so that each piece lies inside one repeat of a
// tiled texture; at most `maxPieces` pieces (the rest is drawn clamped).
template <class F> void ForEachRepeat(float a, float b, F&& piece, int maxPieces = 256)
{
    if (!(b > a)) {
        return;
    }
    float start = a;
    for (int n = 0; n < maxPieces && start < b; ++n) {
        float end = std::floor(start) + 1.0f;
        if (end > b || n == maxPieces - 1) {
            end = b;
        }
        const float cell = std::floor((start + end) * 0.5f);
        piece(start, end, cell);
        start = end;
    }
}

// Two borders that do not fit `room` together shrink in proportion.
inline void ShrinkToFit(float& first, float& second, float room)
{
    if (first + second > room) {
        const float k = room / (first + second);
        first *= k;
        second *= k;
    }
}

} // namespace engine::renderer2d
