/*
 * Writes a picture and a JSON sidecar to a temporary directory, loads them as an atlas and checks
 * the sprites or the error message. Write puts both files in place and returns the sidecar's path,
 * which TextureAtlas::Load takes together with the canvas's renderer. The good cases look at
 * values and defaults; the table of bad sidecars shares one test body that expects a DataError
 * naming the file and the fault.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/core/Errors.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareCanvas.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

class TextureAtlasTest : public testing::Test {
protected:
    rs::test::SoftwareCanvas canvas{8, 8};
    rs::test::TempDir dir;

    // A 16×8 picture next to a sidecar with the given text.
    std::string Write(const std::string& sidecar)
    {
        // The picture is the same for every sidecar, so the limits the tests rely on follow from
        // 16×8.
        engine::Image picture(16, 8);
        picture.WritePng(dir.Path() + "/sheet.png");
        const std::string path = dir.Path() + "/sheet.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the path is returned.
        std::ofstream(path) << sidecar;
        return path;
    }
};

} // namespace

TEST_F(TextureAtlasTest, LoadsNamedSpritesWithPivotsBordersAndDefaults)
{
    const std::string path = Write(R"({"texture": "sheet.png", "pixelsPerUnit": 8,
        "sprites": {
          "town": {"x": 0, "y": 0, "w": 8, "h": 8, "pivotX": 0.5, "pivotY": 0.25},
          "frame": {"x": 8, "y": 0, "w": 8, "h": 6, "border": [1, 2, 3, 1], "pixelsPerUnit": 4}
        }})");
    const engine::TextureAtlas atlas = engine::TextureAtlas::Load(canvas.Renderer(), path);
    EXPECT_EQ(atlas.GetTexture().Width(), 16);
    EXPECT_EQ(atlas.Size(), 2u);
    const engine::Sprite& town = atlas.Get("town");
    EXPECT_EQ(town.texture, &atlas.GetTexture());
    EXPECT_EQ(town.pivot, (engine::Vector2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(town.pixelsPerUnit, 8.0f);
    // 8 pixels at 8 pixels per unit give 1 unit a side.
    EXPECT_EQ(town.WorldSize(), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_TRUE(town.border.IsZero());
    const engine::Sprite& frame = atlas.Get("frame");
    EXPECT_EQ(frame.rect, (engine::Rect{8, 0, 8, 6}));
    // The sidecar gives this sprite no pivot, so the centre is the default, while its own
    // pixelsPerUnit of 4 replaces the atlas's 8.
    EXPECT_EQ(frame.pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(frame.border, (engine::SpriteBorder{1, 2, 3, 1}));
    EXPECT_FLOAT_EQ(frame.pixelsPerUnit, 4.0f);
    EXPECT_EQ(atlas.Find("none"), nullptr);
    EXPECT_THROW(atlas.Get("none"), engine::KeyNotFoundError);
}

TEST_F(TextureAtlasTest, SpritesStayValidWhenTheAtlasMoves)
{
    const std::string path = Write(R"({"texture": "sheet.png", "sprites": {"a": {"x": 0, "y": 0, "w": 2, "h": 2}}})");
    engine::TextureAtlas first = engine::TextureAtlas::Load(canvas.Renderer(), path);
    // A sprite points at the atlas's texture and callers keep pointers to sprites, so a move has
    // to leave both at their addresses.
    const engine::Sprite* sprite = &first.Get("a");
    const engine::TextureAtlas moved = std::move(first);
    EXPECT_EQ(sprite->texture, &moved.GetTexture());
}

// One broken sidecar: name becomes the suffix of the test's name, and fault is a piece of text the
// error message must contain.
struct BadAtlas {
    const char* name;
    const char* sidecar;
    const char* fault;
};

class BadAtlasTest : public TextureAtlasTest, public testing::WithParamInterface<BadAtlas> {};

TEST_P(BadAtlasTest, FailsWithADataErrorNamingFileAndFault)
{
    const std::string path = Write(GetParam().sidecar);
    try {
        engine::TextureAtlas::Load(canvas.Renderer(), path);
        // Reached when Load accepts the sidecar. An exception of another type isn't caught below
        // and fails the test as well.
        FAIL() << "loaded";
    } catch (const engine::DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().fault), std::string::npos) << message;
    }
}

// In Outside, x 10 + width 8 = 18 passes the picture's 16 pixels; in BorderTooWide, left 3 + right
// 2 = 5 passes the sprite's width of 4. GoogleTest needs the names to be unique and made of
// letters, digits or underscores, so a new entry must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadAtlasTest,
    testing::Values(
        BadAtlas{"NotJson", "{oops", "not valid JSON"}, BadAtlas{"NoTexture", R"({"sprites": {}})", "\"texture\""},
        BadAtlas{"MissingPicture", R"({"texture": "gone.png", "sprites": {}})", "gone.png"},
        BadAtlas{"PictureAbsolute", R"({"texture": "/etc/passwd", "sprites": {}})", "beside the atlas"},
        BadAtlas{"PictureClimbsOut", R"({"texture": "../sheet.png", "sprites": {}})", "beside the atlas"},
        BadAtlas{"NoSprites", R"({"texture": "sheet.png"})", "\"sprites\""},
        BadAtlas{"MissingWidth", R"({"texture": "sheet.png", "sprites": {"a": {"x": 0, "y": 0, "h": 2}}})",
                 "sprite \"a\" has no \"w\""},
        BadAtlas{"Outside", R"({"texture": "sheet.png", "sprites": {"a": {"x": 10, "y": 0, "w": 8, "h": 2}}})",
                 "outside the 16x8 texture"},
        BadAtlas{"WrongType", R"({"texture": "sheet.png", "sprites": {"a": {"x": "0", "y": 0, "w": 8, "h": 2}}})",
                 "must be a number"},
        BadAtlas{
            "BorderTooWide",
            R"({"texture": "sheet.png", "sprites": {"a": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [3, 0, 2, 0]}}})",
            "border is wider"},
        BadAtlas{"BorderShape",
                 R"({"texture": "sheet.png", "sprites": {"a": {"x": 0, "y": 0, "w": 4, "h": 4, "border": [1, 1]}}})",
                 "[left, bottom, right, top]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureAtlasTest, MissingSidecarIsADataError)
{
    EXPECT_THROW(engine::TextureAtlas::Load(canvas.Renderer(), dir.Path() + "/none.json"), engine::DataError);
}
