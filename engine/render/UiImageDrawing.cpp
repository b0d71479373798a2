// The screen images of Renderer2D: plain and filled images (straight and
// radial fills), 9-slice images and raw texture rectangles. They queue items
// exactly as the world items in Renderer2D.cpp do; only the placement differs
// (output pixels, no view transform).
#include "engine/render/Renderer2D.h"

#include "engine/render/Renderer2DGeometry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {

using renderer2d::ForEachRepeat;
using renderer2d::ShrinkToFit;
using renderer2d::SpriteUv;
using renderer2d::TexelUv;
using renderer2d::ToSdl;

void Renderer2D::DrawImage(const Sprite* sprite, const ImageDraw& image, SortKey key)
{
    const bool textured = sprite != nullptr && sprite->Valid();
    Rect r = image.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    if (textured && image.preserveAspect) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    const float amount = image.fillMethod == EFillMethod::None ? 1.0f : Clamp01(image.fillAmount);
    if (amount <= 0.0f) {
        return;
    }
    const SDL_Color color = ToSdl(image.color);
    // A point of the image given as fractions from its lower-left corner.
    auto vertexAt = [&](float fx, float fy) {
        AddVertex({r.x + fx * r.width, r.y + (1.0f - fy) * r.height}, color,
                  textured ? SpriteUv(*sprite, fx, fy) : Vector2{});
    };
    // Fractions of the visible part for the straight fills.
    float x0 = 0.0f;
    float x1 = 1.0f;
    float y0 = 0.0f;
    float y1 = 1.0f;
    BeginItem(key, true, textured ? sprite->texture : nullptr);
    if (image.fillMethod == EFillMethod::Radial360 && amount < 1.0f) {
        static constexpr float START_ANGLE[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        const float start = START_ANGLE[std::clamp(image.fillOrigin, 0, 3)];
        const float sweep = amount * 360.0f * (image.fillClockwise ? -1.0f : 1.0f);
        const float end = start + sweep;
        std::vector<float> angles{start};
        // Corners of the unit square lie at 45° + k·90°; each one crossed bends the fan.
        const float lo = std::min(start, end);
        const float hi = std::max(start, end);
        for (float corner = std::floor((lo - 45.0f) / 90.0f) * 90.0f + 45.0f; corner < hi; corner += 90.0f) {
            if (corner > lo) {
                angles.push_back(corner);
            }
        }
        angles.push_back(end);
        if (sweep < 0.0f) {
            std::sort(angles.begin() + 1, angles.end() - 1, std::greater<float>());
        }
        vertexAt(0.5f, 0.5f);
        for (const float a : angles) {
            const float dx = std::cos(a * DEG2RAD);
            const float dy = std::sin(a * DEG2RAD);
            const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            vertexAt(Clamp01(0.5f + dx * t), Clamp01(0.5f + dy * t));
        }
        for (std::uint32_t i = 1; i + 1 < angles.size() + 1; ++i) {
            m_Indices.push_back(0);
            m_Indices.push_back(static_cast<int>(i));
            m_Indices.push_back(static_cast<int>(i + 1));
        }
    } else {
        if (image.fillMethod == EFillMethod::Horizontal) {
            (image.fillOrigin == 1 ? x0 : x1) = image.fillOrigin == 1 ? 1.0f - amount : amount;
        } else if (image.fillMethod == EFillMethod::Vertical) {
            (image.fillOrigin == 1 ? y0 : y1) = image.fillOrigin == 1 ? 1.0f - amount : amount;
        }
        vertexAt(x0, y1);
        vertexAt(x1, y1);
        vertexAt(x1, y0);
        vertexAt(x0, y0);
        AddQuadIndices(0, 1, 2, 3);
    }
    EndItem();
}

void Renderer2D::DrawSlicedImage(const Sprite& sprite, const ImageDraw& image, SpriteBorder border, SortKey key)
{
    if (!sprite.Valid() || sprite.border.IsZero()) {
        DrawImage(&sprite, image, key);
        return;
    }
    const Rect r = image.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    float left = std::max(border.left, 0.0f);
    float right = std::max(border.right, 0.0f);
    float top = std::max(border.top, 0.0f);
    float bottom = std::max(border.bottom, 0.0f);
    ShrinkToFit(left, right, r.width);
    ShrinkToFit(top, bottom, r.height);
    // Cuts across the screen rectangle (xs, ys) and the sprite's texels (txs,
    // tys), both from their top-left corners; one grid of shared vertices, so
    // that neighbouring parts meet exactly.
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.y, r.y + top, r.YMax() - bottom, r.YMax()};
    const Rect& t = sprite.rect;
    const float txs[4] = {t.x, t.x + sprite.border.left, t.XMax() - sprite.border.right, t.XMax()};
    const float tys[4] = {t.y, t.y + sprite.border.top, t.YMax() - sprite.border.bottom, t.YMax()};
    const SDL_Color color = ToSdl(image.color);
    BeginItem(key, true, sprite.texture);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            AddVertex({xs[i], ys[j]}, color, TexelUv(*sprite.texture, txs[i], tys[j]));
        }
    }
    for (std::uint32_t j = 0; j < 3; ++j) {
        for (std::uint32_t i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || txs[i + 1] <= txs[i] || tys[j + 1] <= tys[j]) {
                continue;
            }
            const std::uint32_t a = j * 4 + i;
            AddQuadIndices(a, a + 1, a + 5, a + 4);
        }
    }
    EndItem();
}

void Renderer2D::DrawRawImage(const Texture& texture, Rect screenRect, Rect uvRect, Color color, SortKey key)
{
    if (!texture.Valid() || screenRect.width <= 0.0f || screenRect.height <= 0.0f || uvRect.width == 0.0f ||
        uvRect.height == 0.0f) {
        return;
    }
    const SDL_Color c = ToSdl(color);
    BeginItem(key, true, &texture);
    // A rectangle of negative size is taken as the same area of the texture.
    const float u0 = std::min(uvRect.x, uvRect.XMax());
    const float u1 = std::max(uvRect.x, uvRect.XMax());
    const float v0 = std::min(uvRect.y, uvRect.YMax());
    const float v1 = std::max(uvRect.y, uvRect.YMax());
    ForEachRepeat(
        u0, u1,
        [&](float ua, float ub, float cu) {
            ForEachRepeat(
                v0, v1,
                [&](float va, float vb, float cv) {
                    // The piece's edges as points of the screen rectangle: each is
                    // worked out from its texture coordinate alone, so that
                    // neighbouring pieces share it exactly.
                    auto xAt = [&](float u) {
                        return u >= u1 ? screenRect.XMax() : screenRect.x + (u - u0) / (u1 - u0) * screenRect.width;
                    };
                    auto yAt = [&](float v) {
                        return v <= v0 ? screenRect.YMax()
                                       : screenRect.y + (1.0f - (v - v0) / (v1 - v0)) * screenRect.height;
                    };
                    // SDL counts v from the top.
                    AddScreenQuad({xAt(ua), yAt(vb)}, {xAt(ub), yAt(va)}, {ua - cu, 1.0f - (vb - cv)},
                                  {ub - cu, 1.0f - (va - cv)}, c);
                },
                64);
        },
        64);
    EndItem();
}

} // namespace engine
