#include "engine/ui/RawImage.h"

#include "engine/render/Renderer2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

using rs::test::Rgba;

const Rgba BACKGROUND{0, 255, 0, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba BLUE{0, 0, 255, 255};

struct RawImageCase {
    engine::Rect uv;
    bool withTexture;
    Rgba left;  // seen at a quarter of the element's width
    Rgba right; // at three quarters
};

// A raw image on a canvas shows the part of its texture that uvRect picks,
// stretched over its rectangle, repeating past 0..1; without a texture it
// draws nothing.
TEST(RawImageTest, ShowsThePartOfItsTextureTheUvRectPicks)
{
    const RawImageCase cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, true, RED, BLUE},
        {{0.5f, 0.0f, 0.5f, 1.0f}, true, BLUE, BLUE},
        {{0.0f, 0.0f, 0.5f, 1.0f}, true, RED, RED},
        {{0.5f, 0.0f, 1.0f, 1.0f}, true, BLUE, RED},
        {{0.0f, 0.0f, 1.0f, 1.0f}, false, BACKGROUND, BACKGROUND},
    };
    for (const RawImageCase& c : cases) {
        rs::test::UITestScene ui(800, 600);
        rs::test::SoftwareCanvas canvas(800, 600);
        engine::Renderer2D renderer(canvas.Renderer());
        // Left texel red, right texel blue.
        const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
        const engine::Texture strip = engine::Texture::FromPixels(canvas.Renderer(), 2, 1, pixels);

        engine::GameObject* element = ui.scene.CreateGameObject("Backdrop", ui.canvasObject);
        auto* rt = element->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt->SetAnchoredPosition({400.0f, 300.0f});
        rt->SetSizeDelta({400.0f, 200.0f});
        auto* image = element->AddComponent<engine::RawImage>();
        if (c.withTexture) {
            image->SetTexture(&strip);
        }
        image->SetUvRect(c.uv);

        renderer.BeginFrame({{0, 0}, 5.0f, 800, 600});
        renderer.Clear({0.0f, 1.0f, 0.0f, 1.0f});
        image->Draw(renderer, 1.0f);
        renderer.EndFrame();
        EXPECT_EQ(canvas.Pixel(300, 300), c.left) << c.uv.x << " " << c.uv.width;
        EXPECT_EQ(canvas.Pixel(500, 300), c.right) << c.uv.x << " " << c.uv.width;
        EXPECT_EQ(canvas.Pixel(150, 300), BACKGROUND) << "outside the rectangle";
    }
}

} // namespace
