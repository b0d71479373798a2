/*
 * Drives Renderer2D through real frames on a software canvas and compares single output pixels
 * with exact colours. A frame opens with a view, is cleared, collects draws in any order and is
 * sorted and drawn by the time EndFrame returns, so pixels and counters are read only after it.
 * Expected coordinates follow from the default view: world (x, y) lands at pixel (50 + 10x, 50 −
 * 10y), with y growing upwards in the world and downwards in the output. Probes sit inside or
 * outside a shape's edges, not on them, so that edge rounding doesn't decide a result. Two tests
 * cover input that must throw instead.
 */
#include "engine/render/Renderer2D.h"

#include "engine/core/Errors.h"
#include "engine/render/Mesh.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color;
using engine::Renderer2D;
using engine::SortKey;
using engine::Sprite;
using engine::SpriteDraw;
using engine::Vector2;
using rs::test::Rgba;
using rs::test::SoftwareCanvas;

namespace {

// Differs from every colour the tests draw, so a pixel equal to it was left uncovered.
const Rgba BACKGROUND{10, 20, 30, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

// 100×100 pixels showing world −5..5 on both axes: 10 pixels per unit.
engine::OrthoView View(int w = 100, int h = 100)
{
    // The 5 is half the visible height, so the scale is h / (2 × 5) pixels per unit: 10 for a
    // height of 100, 4 for a height of 40. The width only changes how much is seen sideways.
    return {{0.0f, 0.0f}, 5.0f, w, h};
}

// The sprite holds a pointer to the texture, so the texture must outlive it and any frame that
// draws it. Its size in world units is the texture's size divided by pixelsPerUnit; the pivot
// keeps its default.
Sprite WholeSprite(const engine::Texture& texture, float pixelsPerUnit)
{
    Sprite sprite;
    sprite.texture = &texture;
    sprite.rect = {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// The comparisons are exact, so a byte must survive the trip to a float and back: 10 becomes 10 /
// 255 and has to come out of the renderer as 10 again.
Color ToColor(Rgba c)
{
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

// Member order matters: the renderer and the texture are built from the canvas's SDL renderer, so
// the canvas is declared first and, members being destroyed in reverse, goes last.
class Renderer2DTest : public testing::Test {
protected:
    SoftwareCanvas canvas{100, 100};
    Renderer2D renderer{canvas.Renderer()};
    engine::Texture white = rs::test::SolidTexture(canvas.Renderer(), {255, 255, 255, 255});

    // Clearing comes after BeginFrame and wipes what an earlier frame left, which lets a test draw
    // several frames on one canvas. The caller must end the frame itself.
    void Begin(engine::OrthoView view = View())
    {
        renderer.BeginFrame(view);
        renderer.Clear(ToColor(BACKGROUND));
    }
};

} // namespace

TEST_F(Renderer2DTest, TintedSpriteCoversItsRectangleAndLeavesTheBackground)
{
    Begin();
    // 4 pixels at 2 per unit: 2×2 units, 20×20 output pixels round the centre.
    const Sprite sprite = WholeSprite(white, 2.0f);
    SpriteDraw draw;
    draw.color = ToColor(GREEN);
    renderer.DrawSprite(sprite, draw);
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(50, 50), GREEN);
    // The square spans 40..60 on both axes. 41 and 58 lie just inside it, 37 and 62 just outside,
    // so a wrong scale or an off-centre pivot shows up.
    EXPECT_EQ(canvas.Pixel(41, 41), GREEN);
    EXPECT_EQ(canvas.Pixel(58, 58), GREEN);
    EXPECT_EQ(canvas.Pixel(37, 50), BACKGROUND);
    EXPECT_EQ(canvas.Pixel(50, 62), BACKGROUND);
    EXPECT_EQ(canvas.Pixel(5, 5), BACKGROUND);
}

TEST_F(Renderer2DTest, SpriteTexelsKeepTheirOrientationAndFlipMirrorsThem)
{
    // 2×2 texture: top row red, green; bottom row blue, white.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const engine::Texture quad = engine::Texture::FromPixels(canvas.Renderer(), 2, 2, pixels);
    const Sprite sprite = WholeSprite(quad, 0.5f); // 4×4 units: pixels 30..69
    // Each texel covers 20 × 20 output pixels, so 40 and 60 are the texel centres. Flipping swaps
    // the columns and leaves the rows: red moves from x 40 to x 60 but stays at y 40.
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        Begin();
        SpriteDraw draw;
        draw.flipX = flip;
        renderer.DrawSprite(sprite, draw);
        renderer.EndFrame();
        EXPECT_EQ(canvas.Pixel(flip ? 60 : 40, 40), RED);
        EXPECT_EQ(canvas.Pixel(flip ? 40 : 60, 40), GREEN);
        EXPECT_EQ(canvas.Pixel(flip ? 60 : 40, 60), BLUE);
    }
}

TEST_F(Renderer2DTest, PivotAndRotationPlaceTheSprite)
{
    Begin();
    // A 2×1 unit bar with its pivot on its left end, turned 90° counter-clockwise
    // about that end at the world origin: it points up, x 49..51, y 30..50.
    const engine::Texture bar = rs::test::SolidTexture(canvas.Renderer(), {255, 255, 255, 255}, 2);
    Sprite sprite = WholeSprite(bar, 1.0f);
    sprite.rect = {0, 0, 2, 1};
    sprite.pivot = {0.0f, 0.5f};
    SpriteDraw draw;
    draw.rotation = 90.0f;
    // The scale acts on the bar's own axes before the turn: 1 unit high × 0.2 × 10 makes it 2
    // pixels thick. Applied after the turn it would shorten the bar to 4 pixels instead, and the
    // probe at y 35 would miss it.
    draw.scale = {1.0f, 0.2f};
    draw.color = ToColor(RED);
    renderer.DrawSprite(sprite, draw);
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(50, 35), RED);
    EXPECT_EQ(canvas.Pixel(50, 48), RED);
    // A clockwise turn would cover (50, 55), and no turn at all would cover (60, 50).
    EXPECT_EQ(canvas.Pixel(50, 55), BACKGROUND);
    EXPECT_EQ(canvas.Pixel(60, 50), BACKGROUND);
}

// The keys belong to the red sprite, submitted first, and the blue one, submitted second. Their
// values are layer, order in layer and depth.
struct OrderCase {
    const char* name;
    SortKey first;
    SortKey second;
    bool secondOnTop;
};

// Renderer2DTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DrawOrderTest : public Renderer2DTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderTest, OverlapShowsTheLaterItemInSortOrder)
{
    const OrderCase& c = GetParam();
    Begin();
    const Sprite sprite = WholeSprite(white, 2.0f);
    SpriteDraw red;
    red.color = ToColor(RED);
    SpriteDraw blue;
    blue.color = ToColor(BLUE);
    // Half a unit is 5 pixels: red covers x 40..60 and blue 45..65. Pixel 52 is in the overlap and
    // shows which was drawn last, while 42 and 62 belong to one sprite each and prove that both
    // were drawn.
    blue.position = {0.5f, 0.0f};
    renderer.DrawSprite(sprite, red, c.first);
    renderer.DrawSprite(sprite, blue, c.second);
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(52, 50), c.secondOnTop ? BLUE : RED);
    EXPECT_EQ(canvas.Pixel(42, 50), RED);
    EXPECT_EQ(canvas.Pixel(62, 50), BLUE);
}

// Layer is compared first, then order in layer, then depth with the larger one drawn first; equal
// keys keep submission order. For example {1, 0, 0} against {0, 5, 0}: layer 0 is drawn first
// despite its order of 5, so the red sprite in layer 1 ends up on top.
INSTANTIATE_TEST_SUITE_P(Keys, DrawOrderTest,
                         testing::Values(OrderCase{"SameKeyKeepsSubmissionOrder", {0, 0, 0}, {0, 0, 0}, true},
                                         OrderCase{"LowerLayerFirstEvenIfSubmittedLater", {1, 0, 0}, {0, 5, 0}, false},
                                         OrderCase{"HigherLayerOnTop", {0, 9, 0}, {1, -3, 0}, true},
                                         OrderCase{"OrderInLayerWithinALayer", {2, 3, 0}, {2, 1, 0}, false},
                                         OrderCase{"FartherDepthDrawnFirst", {0, 0, 1.0f}, {0, 0, 5.0f}, false},
                                         OrderCase{"NearerDepthOnTop", {0, 0, 5.0f}, {0, 0, 1.0f}, true},
                                         OrderCase{"OrderBeatsDepth", {0, 1, -9.0f}, {0, 0, 9.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Renderer2DTest, ScreenItemsDrawOverWorldItemsWhateverTheirLayers)
{
    Begin();
    const Sprite sprite = WholeSprite(white, 2.0f);
    engine::ImageDraw image;
    image.rect = {45, 45, 10, 10};
    image.color = ToColor(BLUE);
    // Submitted first and with a far lower layer than the sprite, the image would be hidden if
    // both shared one sort order. A null sprite gives a plain rectangle in the image's colour.
    renderer.DrawImage(nullptr, image, {-100, 0, 0});
    SpriteDraw red;
    red.color = ToColor(RED);
    renderer.DrawSprite(sprite, red, {100, 100, 0});
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(50, 50), BLUE);
    EXPECT_EQ(canvas.Pixel(42, 42), RED);
}

TEST_F(Renderer2DTest, WorldPointLandsOnTheSamePixelFractionAtTwoOutputSizes)
{
    // The point lies (2.5, −2.5) units from the view's centre. At 100×100 that is 25 pixels,
    // landing on (75, 75); at 80×40 the scale is 4, so it is 10 pixels, landing on (50, 30).
    for (const auto& [w, h] : {std::pair{100, 100}, std::pair{80, 40}}) {
        SCOPED_TRACE(w);
        SoftwareCanvas sized(w, h);
        Renderer2D r(sized.Renderer());
        // An SDL texture works only with the renderer that created it, so the fixture's white
        // texture can't be used on this canvas.
        const engine::Texture tex = rs::test::SolidTexture(sized.Renderer(), {255, 255, 255, 255});
        r.BeginFrame({{1.0f, 1.0f}, 5.0f, w, h});
        r.Clear(ToColor(BACKGROUND));
        SpriteDraw draw;
        draw.position = {3.5f, -1.5f};
        draw.color = ToColor(GREEN);
        r.DrawSprite(WholeSprite(tex, 8.0f), draw); // half a unit square
        r.EndFrame();
        const engine::ViewTransform view({{1.0f, 1.0f}, 5.0f, w, h});
        const Vector2 at = view.WorldToScreen({3.5f, -1.5f});
        EXPECT_EQ(sized.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)), GREEN);
        // One whole unit to the right is well past the sprite, which reaches only a quarter of a
        // unit from its centre.
        EXPECT_EQ(sized.Pixel(static_cast<int>(at.x) + static_cast<int>(view.PixelsPerUnit()), static_cast<int>(at.y)),
                  BACKGROUND);
    }
}

TEST_F(Renderer2DTest, MeshShowsItsVertexColoursWhereItsTrianglesAre)
{
    engine::Mesh mesh;
    // A unit square from (1, 1) to (3, 3), left half red, right half green.
    mesh.vertices = {{1, 1, 0}, {2, 1, 0}, {2, 3, 0}, {1, 3, 0}, {3, 1, 0}, {3, 3, 0}};
    mesh.colors = {ToColor(RED), ToColor(RED), ToColor(RED), ToColor(RED), ToColor(GREEN), ToColor(GREEN)};
    // These cover x 60..70, y 20..40 in pixels. Vertices 4 and 5 are used by no triangle, so their
    // green must not appear.
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    // One entry per vertex in a further coordinate set; the last check shows that drawing leaves
    // it unchanged.
    mesh.uv[2] = std::vector<Vector2>(6, Vector2{0.25f, 0.75f});
    Begin();
    renderer.DrawMesh(mesh, {});
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(65, 25), RED);        // world (1.5, 2.5)
    EXPECT_EQ(canvas.Pixel(75, 25), BACKGROUND); // right half has no triangles
    EXPECT_EQ(canvas.Pixel(45, 25), BACKGROUND);
    EXPECT_EQ(mesh.uv[2][0], (Vector2{0.25f, 0.75f}));
}

TEST_F(Renderer2DTest, TexturedMeshTilesCoordinatesBeyondOne)
{
    // Texture: left texel red, right texel blue; the mesh spans u 0..2 over
    // world x −2..2 in four triangles pairs, so colours alternate every unit.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const engine::Texture strip = engine::Texture::FromPixels(canvas.Renderer(), 2, 1, pixels);
    engine::Mesh mesh;
    mesh.texture = &strip;
    // Each step moves one unit in x and half a repeat in u, so every unit shows exactly one texel.
    // Pixel 52 has u 1.1, which must wrap to 0.1 and give red.
    for (int i = 0; i <= 4; ++i) {
        mesh.vertices.push_back({-2.0f + i, -0.5f, 0});
        mesh.vertices.push_back({-2.0f + i, 0.5f, 0});
        mesh.uv[0].push_back({i * 0.5f, 0.0f});
        mesh.uv[0].push_back({i * 0.5f, 1.0f});
    }
    for (int i = 0; i < 4; ++i) {
        // Even vertices are the bottom of a column and odd ones the top, so a, a + 2, a + 3 and a,
        // a + 3, a + 1 fill the cell between two columns.
        const int a = i * 2;
        mesh.triangles.insert(mesh.triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    Begin();
    renderer.DrawMesh(mesh, {});
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(32, 50), RED);
    EXPECT_EQ(canvas.Pixel(47, 50), BLUE);
    EXPECT_EQ(canvas.Pixel(52, 50), RED);
    EXPECT_EQ(canvas.Pixel(67, 50), BLUE);
}

TEST_F(Renderer2DTest, MalformedMeshFailsWithANamedFault)
{
    engine::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // With three vertices the valid indices are 0..2, so 3 is the first one out of range. The
    // error must come from DrawMesh itself, not from EndFrame, and its message must name the
    // index.
    mesh.triangles = {0, 1, 3};
    Begin();
    try {
        renderer.DrawMesh(mesh, {});
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        EXPECT_NE(std::string(e.what()).find("triangle index 3"), std::string::npos) << e.what();
    }
    // The frame can still be ended after a refused mesh.
    renderer.EndFrame();
}

TEST_F(Renderer2DTest, LineStripIsAsWideAsAskedAndRepeatsItsTexture)
{
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const engine::Texture strip = engine::Texture::FromPixels(canvas.Renderer(), 2, 1, pixels);
    const std::vector<Vector2> points{{-4, 2}, {0, 2}, {4, 2}, {4, -2}};
    Begin();
    engine::LineStyle plain;
    plain.width = 1.0f;
    plain.color = ToColor(GREEN);
    renderer.DrawLineStrip(points, plain);
    engine::LineStyle textured;
    textured.width = 1.0f;
    textured.texture = &strip;
    // Measured in world units along the line from its first point. The line starts at pixel 10 and
    // a repeat is 20 pixels, so u is (x − 10) / 20: pixel 85 gives 3.75, the blue half of the
    // fourth repeat.
    textured.textureRepeatLength = 2.0f; // red for one unit, blue for the next
    const std::vector<Vector2> lower{{-4, -3}, {4, -3}};
    renderer.DrawLineStrip(lower, textured);
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(20, 30), GREEN);      // (−3, 2)
    EXPECT_EQ(canvas.Pixel(20, 26), GREEN);      // within half a unit
    EXPECT_EQ(canvas.Pixel(20, 22), BACKGROUND); // beyond it
    EXPECT_EQ(canvas.Pixel(90, 50), GREEN);      // the vertical segment (4, 0)
    EXPECT_EQ(canvas.Pixel(15, 80), RED);        // u 0.25
    EXPECT_EQ(canvas.Pixel(25, 80), BLUE);       // u 0.75
    EXPECT_EQ(canvas.Pixel(35, 80), RED);        // u 1.25: the second repeat
    EXPECT_EQ(canvas.Pixel(85, 80), BLUE);
}

TEST_F(Renderer2DTest, ScreenLineStripIsPlacedInOutputPixelsOverTheWorld)
{
    // A world line across the whole output, then a screen line across it: the
    // screen line is drawn over the world and placed in pixels, not units.
    const std::vector<Vector2> world{{-5, 0}, {5, 0}};
    // Output pixels, with y growing downwards. Taken as world units, x 50 would land at pixel 550,
    // far outside the canvas.
    const std::vector<Vector2> screen{{50, 10}, {50, 90}, {90, 90}};
    Begin();
    engine::LineStyle red;
    red.width = 3.0f; // world units: rows 35..65
    red.color = ToColor(RED);
    engine::LineStyle green;
    green.width = 4.0f; // output pixels
    green.color = ToColor(GREEN);
    renderer.DrawScreenLineStrip(screen, green);
    renderer.DrawLineStrip(world, red);
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(50, 50), GREEN); // over the world line although submitted first
    EXPECT_EQ(canvas.Pixel(20, 50), RED);
    // Rows 20, 85 and 89 lie outside the red band, so a miss there shows the background.
    EXPECT_EQ(canvas.Pixel(51, 20), GREEN);      // within 2 px of x = 50
    EXPECT_EQ(canvas.Pixel(54, 20), BACKGROUND); // beyond them
    EXPECT_EQ(canvas.Pixel(80, 89), GREEN);      // the second segment along y = 90
    EXPECT_EQ(canvas.Pixel(80, 85), BACKGROUND);
}

TEST_F(Renderer2DTest, SlicedSpriteKeepsItsBorderAtNativeSize)
{
    // 6×6 texture: a 1-pixel red frame round a green middle.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool edge = x == 0 || y == 0 || x == 5 || y == 5;
            const Rgba c = edge ? RED : GREEN;
            pixels.insert(pixels.end(), c.begin(), c.end());
        }
    }
    const engine::Texture framed = engine::Texture::FromPixels(canvas.Renderer(), 6, 6, pixels.data());
    Sprite sprite = WholeSprite(framed, 2.0f); // border 1 px = half a unit = 5 output pixels
    sprite.border = {1, 1, 1, 1};
    Begin();
    renderer.DrawSlicedSprite(sprite, {8.0f, 4.0f}, {}); // x 10..90, y 30..70
    renderer.EndFrame();
    // The border is 5 pixels wide, so x 10..15 is red and 17 is green. Plain stretching would make
    // each of the 6 texels about 13 pixels wide, and 17 would still be red.
    EXPECT_EQ(canvas.Pixel(12, 50), RED);
    EXPECT_EQ(canvas.Pixel(17, 50), GREEN);
    EXPECT_EQ(canvas.Pixel(50, 32), RED);
    EXPECT_EQ(canvas.Pixel(50, 37), GREEN);
    EXPECT_EQ(canvas.Pixel(87, 67), RED);
    EXPECT_EQ(canvas.Pixel(8, 50), BACKGROUND);
}

// The points are output pixels that must show the image's colour or the untouched background after
// the fill.
struct FillCase {
    const char* name;
    engine::EFillMethod method;
    float amount;
    int origin;
    std::vector<std::pair<int, int>> filled;
    std::vector<std::pair<int, int>> empty;
};

class ImageFillTest : public Renderer2DTest, public testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillShowsOnlyTheFilledPart)
{
    const FillCase& c = GetParam();
    Begin();
    engine::ImageDraw image;
    // Spans 20..80 with its centre at (50, 50), so 35 and 65 fall in the middle of the four
    // quadrants that the radial cases probe.
    image.rect = {20, 20, 60, 60};
    image.color = ToColor(GREEN);
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    const Sprite sprite = WholeSprite(white, 1.0f);
    renderer.DrawImage(&sprite, image);
    renderer.EndFrame();
    for (const auto& [x, y] : c.filled) {
        EXPECT_EQ(canvas.Pixel(x, y), GREEN) << x << "," << y;
    }
    for (const auto& [x, y] : c.empty) {
        EXPECT_EQ(canvas.Pixel(x, y), BACKGROUND) << x << "," << y;
    }
}

// The origin's meaning depends on the method: 0 is left and 1 right for Horizontal, 0 is bottom
// for Vertical, and 0 is bottom and 2 top for Radial360, which runs clockwise. A quarter from the
// right is 60 × 0.25 = 15 pixels, x 65..80, so 75 is filled and 60 is not. Method None ignores the
// amount: 0.1 still shows the whole image.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    testing::Values(
        FillCase{"Whole", engine::EFillMethod::None, 0.1f, 0, {{25, 25}, {75, 75}}, {{15, 50}}},
        FillCase{
            "HorizontalFromLeft", engine::EFillMethod::Horizontal, 0.5f, 0, {{25, 50}, {45, 50}}, {{55, 50}, {75, 50}}},
        FillCase{"HorizontalFromRight", engine::EFillMethod::Horizontal, 0.25f, 1, {{75, 50}}, {{60, 50}, {25, 50}}},
        FillCase{"VerticalFromBottom", engine::EFillMethod::Vertical, 0.5f, 0, {{50, 75}}, {{50, 25}}},
        FillCase{"RadialQuarterClockwiseFromTop",
                 engine::EFillMethod::Radial360,
                 0.25f,
                 2,
                 {{65, 35}},
                 {{35, 35}, {35, 65}, {65, 65}}},
        FillCase{"RadialThreeQuartersFromBottom",
                 engine::EFillMethod::Radial360,
                 0.75f,
                 0,
                 {{35, 65}, {35, 35}, {65, 35}},
                 {{65, 65}}},
        FillCase{"Empty", engine::EFillMethod::Radial360, 0.0f, 0, {}, {{50, 50}, {30, 30}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Renderer2DTest, PreserveAspectFitsTheSpriteInsideTheRectangle)
{
    const engine::Texture wide = rs::test::SolidTexture(canvas.Renderer(), {255, 255, 255, 255}, 2);
    Sprite sprite = WholeSprite(wide, 1.0f);
    sprite.rect = {0, 0, 2, 1};
    Begin();
    engine::ImageDraw image;
    image.rect = {20, 20, 60, 60}; // a 2:1 sprite shows 60×30 at y 35..65
    image.color = ToColor(BLUE);
    image.preserveAspect = true;
    renderer.DrawImage(&sprite, image);
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(50, 40), BLUE);
    // Rows 30 and 70 are inside the requested rectangle but outside the fitted one, so a stretched
    // sprite would colour them.
    EXPECT_EQ(canvas.Pixel(50, 30), BACKGROUND);
    EXPECT_EQ(canvas.Pixel(50, 70), BACKGROUND);
}

TEST_F(Renderer2DTest, RawImageScrolledTextureRectangleWraps)
{
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const engine::Texture strip = engine::Texture::FromPixels(canvas.Renderer(), 2, 1, pixels);
    Begin();
    // u from 0.5 to 1.5: blue, then red again from the next repeat.
    renderer.DrawRawImage(strip, {0, 0, 100, 100}, {0.5f, 0.0f, 1.0f, 1.0f});
    renderer.EndFrame();
    // Here u is about 0.5 + 0.2 = 0.7, the blue texel; at x 80 it is about 1.3, which wraps to 0.3
    // and gives red.
    EXPECT_EQ(canvas.Pixel(20, 50), BLUE);
    EXPECT_EQ(canvas.Pixel(80, 50), RED);
}

TEST_F(Renderer2DTest, NeighboursSharingATextureGoOutInOneDrawCall)
{
    // Same colour as white but a separate texture object, so a draw call can't be shared between
    // them.
    const engine::Texture other = rs::test::SolidTexture(canvas.Renderer(), {255, 255, 255, 255});
    const Sprite a = WholeSprite(white, 2.0f);
    const Sprite b = WholeSprite(other, 2.0f);
    Begin();
    for (int i = 0; i < 5; ++i) {
        // The sort keys all differ, yet the items share a call: what counts is the same texture on
        // neighbours after sorting.
        renderer.DrawSprite(a, {}, {0, i, 0});
    }
    renderer.EndFrame();
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 1);
    EXPECT_EQ(renderer.ItemsLastFrame(), 5);

    Begin();
    // Sorted: a(0), b(1), a(2): the textures alternate, three calls.
    renderer.DrawSprite(a, {}, {0, 2, 0});
    // In submission order the two a sprites are neighbours and would need only two calls; sorting
    // puts b between them. The count also starts afresh with each frame.
    renderer.DrawSprite(a, {}, {0, 0, 0});
    renderer.DrawSprite(b, {}, {0, 1, 0});
    renderer.EndFrame();
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 3);
}

TEST_F(Renderer2DTest, ViewWithoutHeightIsRefused)
{
    // The first view has a zero half-height, the second a zero output width. Both are refused when
    // the frame begins, so no EndFrame follows.
    EXPECT_THROW(renderer.BeginFrame({{0, 0}, 0.0f, 100, 100}), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(renderer.BeginFrame({{0, 0}, 5.0f, 0, 100}), engine::ArgumentOutOfRangeError);
}

TEST_F(Renderer2DTest, TexturedMeshQuadShowsEveryTexelWhicheverDiagonalSplitsIt)
{
    // 2×2 texture: top row red, green; bottom row blue, white.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const engine::Texture quad = engine::Texture::FromPixels(canvas.Renderer(), 2, 2, pixels);
    // The first split shares the edge from top-left to bottom-right, the second the one from
    // top-right to bottom-left.
    const std::vector<std::vector<int>> splits{{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}};
    for (const auto& triangles : splits) {
        // The third index, 2 or 3, tells the two splits apart in a failure message.
        SCOPED_TRACE(triangles[2]);
        engine::Mesh mesh;
        mesh.texture = &quad;
        mesh.wrapTexture = false;
        // Corners top-left, top-right, bottom-right, bottom-left of world −2..2.
        mesh.vertices = {{-2, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}};
        mesh.uv[0] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh.triangles = triangles;
        Begin();
        renderer.DrawMesh(mesh, {});
        renderer.EndFrame();
        // The probes are the texel centres. For either split two of them lie on the shared
        // diagonal and the other two inside a triangle, so a seam or a skewed texture along the
        // diagonal would show.
        EXPECT_EQ(canvas.Pixel(40, 40), RED);
        EXPECT_EQ(canvas.Pixel(60, 40), GREEN);
        EXPECT_EQ(canvas.Pixel(40, 60), BLUE);
        EXPECT_EQ(canvas.Pixel(60, 60), (Rgba{255, 255, 255, 255}));
    }
}
