/*
 * Renders a nine-part sliced image into a software canvas and reads the pixels back. Each case
 * sets its own output size, so the canvas scale and the element's edges land differently on the
 * pixel grid. The sprite is painted in code with one colour per region, which lets a single pixel
 * tell whether frame, middle or background was drawn there. One pass looks for gaps over the whole
 * rectangle, then four samples check the frame's width.
 */
#include "engine/ui/UIImage.h"

#include "engine/render/Renderer2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::Rect;
using engine::Vector2;
using rs::test::Rgba;

namespace {

// Must equal the colour passed to Clear below, since the gap check recognises uncovered pixels by
// it.
const Rgba BACKGROUND{0, 255, 0, 255};
const Rgba FRAME{120, 80, 40, 255};
const Rgba MIDDLE{200, 150, 100, 255};

// Width and height are output pixels; centre and size are reference units of the 800×600 canvas.
struct SlicedCase {
    int width;
    int height;
    Vector2 centre;
    Vector2 size;
};

class UIImageSlicedTest : public testing::TestWithParam<SlicedCase> {};

// A sliced image keeps its 6-texel frame at six reference units, scaled with
// the canvas, and its nine parts leave no background pixel between them, for
// canvas scales and element rectangles that fall between pixels.
TEST_P(UIImageSlicedTest, FrameKeepsItsScaledWidthAndThePartsMeet)
{
    const SlicedCase c = GetParam();
    rs::test::UITestScene ui(c.width, c.height);
    rs::test::SoftwareCanvas canvas(c.width, c.height);
    engine::Renderer2D renderer(canvas.Renderer());

    // A 20×20 sprite (frame 6 texels, middle 8) inside transparent padding
    // of a 29×23 texture.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 29; ++x) {
            // Sprite-local coordinates: 0 to 5 is frame, 6 to 13 middle, 14 to 19 frame. Outside
            // the sprite the frame flag can be true as well, so the inside test has to come first
            // when the colour is picked.
            const int sx = x - 5;
            const int sy = y - 2;
            const bool inside = sx >= 0 && sx < 20 && sy >= 0 && sy < 20;
            const bool frame = sx < 6 || sx >= 14 || sy < 6 || sy >= 14;
            const Rgba p = !inside ? Rgba{0, 0, 0, 0} : (frame ? FRAME : MIDDLE);
            pixels.insert(pixels.end(), p.begin(), p.end());
        }
    }
    const engine::Texture texture = engine::Texture::FromPixels(canvas.Renderer(), 29, 23, pixels.data());
    engine::Sprite sprite;
    // The sprite points at the local texture, which must therefore outlive the draw.
    sprite.texture = &texture;
    // Has to match the offsets 5 and 2 used while painting. A shifted rectangle would sample the
    // transparent padding.
    sprite.rect = {5, 2, 20, 20};
    sprite.border = {6, 6, 6, 6};

    engine::GameObject* element = ui.Element("Panel", c.centre, c.size);
    auto* image = element->GetComponent<engine::UIImage>();
    image->SetSprite(sprite);
    image->SetType(engine::EImageType::Sliced);
    const Rect r = element->GetComponent<engine::RectTransform>()->ScreenRect();
    // Frame width in output pixels: 6 at 800×600, about 2.5 at 333×250.
    const float frame = 6.0f * ui.canvas->ScaleFactor();

    renderer.BeginFrame({{0, 0}, 5.0f, c.width, c.height});
    renderer.Clear({0.0f, 1.0f, 0.0f, 1.0f});
    image->Draw(renderer, 1.0f);
    renderer.EndFrame();
    const engine::Image shot = canvas.Read();

    int uncovered = 0;
    // Rounding inwards keeps to pixels wholly inside the rectangle. An edge at 50.3 starts the
    // scan at 51, because pixel 50 is partly background by right.
    for (int y = static_cast<int>(std::ceil(r.y)); y < static_cast<int>(std::floor(r.YMax())); ++y) {
        for (int x = static_cast<int>(std::ceil(r.x)); x < static_cast<int>(std::floor(r.XMax())); ++x) {
            const std::uint8_t* p = shot.At(x, y);
            if (p[0] == BACKGROUND[0] && p[1] == BACKGROUND[1] && p[2] == BACKGROUND[2]) {
                ADD_FAILURE_AT(__FILE__, __LINE__) << "background at (" << x << ", " << y << ")";
                // Stops after five failures, as one seam could otherwise report a whole row of
                // pixels.
                if (++uncovered == 5) {
                    return;
                }
            }
        }
    }
    // Across the middle row: the frame, then the middle, a pixel either side
    // of where the frame ends.
    const int row = static_cast<int>(r.y + r.height * 0.5f);
    auto at = [&](float x) {
        const std::uint8_t* p = shot.At(static_cast<int>(std::floor(x)), row);
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // In the first case the rectangle runs from x = 50 to 350 with a frame of 6, so the samples
    // fall on pixels 54 and 57 at the left, then 345 and 342 at the right.
    EXPECT_EQ(at(r.x + frame - 1.5f), FRAME);
    EXPECT_EQ(at(r.x + frame + 1.5f), MIDDLE);
    EXPECT_EQ(at(r.XMax() - frame + 1.5f), FRAME);
    EXPECT_EQ(at(r.XMax() - frame - 1.5f), MIDDLE);
}

INSTANTIATE_TEST_SUITE_P(Outputs, UIImageSlicedTest,
                         testing::Values(SlicedCase{800, 600, {200.0f, 150.0f}, {300.0f, 120.0f}},
                                         SlicedCase{1280, 720, {201.3f, 149.6f}, {287.7f, 93.35f}},
                                         SlicedCase{517, 389, {400.37f, 300.81f}, {613.3f, 271.9f}},
                                         SlicedCase{333, 250, {123.4f, 98.7f}, {111.1f, 77.7f}}));

} // namespace
