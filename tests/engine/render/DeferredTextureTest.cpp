#include "engine/render/Image.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <fstream>
#include <vector>

// An atlas whose pixels come later (on first use, read in strips of rows, or
// from the decode worker) must draw exactly what the eagerly loaded one
// draws, for every kind of PNG, and a picture whose data turns out broken
// only when decoded must leave an empty texture.
namespace {

constexpr int W = 24;
constexpr int H = 16;

// A picture with every channel varying, half-transparent pixels included, so
// a channel order or blending mistake shows.
std::string WritePicture(const std::string& dir)
{
    engine::Image picture(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            std::uint8_t* p = picture.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 10);
            p[1] = static_cast<std::uint8_t>(y * 15);
            p[2] = static_cast<std::uint8_t>(255 - x * 7);
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 40 + x * 8);
        }
    }
    picture.WritePng(dir + "/sheet.png");
    std::ofstream(dir + "/sheet.json")
        << R"({"texture": "sheet.png", "sprites": {"all": {"x": 0, "y": 0, "w": 24, "h": 16}}})";
    return dir + "/sheet.json";
}

// What the canvas shows after drawing the atlas's texture over grey.
engine::Image Draw(rs::test::SoftwareCanvas& canvas, const engine::TextureAtlas& atlas)
{
    engine::Renderer2D renderer(canvas.Renderer());
    renderer.BeginFrame({{0, 0}, 1.0f, W, H});
    renderer.Clear({0.5f, 0.5f, 0.5f, 1.0f});
    renderer.DrawRawImage(atlas.GetTexture(), {0, 0, W, H}, {0, 0, 1, 1});
    renderer.EndFrame();
    return engine::Image::ReadPixels(canvas.Renderer());
}

struct DecodeCase {
    const char* name;
    engine::ETextureDecode decode;
};

class DeferredTextureTest : public testing::TestWithParam<DecodeCase> {
protected:
    rs::test::SoftwareCanvas canvas{W, H};
    rs::test::TempDir dir;
};

const DecodeCase DECODE_CASES[] = {
    {"OnFirstUse", engine::ETextureDecode::OnFirstUse},
    {"Worker", engine::ETextureDecode::Worker},
};

// PNG files of each kind: 8-bit RGBA and RGB are read in strips of rows (the
// art tool writes both), grey and grey with alpha are decoded whole by
// SDL_image. 1024-pixel rows make a strip 64 rows, so 131 rows end in a short
// one.
struct PictureCase {
    const char* name;
    int channels;
    int width;
    int height;
};

const PictureCase PICTURE_CASES[] = {
    {"Rgba", 4, 1024, 131}, {"Rgb", 3, 1024, 131},    {"RgbaOneRow", 4, 7, 1},
    {"Grey", 1, 40, 17},    {"GreyAlpha", 2, 40, 17},
};

std::string WritePictureOfKind(const std::string& dir, const PictureCase& kind)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kind.width) * kind.height * kind.channels);
    for (int y = 0; y < kind.height; ++y) {
        for (int x = 0; x < kind.width; ++x) {
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * kind.width + x) * kind.channels;
            const int values[4] = {x * 7 + y, y * 13, 255 - x * 3, (x + y) % 3 == 0 ? 255 : 30 + (x * 5 + y) % 200};
            for (int c = 0; c < kind.channels; ++c) {
                // With one or two channels the second is the alpha.
                const int value = kind.channels <= 2 && c == 1 ? values[3] : values[c];
                p[c] = static_cast<std::uint8_t>(value & 0xff);
            }
        }
    }
    const std::string png = dir + "/kind.png";
    EXPECT_NE(
        stbi_write_png(png.c_str(), kind.width, kind.height, kind.channels, pixels.data(), kind.width * kind.channels),
        0);
    std::ofstream(dir + "/kind.json") << R"({"texture": "kind.png", "sprites": {"all": {"x": 0, "y": 0, "w": )"
                                      << kind.width << R"(, "h": )" << kind.height << "}}}";
    return dir + "/kind.json";
}

// What the canvas shows after drawing the whole picture of the kind over grey.
engine::Image DrawWhole(rs::test::SoftwareCanvas& canvas, const engine::TextureAtlas& atlas, const PictureCase& kind)
{
    engine::Renderer2D renderer(canvas.Renderer());
    renderer.BeginFrame({{0, 0}, 1.0f, kind.width, kind.height});
    renderer.Clear({0.5f, 0.5f, 0.5f, 1.0f});
    renderer.DrawRawImage(atlas.GetTexture(), {0, 0, static_cast<float>(kind.width), static_cast<float>(kind.height)},
                          {0, 0, 1, 1});
    renderer.EndFrame();
    return engine::Image::ReadPixels(canvas.Renderer());
}

class DeferredTextureKindTest : public testing::TestWithParam<std::tuple<PictureCase, DecodeCase>> {};

INSTANTIATE_TEST_SUITE_P(Kinds, DeferredTextureKindTest,
                         testing::Combine(testing::ValuesIn(PICTURE_CASES), testing::ValuesIn(DECODE_CASES)),
                         [](const testing::TestParamInfo<std::tuple<PictureCase, DecodeCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Decodes, DeferredTextureTest, testing::ValuesIn(DECODE_CASES),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(DeferredTextureTest, DrawsTheSamePixelsAsTheEagerAtlas)
{
    const std::string path = WritePicture(dir.Path());
    engine::TextureAtlas::SetDecode(engine::ETextureDecode::Eager);
    const engine::TextureAtlas eager = engine::TextureAtlas::Load(canvas.Renderer(), path);
    engine::TextureAtlas::SetDecode(GetParam().decode);
    const engine::TextureAtlas deferred = engine::TextureAtlas::Load(canvas.Renderer(), path);

    // The size comes from the file's header; the pixels are not there yet.
    EXPECT_FALSE(eager.GetTexture().Deferred());
    EXPECT_TRUE(deferred.GetTexture().Deferred());
    EXPECT_TRUE(deferred.GetTexture().Valid());
    EXPECT_EQ(deferred.GetTexture().Width(), W);
    EXPECT_EQ(deferred.GetTexture().Height(), H);

    const engine::Image expected = Draw(canvas, eager);
    const engine::Image drawn = Draw(canvas, deferred);
    EXPECT_FALSE(deferred.GetTexture().Deferred());
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    // The picture was really drawn (not both empty).
    EXPECT_NE(expected.At(0, 0)[0], expected.At(W - 1, 0)[0]);
}

TEST_P(DeferredTextureTest, APictureBrokenBehindItsHeaderLeavesAnEmptyTextureAndOneError)
{
    const std::string path = WritePicture(dir.Path());
    // Keep the signature and the header chunk, spoil the pixel data.
    std::string bytes;
    {
        std::ifstream in(dir.Path() + "/sheet.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (std::size_t i = 40; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0x5a);
    }
    std::ofstream(dir.Path() + "/sheet.png", std::ios::binary) << bytes;

    rs::test::LogCapture log;
    engine::TextureAtlas::SetDecode(GetParam().decode);
    const engine::TextureAtlas atlas = engine::TextureAtlas::Load(canvas.Renderer(), path);
    EXPECT_EQ(atlas.GetTexture().Width(), W);
    EXPECT_EQ(atlas.GetTexture().Get(), nullptr);
    EXPECT_EQ(atlas.GetTexture().Get(), nullptr);
    EXPECT_FALSE(atlas.GetTexture().Valid());
    EXPECT_EQ(log.Count("stays empty"), 1);
}

TEST_P(DeferredTextureKindTest, DrawsTheSamePixelsAsTheEagerAtlas)
{
    const auto& [kind, decode] = GetParam();
    rs::test::SoftwareCanvas canvas{kind.width, kind.height};
    rs::test::TempDir dir;
    const std::string path = WritePictureOfKind(dir.Path(), kind);
    engine::TextureAtlas::SetDecode(engine::ETextureDecode::Eager);
    const engine::TextureAtlas eager = engine::TextureAtlas::Load(canvas.Renderer(), path);
    engine::TextureAtlas::SetDecode(decode.decode);
    const engine::TextureAtlas deferred = engine::TextureAtlas::Load(canvas.Renderer(), path);
    ASSERT_TRUE(deferred.GetTexture().Deferred());

    const auto draw = [&](const engine::TextureAtlas& atlas) { return DrawWhole(canvas, atlas, kind); };
    const engine::Image expected = draw(eager);
    const engine::Image drawn = draw(deferred);
    EXPECT_FALSE(deferred.GetTexture().Deferred());
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    // The last row (of the short last strip) was drawn, not left empty.
    const std::uint8_t* last = expected.At(kind.width - 1, kind.height - 1);
    EXPECT_NE(std::vector<std::uint8_t>(last, last + 4), std::vector<std::uint8_t>({128, 128, 128, 255}));
}

TEST_P(DeferredTextureTest, APictureCutShortInItsPixelsLeavesAnEmptyTextureAndOneError)
{
    const std::string path = WritePicture(dir.Path());
    // The header and the start of the pixel data stay; the rest is gone, so
    // reading rows fails part way.
    std::string bytes;
    {
        std::ifstream in(dir.Path() + "/sheet.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 100u);
    bytes.resize(bytes.size() / 2);
    std::ofstream(dir.Path() + "/sheet.png", std::ios::binary | std::ios::trunc) << bytes;

    rs::test::LogCapture log;
    engine::TextureAtlas::SetDecode(GetParam().decode);
    const engine::TextureAtlas atlas = engine::TextureAtlas::Load(canvas.Renderer(), path);
    EXPECT_EQ(atlas.GetTexture().Width(), W);
    EXPECT_EQ(atlas.GetTexture().Get(), nullptr);
    EXPECT_EQ(atlas.GetTexture().Get(), nullptr);
    EXPECT_EQ(log.Count("stays empty"), 1);
}

TEST(DeferredTextureLifetime, ATextureDroppedBeforeItsDecodeFreesEverything)
{
    rs::test::SoftwareCanvas canvas{W, H};
    rs::test::TempDir dir;
    WritePicture(dir.Path());
    // Under the sanitizers a decode the worker finishes for a texture already
    // gone must neither leak nor touch freed memory.
    for (int i = 0; i < 20; ++i) {
        engine::Texture texture = engine::Texture::FromFileDeferred(canvas.Renderer(), dir.Path() + "/sheet.png",
                                                                    engine::ETextureDecode::Worker);
        EXPECT_TRUE(texture.Deferred());
    }
    engine::Texture last =
        engine::Texture::FromFileDeferred(canvas.Renderer(), dir.Path() + "/sheet.png", engine::ETextureDecode::Worker);
    EXPECT_NE(last.Get(), nullptr);
}

namespace {

// Warm-up steps of 16 rows of a 1024-pixel picture: the 131 rows take nine.
constexpr std::size_t WARM_UP_BUDGET = 16 * 1024 * 4;

struct WarmUpCase {
    const char* name;
    PictureCase kind;
    // Steps taken before the draw; -1: until WarmUpStep says none is left.
    int steps;
};

const WarmUpCase WARM_UP_CASES[] = {
    {"RgbaAllSteps", PICTURE_CASES[0], -1},
    {"RgbaDrawnAfterOneStep", PICTURE_CASES[0], 1},
    {"RgbaDrawnMidway", PICTURE_CASES[0], 4},
    {"RgbAllSteps", PICTURE_CASES[1], -1},
    // Decoded whole by SDL_image: warm-up leaves it to the draw.
    {"GreyAllSteps", PICTURE_CASES[3], -1},
};

class DeferredTextureWarmUpTest : public testing::TestWithParam<WarmUpCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, DeferredTextureWarmUpTest, testing::ValuesIn(WARM_UP_CASES),
                         [](const testing::TestParamInfo<WarmUpCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(DeferredTextureWarmUpTest, StepsAndADrawGiveTheEagerPixels)
{
    const WarmUpCase& c = GetParam();
    rs::test::SoftwareCanvas canvas{c.kind.width, c.kind.height};
    rs::test::TempDir dir;
    const std::string path = WritePictureOfKind(dir.Path(), c.kind);
    engine::TextureAtlas::SetDecode(engine::ETextureDecode::Eager);
    const engine::TextureAtlas eager = engine::TextureAtlas::Load(canvas.Renderer(), path);
    engine::TextureAtlas::SetDecode(engine::ETextureDecode::OnFirstUse);
    const engine::TextureAtlas deferred = engine::TextureAtlas::Load(canvas.Renderer(), path);

    int steps = 0;
    if (c.steps < 0) {
        while (engine::Texture::WarmUpStep(WARM_UP_BUDGET)) {
            ++steps;
            ASSERT_LT(steps, 100);
        }
        if (c.kind.channels >= 3) {
            // Filled over several steps, not at once.
            EXPECT_GE(steps, 8);
        }
    } else {
        for (; steps < c.steps; ++steps) {
            EXPECT_TRUE(engine::Texture::WarmUpStep(WARM_UP_BUDGET));
        }
    }
    EXPECT_TRUE(deferred.GetTexture().Deferred());

    const auto draw = [&](const engine::TextureAtlas& atlas) { return DrawWhole(canvas, atlas, c.kind); };
    const engine::Image expected = draw(eager);
    const engine::Image drawn = draw(deferred);
    EXPECT_FALSE(deferred.GetTexture().Deferred());
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    const std::uint8_t* last = expected.At(c.kind.width - 1, c.kind.height - 1);
    EXPECT_NE(std::vector<std::uint8_t>(last, last + 4), std::vector<std::uint8_t>({128, 128, 128, 255}));
    // The draw finished what the steps had begun: nothing is left to warm.
    EXPECT_FALSE(engine::Texture::WarmUpStep(WARM_UP_BUDGET));
}

TEST(DeferredTextureWarmUp, APictureCutShortFoundByAStepLeavesAnEmptyTextureAndOneError)
{
    rs::test::SoftwareCanvas canvas{W, H};
    rs::test::TempDir dir;
    WritePicture(dir.Path());
    std::string bytes;
    {
        std::ifstream in(dir.Path() + "/sheet.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes.resize(bytes.size() / 2);
    std::ofstream(dir.Path() + "/sheet.png", std::ios::binary | std::ios::trunc) << bytes;

    rs::test::LogCapture log;
    engine::Texture texture = engine::Texture::FromFileDeferred(canvas.Renderer(), dir.Path() + "/sheet.png",
                                                                engine::ETextureDecode::OnFirstUse);
    int steps = 0;
    while (engine::Texture::WarmUpStep(W * 4) && steps < 100) {
        ++steps;
    }
    EXPECT_EQ(log.Count("stays empty"), 1);
    EXPECT_EQ(texture.Get(), nullptr);
    EXPECT_EQ(log.Count("stays empty"), 1);
}

TEST(DeferredTextureWarmUp, ATextureDroppedMidwayIsForgotten)
{
    rs::test::SoftwareCanvas canvas{W, H};
    rs::test::TempDir dir;
    WritePicture(dir.Path());
    {
        engine::Texture texture = engine::Texture::FromFileDeferred(canvas.Renderer(), dir.Path() + "/sheet.png",
                                                                    engine::ETextureDecode::OnFirstUse);
        EXPECT_TRUE(engine::Texture::WarmUpStep(W * 4));
    }
    // Under the sanitizers: the half-filled texture is freed with it, and the
    // next step does not touch it.
    EXPECT_FALSE(engine::Texture::WarmUpStep(W * 4));
}
