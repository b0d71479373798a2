// What Renderer2D leaves out of a frame because it would draw nothing:
// triangles whose three vertices are transparent under blending that then
// keeps the output, whole meshes of such vertices, and items wholly outside
// the output. Leaving them out must never change a pixel.
#include "engine/render/Renderer2D.h"

#include "engine/render/Mesh.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

using engine::Color;
using engine::Renderer2D;
using rs::test::Rgba;
using rs::test::SoftwareCanvas;

namespace {

constexpr int SIZE = 64;
const Rgba BACKGROUND{10, 20, 30, 255};

// One output pixel per world unit, the world origin at the output's centre.
engine::OrthoView PixelView()
{
    return {{0.0f, 0.0f}, SIZE / 2.0f, SIZE, SIZE};
}

void ClearCanvas(SDL_Renderer* sdl)
{
    SDL_SetRenderDrawColor(sdl, BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], BACKGROUND[3]);
    SDL_RenderClear(sdl);
}

bool SamePixels(const engine::Image& a, const engine::Image& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.At(0, 0), b.At(0, 0), static_cast<std::size_t>(a.Width() * a.Height() * 4)) == 0;
}

bool AllBackground(const engine::Image& image)
{
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (Rgba{p[0], p[1], p[2], p[3]} != BACKGROUND) {
                return false;
            }
        }
    }
    return true;
}

// Eight triangles, one for each way of making its three vertices opaque or
// transparent (bit k of the triangle's number: vertex k opaque), each in its
// own 16 x 32 cell. No two make a rectangle, so nothing is re-split.
engine::Mesh EveryAlphaPattern()
{
    engine::Mesh mesh;
    for (int pattern = 0; pattern < 8; ++pattern) {
        const float left = static_cast<float>((pattern % 4) * 16 - SIZE / 2);
        const float top = static_cast<float>(SIZE / 2 - (pattern / 4) * 32);
        const engine::Vector3 corners[3] = {{left + 1, top - 1, 0}, {left + 15, top - 4, 0}, {left + 3, top - 30, 0}};
        for (int k = 0; k < 3; ++k) {
            mesh.vertices.push_back(corners[k]);
            mesh.colors.push_back(Color::White().WithAlpha((pattern >> k) & 1 ? 1.0f : 0.0f));
            mesh.uv[0].push_back({0.5f, 0.5f});
            mesh.triangles.push_back(static_cast<int>(mesh.vertices.size()) - 1);
        }
    }
    mesh.wrapTexture = false;
    return mesh;
}

struct BlendCase {
    const char* name;
    // nullopt: untextured (the renderer's blending); else the texture's mode.
    std::optional<SDL_BlendMode> textureMode;
    // Whether a triangle whose vertices are all transparent leaves the output alone.
    bool transparentIsInvisible;
};

class TransparentSkipTest : public testing::TestWithParam<BlendCase> {
protected:
    SoftwareCanvas canvas{SIZE, SIZE};
    Renderer2D renderer{canvas.Renderer()};
    engine::Texture white = rs::test::SolidTexture(canvas.Renderer(), {200, 220, 240, 255});

    const engine::Texture* TextureOfCase()
    {
        if (!GetParam().textureMode) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(white.Get(), *GetParam().textureMode);
        return &white;
    }

    engine::Image ThroughRenderer2D(const engine::Mesh& mesh, Color tint)
    {
        ClearCanvas(canvas.Renderer());
        engine::MeshDraw draw;
        draw.tint = tint;
        draw.texture = TextureOfCase();
        renderer.BeginFrame(PixelView());
        renderer.DrawMesh(mesh, draw);
        renderer.EndFrame();
        return canvas.Read();
    }

    // The same triangles handed to SDL as they are, none left out.
    engine::Image Directly(const engine::Mesh& mesh, Color tint)
    {
        ClearCanvas(canvas.Renderer());
        const engine::ViewTransform view(PixelView());
        std::vector<SDL_Vertex> vertices;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const engine::Vector2 p = view.WorldToScreen(mesh.vertices[i].XY());
            const Color c = mesh.colors[i] * tint;
            vertices.push_back({{p.x, p.y},
                                {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)},
                                {mesh.uv[0][i].x, mesh.uv[0][i].y}});
        }
        const engine::Texture* texture = TextureOfCase();
        SDL_SetRenderDrawBlendMode(canvas.Renderer(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(canvas.Renderer(), texture != nullptr ? texture->Get() : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), mesh.triangles.data(),
                           static_cast<int>(mesh.triangles.size()));
        return canvas.Read();
    }
};

TEST_P(TransparentSkipTest, EveryTriangleWithAVisibleVertexIsDrawnAsSdlDrawsIt)
{
    const engine::Mesh mesh = EveryAlphaPattern();
    const engine::Image expected = Directly(mesh, Color::White());
    ASSERT_FALSE(AllBackground(expected));
    EXPECT_TRUE(SamePixels(ThroughRenderer2D(mesh, Color::White()), expected));
}

TEST_P(TransparentSkipTest, AMeshTintedFullyTransparentIsLeftOutOnlyWhereItIsInvisible)
{
    const engine::Mesh mesh = EveryAlphaPattern();
    const Color clearTint = Color::White().WithAlpha(0.0f);
    const engine::Image expected = Directly(mesh, clearTint);
    EXPECT_EQ(AllBackground(expected), GetParam().transparentIsInvisible);
    EXPECT_TRUE(SamePixels(ThroughRenderer2D(mesh, clearTint), expected));
}

INSTANTIATE_TEST_SUITE_P(Blending, TransparentSkipTest,
                         testing::Values(BlendCase{"Untextured", std::nullopt, true},
                                         BlendCase{"Blend", SDL_BLENDMODE_BLEND, true},
                                         BlendCase{"Add", SDL_BLENDMODE_ADD, true},
                                         BlendCase{"None", SDL_BLENDMODE_NONE, false},
                                         BlendCase{"Modulate", SDL_BLENDMODE_MOD, false}),
                         [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

struct CullCase {
    const char* name;
    // The top-left corner of a 4 x 4 pixel square, in output pixels.
    int x;
    int y;
    bool kept;
    // A pixel it must cover when kept.
    int coveredX;
    int coveredY;
};

class CullingTest : public testing::TestWithParam<CullCase> {};

TEST_P(CullingTest, ItemsOverlappingTheOutputStayAndOnlyThoseWhollyOutsideGo)
{
    const CullCase& c = GetParam();
    SoftwareCanvas canvas{SIZE, SIZE};
    Renderer2D renderer{canvas.Renderer()};
    const engine::Texture red = rs::test::SolidTexture(canvas.Renderer(), {255, 0, 0, 255});
    engine::Sprite sprite;
    sprite.texture = &red;
    sprite.rect = {0, 0, 4, 4};
    sprite.pixelsPerUnit = 4.0f;
    sprite.pivot = {0.0f, 1.0f};
    engine::SpriteDraw draw;
    draw.scale = {4.0f, 4.0f};
    const engine::ViewTransform view(PixelView());
    draw.position = view.ScreenToWorld({static_cast<float>(c.x), static_cast<float>(c.y)});
    ClearCanvas(canvas.Renderer());
    renderer.BeginFrame(PixelView());
    renderer.DrawSprite(sprite, draw);
    renderer.EndFrame();
    EXPECT_EQ(renderer.ItemsLastFrame(), c.kept ? 1 : 0);
    if (c.kept) {
        EXPECT_EQ(canvas.Pixel(c.coveredX, c.coveredY), (Rgba{255, 0, 0, 255}));
    } else {
        EXPECT_TRUE(AllBackground(canvas.Read()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CullingTest,
    testing::Values(CullCase{"Inside", 30, 30, true, 31, 31}, CullCase{"OverLeftEdge", -3, 30, true, 0, 31},
                    CullCase{"OverRightEdge", 63, 30, true, 63, 31}, CullCase{"OverTopEdge", 30, -3, true, 31, 0},
                    CullCase{"OverBottomEdge", 30, 63, true, 31, 63}, CullCase{"OverACorner", -3, -3, true, 0, 0},
                    CullCase{"PastLeftEdge", -5, 30, false, 0, 0}, CullCase{"PastRightEdge", 65, 30, false, 0, 0},
                    CullCase{"PastTopEdge", 30, -5, false, 0, 0}, CullCase{"PastBottomEdge", 30, 65, false, 0, 0}),
    [](const testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

} // namespace
