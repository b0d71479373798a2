#include "engine/render/Image.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

// An atlas whose pixels come later (on first use, or from the decode worker)
// must draw exactly what the eagerly loaded one draws, and a picture whose
// data turns out broken only when decoded must leave an empty texture.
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
