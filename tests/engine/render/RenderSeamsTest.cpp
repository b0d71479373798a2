// Pieces drawn edge to edge (the repeats of a tiled line strip or raw image,
// the nine parts of a sliced sprite, a row of sprites) must cover every pixel
// between them: an opaque picture over a contrasting background shows no
// background pixel anywhere inside the area it covers, at whole and fractional
// view positions and scales.

#include "engine/render/Renderer2D.h"

#include "engine/render/Image.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using engine::Color;
using engine::Rect;
using engine::Renderer2D;
using engine::Sprite;
using engine::Vector2;
using rs::test::Rgba;
using rs::test::SoftwareCanvas;

namespace {

const Rgba BACKGROUND{0, 255, 0, 255};
const Rgba LIGHT{200, 150, 100, 255};
const Rgba DARK{120, 80, 40, 255};

constexpr int WIDTH = 240;
constexpr int HEIGHT = 120;

struct ViewCase {
    const char* name;
    Vector2 centre;
    float halfHeight;
};

const ViewCase VIEWS[] = {
    {"Whole", {0.0f, 0.0f}, 5.0f},
    {"NudgedCentre", {0.013f, 0.047f}, 5.0f},
    {"FractionalScale", {0.37f, -0.21f}, 4.37f},
    {"ZoomedOut", {-1.234f, 0.5f}, 6.91f},
    {"ZoomedIn", {0.05f, 0.05f}, 3.333f},
    {"ThirdPixels", {0.1f / 3.0f, 0.2f / 3.0f}, 2.9f},
};

// Background-coloured pixels whose whole square lies inside `area`, listed
// for the failure message (at most a few).
std::string Uncovered(const engine::Image& image, Rect area)
{
    const int x0 = std::max(0, static_cast<int>(std::ceil(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(area.y)));
    const int x1 = std::min(image.Width(), static_cast<int>(std::floor(area.XMax())));
    const int y1 = std::min(image.Height(), static_cast<int>(std::floor(area.YMax())));
    std::ostringstream out;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] == BACKGROUND[0] && p[1] == BACKGROUND[1] && p[2] == BACKGROUND[2]) {
                if (count < 8) {
                    out << " (" << x << "," << y << ")";
                }
                ++count;
            }
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + " background pixels inside the covered area:" + out.str();
}

// The screen rectangle covering the world rectangle with corners a and b.
Rect ScreenArea(const Renderer2D& renderer, Vector2 a, Vector2 b)
{
    const Vector2 p = renderer.View().WorldToScreen(a);
    const Vector2 q = renderer.View().WorldToScreen(b);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
}

// A picture of `width`×`height` pixels: transparent round an opaque inner
// rectangle (`inner`), like a sprite packed into an atlas with padding; the
// inner part is striped in two colours so that its texels differ.
engine::Texture PaddedTexture(SDL_Renderer* renderer, int width, int height, Rect inner)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x >= inner.x && x < inner.XMax() && y >= inner.y && y < inner.YMax();
            const Rgba c = !inside ? Rgba{0, 0, 0, 0} : ((x + y) % 3 == 0 ? DARK : LIGHT);
            pixels.insert(pixels.end(), c.begin(), c.end());
        }
    }
    return engine::Texture::FromPixels(renderer, width, height, pixels.data());
}

class RenderSeamsTest : public testing::TestWithParam<ViewCase> {
protected:
    SoftwareCanvas canvas{WIDTH, HEIGHT};
    Renderer2D renderer{canvas.Renderer()};

    // A 12×12 sprite inside transparent atlas padding, on a texture whose
    // size is no power of two, placed where texel / size * size falls short
    // of the texel in float arithmetic (7 of 23, 6 of 37).
    engine::Texture atlas = PaddedTexture(canvas.Renderer(), 23, 37, {7, 6, 12, 12});
    Sprite AtlasSprite() const
    {
        Sprite sprite;
        sprite.texture = &atlas;
        sprite.rect = {7, 6, 12, 12};
        return sprite;
    }

    void Begin()
    {
        const ViewCase& c = GetParam();
        renderer.BeginFrame({c.centre, c.halfHeight, WIDTH, HEIGHT});
        renderer.Clear({BACKGROUND[0] / 255.0f, BACKGROUND[1] / 255.0f, BACKGROUND[2] / 255.0f, 1.0f});
    }
};

} // namespace

TEST_P(RenderSeamsTest, TiledLineStripLeavesNoGapBetweenItsRepeats)
{
    // A whole texture, opaque to its edges, repeated every 0.73 units (the
    // repeats end at fractional pixels), along a horizontal and a vertical
    // strip and one bent from horizontal to diagonal.
    const engine::Texture strip = PaddedTexture(canvas.Renderer(), 10, 6, {0, 0, 10, 6});
    engine::LineStyle style;
    style.width = 1.3f;
    style.texture = &strip;
    style.textureRepeatLength = 0.73f;
    Begin();
    const std::vector<Vector2> horizontal{{-11.0f, 1.6f}, {11.0f, 1.6f}};
    const std::vector<Vector2> vertical{{-3.1f, -9.0f}, {-3.1f, 9.0f}};
    renderer.DrawLineStrip(horizontal, style);
    renderer.DrawLineStrip(vertical, style);
    renderer.EndFrame();
    const engine::Image image = canvas.Read();
    const float half = style.width * 0.5f;
    EXPECT_EQ(Uncovered(image, ScreenArea(renderer, {-11.0f, 1.6f - half}, {11.0f, 1.6f + half})), "");
    EXPECT_EQ(Uncovered(image, ScreenArea(renderer, {-3.1f - half, -9.0f}, {-3.1f + half, 9.0f})), "");
}

TEST_P(RenderSeamsTest, VerticalTiledStripKeepsItsTextureAlongTheStrip)
{
    // The texture's upper rows are dark, its lower rows light: along a strip
    // its top edge (v = 0) is the left side, so a strip running up the screen
    // is dark on its left half and light on its right half all the way.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            const Rgba c = y < 3 ? DARK : LIGHT;
            pixels.insert(pixels.end(), c.begin(), c.end());
        }
    }
    const engine::Texture strip = engine::Texture::FromPixels(canvas.Renderer(), 10, 6, pixels.data());
    engine::LineStyle style;
    style.width = 2.4f;
    style.texture = &strip;
    style.textureRepeatLength = 0.73f;
    Begin();
    const std::vector<Vector2> up{{0.9f, -9.0f}, {0.9f, 9.0f}};
    renderer.DrawLineStrip(up, style);
    renderer.EndFrame();
    const engine::Image image = canvas.Read();
    auto countOff = [&](float worldX, const Rgba& want) {
        const int x = static_cast<int>(renderer.View().WorldToScreen({worldX, 0.0f}).x);
        int off = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] != want[0] || p[1] != want[1] || p[2] != want[2]) {
                ++off;
            }
        }
        return off;
    };
    EXPECT_EQ(countOff(0.9f - style.width * 0.25f, DARK), 0);
    EXPECT_EQ(countOff(0.9f + style.width * 0.25f, LIGHT), 0);
}

TEST_P(RenderSeamsTest, BentLineStripLeavesNoGapAtItsJoints)
{
    const engine::Texture strip = PaddedTexture(canvas.Renderer(), 10, 6, {0, 0, 10, 6});
    engine::LineStyle style;
    style.width = 1.0f;
    style.texture = &strip;
    style.textureRepeatLength = 0.61f;
    Begin();
    const std::vector<Vector2> bent{{-11.0f, -2.0f}, {-1.0f, -2.0f}, {3.0f, 2.0f}, {11.0f, 2.0f}};
    renderer.DrawLineStrip(bent, style);
    renderer.EndFrame();
    const engine::Image image = canvas.Read();
    // The straight parts, short of the joints' mitres.
    EXPECT_EQ(Uncovered(image, ScreenArea(renderer, {-11.0f, -2.4f}, {-1.6f, -1.6f})), "");
    EXPECT_EQ(Uncovered(image, ScreenArea(renderer, {3.6f, 1.6f}, {11.0f, 2.4f})), "");
    // Along the diagonal part: small squares on its centre line.
    for (float t = 0.1f; t < 0.95f; t += 0.05f) {
        const Vector2 c{-1.0f + 4.0f * t, -2.0f + 4.0f * t};
        EXPECT_EQ(Uncovered(image, ScreenArea(renderer, c - Vector2{0.2f, 0.2f}, c + Vector2{0.2f, 0.2f})), "")
            << "at t = " << t;
    }
}

TEST_P(RenderSeamsTest, SlicedSpriteLeavesNoGapBetweenItsNineParts)
{
    Sprite sprite = AtlasSprite();
    sprite.pixelsPerUnit = 7.3f;
    sprite.border = {4, 4, 4, 4};
    const struct {
        Vector2 position;
        Vector2 size;
        Vector2 scale;
    } panels[] = {
        {{-5.3f, 1.9f}, {7.3f, 3.1f}, {1.0f, 1.0f}},
        {{5.17f, -1.63f}, {4.9f, 2.2f}, {0.77f, 1.31f}},
        {{0.41f, -3.0f}, {2.0f, 1.4f}, {1.0f, 1.0f}}, // borders shrink to fit
    };
    for (const auto& p : panels) {
        Begin();
        engine::SpriteDraw draw;
        draw.position = p.position;
        draw.scale = p.scale;
        renderer.DrawSlicedSprite(sprite, p.size, draw);
        renderer.EndFrame();
        const Vector2 half{p.size.x * p.scale.x * 0.5f, p.size.y * p.scale.y * 0.5f};
        EXPECT_EQ(Uncovered(canvas.Read(), ScreenArea(renderer, p.position - half, p.position + half)), "")
            << "panel at (" << p.position.x << ", " << p.position.y << ")";
    }
}

TEST_P(RenderSeamsTest, RowOfSpritesLeavesNoGapBetweenNeighbours)
{
    // Separate sprites, each 0.9 units wide, placed 0.9 units apart.
    Sprite sprite = AtlasSprite();
    sprite.pixelsPerUnit = 12.0f / 0.9f;
    Begin();
    for (int k = -12; k <= 12; ++k) {
        engine::SpriteDraw draw;
        draw.position = {0.9f * static_cast<float>(k), 0.3f};
        renderer.DrawSprite(sprite, draw);
    }
    renderer.EndFrame();
    EXPECT_EQ(Uncovered(canvas.Read(), ScreenArea(renderer, {-0.9f * 12.5f, -0.15f}, {0.9f * 12.5f, 0.75f})), "");
}

TEST_P(RenderSeamsTest, SlicedImageLeavesNoGapBetweenItsNineParts)
{
    Sprite sprite = AtlasSprite();
    sprite.border = {4, 3, 5, 4};
    // The rectangle and the on-screen border widths both fractional, scaled
    // from the sprite's borders by a canvas scale.
    const float scale = 1.0f + GetParam().halfHeight / 7.0f;
    const Rect rect{10.3f + GetParam().centre.x * 10.0f, 7.6f + GetParam().centre.y * 10.0f, 141.7f, 63.35f};
    Begin();
    engine::ImageDraw draw;
    draw.rect = rect;
    renderer.DrawSlicedImage(sprite, draw, {4 * scale, 3 * scale, 5 * scale, 4 * scale});
    renderer.EndFrame();
    EXPECT_EQ(Uncovered(canvas.Read(), rect), "");
}

TEST_P(RenderSeamsTest, RepeatedRawImageLeavesNoGapBetweenItsRepeats)
{
    const engine::Texture tile = PaddedTexture(canvas.Renderer(), 7, 5, {0, 0, 7, 5});
    const Rect rect{3.3f + GetParam().centre.x * 10.0f, 4.45f, 217.9f, 101.7f};
    Begin();
    renderer.DrawRawImage(tile, rect, {0.13f, 0.2f, GetParam().halfHeight * 1.7f, GetParam().halfHeight * 0.9f});
    renderer.EndFrame();
    EXPECT_EQ(Uncovered(canvas.Read(), rect), "");
}

INSTANTIATE_TEST_SUITE_P(Views, RenderSeamsTest, testing::ValuesIn(VIEWS),
                         [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });
