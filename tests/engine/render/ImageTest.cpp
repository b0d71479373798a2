/*
 * Checks that pixels come through unchanged between an image, a PNG file and a renderer. Frames
 * are drawn on a software canvas and read back, from the output or from a render target while it
 * is bound. File faults and coordinates outside the image must throw the engine's own error types.
 */
#include "engine/render/Image.h"

#include "engine/core/Errors.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <random>

TEST(ImageTest, PngWrittenAndReadBackHasTheSamePixels)
{
    rs::test::TempDir dir;
    engine::Image image(13, 7);
    std::mt19937 rng(3);
    for (auto& b : image.Pixels()) {
        // Alpha is random too, so a loader that multiplied colour by alpha would fail the
        // comparison.
        b = static_cast<std::uint8_t>(rng() & 0xFF);
    }
    const std::string path = dir.Path() + "/shot.png";
    image.WritePng(path);
    const engine::Image back = engine::Image::Load(path);
    ASSERT_EQ(back.Width(), 13);
    ASSERT_EQ(back.Height(), 7);
    EXPECT_EQ(back.Pixels(), image.Pixels());
}

TEST(ImageTest, ScreenshotOfAFrameMatchesTheDrawnPixels)
{
    rs::test::SoftwareCanvas canvas(64, 48);
    engine::Renderer2D renderer(canvas.Renderer());
    renderer.BeginFrame({{0, 0}, 5.0f, 64, 48});
    renderer.Clear({0.0f, 0.0f, 0.5f, 1.0f});
    engine::ImageDraw box;
    box.rect = {10, 10, 20, 20};
    box.color = {1.0f, 0.5f, 0.0f, 1.0f};
    renderer.DrawImage(nullptr, box);
    renderer.EndFrame();
    const engine::Image frame = engine::Image::ReadPixels(canvas.Renderer());
    ASSERT_EQ(frame.Width(), 64);
    ASSERT_EQ(frame.Height(), 48);
    // The box covers pixels 10 to 30 on both axes, so (40, 40) shows the clear colour; 0.5 becomes
    // 127.5 and rounds to 128.
    EXPECT_EQ(frame.At(20, 20)[0], 255);
    EXPECT_EQ(frame.At(20, 20)[1], 128);
    EXPECT_EQ(frame.At(40, 40)[2], 128);

    rs::test::TempDir dir;
    frame.WritePng(dir.Path() + "/frame.png");
    EXPECT_EQ(engine::Image::Load(dir.Path() + "/frame.png").Pixels(), frame.Pixels());
}

TEST(ImageTest, FileFaultsNameTheFile)
{
    rs::test::TempDir dir;
    const std::string missing = dir.Path() + "/none.png";
    try {
        engine::Image::Load(missing);
        FAIL();
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
    EXPECT_THROW(engine::Image(2, 2).WritePng(dir.Path() + "/no/such/folder/x.png"), engine::DataError);
    // x = 2 is one past the width, yet as a plain offset it would land on pixel (0, 1): each
    // coordinate needs its own check.
    EXPECT_THROW(engine::Image(2, 2).At(2, 0), engine::IndexOutOfRangeError);
}

TEST(ImageTest, RenderTargetPixelsAreReadWhileItIsBound)
{
    rs::test::SoftwareCanvas canvas(32, 32);
    engine::Renderer2D renderer(canvas.Renderer());
    engine::RenderTarget target(canvas.Renderer(), 16, 8);
    {
        // Reading follows the current target, so ReadPixels has to run before binding leaves this
        // block.
        const auto binding = target.Bind();
        renderer.BeginFrame({{0, 0}, 1.0f, 16, 8});
        renderer.Clear({0.0f, 1.0f, 0.0f, 1.0f});
        renderer.EndFrame();
        const engine::Image small = engine::Image::ReadPixels(canvas.Renderer());
        ASSERT_EQ(small.Width(), 16);
        ASSERT_EQ(small.Height(), 8);
        EXPECT_EQ(small.At(3, 3)[1], 255);
    }
    // Unbound: the output again, which was never cleared to green.
    renderer.BeginFrame({{0, 0}, 1.0f, 32, 32});
    // No Clear in this frame: it would wipe any green that had leaked into the output, and the
    // check at (25, 25) would prove nothing.
    renderer.DrawRawImage(target.GetTexture(), {0, 0, 16, 16}, {0, 0, 1, 1});
    renderer.EndFrame();
    EXPECT_EQ(canvas.Pixel(5, 5)[1], 255);
    EXPECT_EQ(canvas.Pixel(25, 25)[1], 0);
}
