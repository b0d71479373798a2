#include "engine/render/RenderTarget.h"

#include "engine/render/Image.h"
#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Pixels put into a target come back as they were, whatever the target's
// own format; a picture of another size is refused and changes nothing.
TEST(RenderTargetTest, UploadedPixelsReadBackInAnyTargetFormat)
{
    rs::test::SoftwareCanvas canvas(8, 8);
    for (const std::uint32_t format :
         {static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32), static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888)}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        engine::RenderTarget target(canvas.Renderer(), 3, 2, format);
        engine::Image image(3, 2);
        for (std::size_t i = 0; i < image.Pixels().size(); ++i) {
            image.Pixels()[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : 20 * i);
        }
        ASSERT_TRUE(target.Upload(image));
        EXPECT_EQ(target.Read().Pixels(), image.Pixels());
        EXPECT_FALSE(target.Upload(engine::Image(2, 3)));
        EXPECT_EQ(target.Read().Pixels(), image.Pixels());
    }
}

} // namespace
