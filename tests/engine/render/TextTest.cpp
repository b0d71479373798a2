/*
 * Checks text from measuring to pixels: font sizes, where drawn text lands for an alignment,
 * outlines, and how rendered texts are cached. The fixture draws on a 200×100 canvas through
 * Renderer2D, and the pixel tests read that canvas back and look at a bounding box or count
 * colours. The cache tests count created textures instead, since a hit and a miss would look the
 * same on screen.
 */
#include "engine/render/Font.h"

#include "engine/core/Errors.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

namespace {

// Bounding box of pixels brighter than the black background.
struct Lit {
    // The minima start huge and the maxima at −1, so the first lit pixel sets all four. With no
    // lit pixel they keep these values, and count tells whether the box means anything.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};

Lit LitPixels(const engine::Image& image)
{
    Lit lit;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            // One channel above 64 is enough, which leaves out the faintest edge pixels of
            // smoothed glyphs.
            if (p[0] > 64 || p[1] > 64 || p[2] > 64) {
                lit.minX = std::min(lit.minX, x);
                lit.maxX = std::max(lit.maxX, x);
                lit.minY = std::min(lit.minY, y);
                lit.maxY = std::max(lit.maxY, y);
                ++lit.count;
            }
        }
    }
    return lit;
}

class TextTest : public testing::Test {
protected:
    // Declared before the renderer that is built on it, so it is destroyed after it.
    rs::test::SoftwareCanvas canvas{200, 100};
    engine::Renderer2D renderer{canvas.Renderer()};
    engine::Font font = engine::Font::OpenDefault(20);

    void Frame(const std::string& text, engine::Vector2 at, engine::TextStyle style)
    {
        renderer.BeginFrame({{0, 0}, 5.0f, 200, 100});
        renderer.Clear(engine::Color::Black());
        renderer.DrawText(text, font, at, style);
        renderer.EndFrame();
    }
};

} // namespace

TEST_F(TextTest, MeasuresPlausibly)
{
    const engine::Vector2Int one = font.Measure("W");
    const engine::Vector2Int two = font.Measure("WW");
    EXPECT_GT(one.x, 5);
    EXPECT_LT(one.x, 30);
    EXPECT_NEAR(two.x, 2 * one.x, 2);
    EXPECT_GE(one.y, 20);
    EXPECT_LT(one.y, 32);
    const engine::Vector2Int lines = font.Measure("WW\nW");
    EXPECT_EQ(lines.x, two.x);
    // A second line adds one line height to the height of a single line, while the widest line
    // sets the width.
    EXPECT_EQ(lines.y, font.LineHeight() + one.y);
    EXPECT_EQ(font.Measure("").x, 0);
}

TEST_F(TextTest, DrawnTextLightsPixelsInsideItsMeasuredBox)
{
    engine::TextStyle style;
    Frame("Hello", {20, 30}, style);
    const Lit lit = LitPixels(canvas.Read());
    const engine::Vector2Int size = font.Measure("Hello");
    ASSERT_GT(lit.count, 30);
    EXPECT_GE(lit.minX, 20);
    EXPECT_GE(lit.minY, 30);
    EXPECT_LE(lit.maxX, 20 + size.x);
    EXPECT_LE(lit.maxY, 30 + size.y);
}

TEST_F(TextTest, CentreAndMiddleAlignmentCentreTheTextOnItsAnchor)
{
    engine::TextStyle style;
    style.horizontal = engine::EHorizontalAlign::Center;
    style.vertical = engine::EVerticalAlign::Middle;
    Frame("HHHH", {100, 50}, style);
    const Lit lit = LitPixels(canvas.Read());
    ASSERT_GT(lit.count, 0);
    // The midpoint of the lit box stands for the centre of the text. The vertical slack is wider
    // because a line's box also has room for descenders, which H lacks.
    EXPECT_NEAR((lit.minX + lit.maxX) * 0.5, 100.0, 3.0);
    EXPECT_NEAR((lit.minY + lit.maxY) * 0.5, 50.0, 5.0);

    style.horizontal = engine::EHorizontalAlign::Right;
    Frame("HHHH", {150, 50}, style);
    EXPECT_NEAR(LitPixels(canvas.Read()).maxX, 150, 3);
}

TEST_F(TextTest, OutlineAddsARingInItsOwnColour)
{
    engine::TextStyle style;
    style.color = engine::Color::White();
    style.outlineWidth = 2;
    style.outlineColor = {1.0f, 0.0f, 0.0f, 1.0f};
    Frame("I", {50, 20}, style);
    const engine::Image image = canvas.Read();
    int red = 0;
    int white = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            // Red with little green is outline, red with much green is white fill; blended edge
            // pixels between the limits count as neither.
            red += p[0] > 200 && p[1] < 50 ? 1 : 0;
            white += p[0] > 200 && p[1] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
}

TEST_F(TextTest, RepeatedFrameMakesNoNewTexture)
{
    engine::TextStyle style;
    // The style is captured by reference, so the colour change further down reaches the next call.
    auto frame = [&](const std::string& second) {
        renderer.BeginFrame({{0, 0}, 5.0f, 200, 100});
        renderer.DrawText("Score 12", font, {0, 0}, style);
        renderer.DrawWorldText(second, font, {1, 1}, 0.5f, style);
        renderer.EndFrame();
    };
    frame("Town");
    const auto created = renderer.Texts().TexturesCreated();
    EXPECT_EQ(created, 2u);
    frame("Town");
    frame("Town");
    EXPECT_EQ(renderer.Texts().TexturesCreated(), created);
    frame("Town 2");
    EXPECT_EQ(renderer.Texts().TexturesCreated(), created + 1);
    style.color = {1.0f, 0.0f, 0.0f, 1.0f};
    frame("Town 2");
    // A new colour makes both texts miss the cache, so two more textures follow the one for "Town
    // 2": 2 + 1 + 2 = 5.
    EXPECT_EQ(renderer.Texts().TexturesCreated(), created + 3);
}

TEST_F(TextTest, CacheDropsTextsUnusedForItsKeepFrames)
{
    engine::TextCache cache(2);
    engine::TextStyle style;
    ASSERT_NE(cache.Get(canvas.Renderer(), font, "old", style), nullptr);
    cache.EndFrame();
    for (int i = 0; i < 3; ++i) {
        cache.Get(canvas.Renderer(), font, "kept", style);
        cache.EndFrame();
    }
    // "old" went three frames without use against a limit of 2 and is gone. Fetching it again
    // makes the third texture, after the first "old" and "kept".
    EXPECT_EQ(cache.Size(), 1u);
    cache.Get(canvas.Renderer(), font, "old", style);
    EXPECT_EQ(cache.TexturesCreated(), 3u);
    EXPECT_EQ(cache.Get(canvas.Renderer(), font, "", style), nullptr);
}

TEST_F(TextTest, CacheOverCapacityDropsTheLeastRecentlyUsed)
{
    // Keeping texts for 1000 frames rules out dropping by age, so the capacity of 2 is what
    // decides here.
    engine::TextCache cache(1000, 2);
    engine::TextStyle style;
    for (const char* text : {"a", "b", "c"}) {
        cache.Get(canvas.Renderer(), font, text, style);
        cache.EndFrame();
    }
    // "c" pushed out "a", the longest unused. Had "b" gone instead, the fetches below would raise
    // the count to 4.
    EXPECT_EQ(cache.Size(), 2u);
    cache.Get(canvas.Renderer(), font, "c", style);
    cache.Get(canvas.Renderer(), font, "b", style);
    EXPECT_EQ(cache.TexturesCreated(), 3u);
}

TEST(FontTest, MissingFontFileIsADataErrorNamingIt)
{
    try {
        engine::Font::Open("/no/such/font.ttf", 12);
        FAIL();
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos);
    }
    EXPECT_THROW(engine::Font::OpenDefault(0), engine::ArgumentOutOfRangeError);
}
