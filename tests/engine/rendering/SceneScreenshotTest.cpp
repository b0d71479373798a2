/*
 * Runs a whole headless application for two frames and checks the picture it saves. The start hook
 * builds the scene from three world sprites and two UI elements, Run draws it and writes the
 * screenshot, and the test then loads that file and samples single pixels. The sample points are
 * worked out from the view and the canvas scale, so a change to the layout or the output size
 * moves them.
 */
#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/rendering/SceneDrawing.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

// Keeps the test scene's texture for as long as the scene.
class TextureHolder : public engine::Component {
public:
    // Sprites point at this texture, so it lives in a component and not in a local of the start
    // hook, which returns before anything is drawn.
    engine::Texture texture;
};

Rgb At(const engine::Image& image, int x, int y)
{
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

void ExpectNear(Rgb actual, Rgb expected, const char* where)
{
    for (int i = 0; i < 3; ++i) {
        // A difference of 2 per channel absorbs rounding in blending and colour conversion.
        EXPECT_LE(std::abs(actual[i] - expected[i]), 2) << where << " channel " << i;
    }
}

// A 160×120 headless run: world −6.67..6.67 × −5..5 (12 pixels per unit).
TEST(SceneScreenshotTest, HeadlessScreenshotShowsSpritesAndUIAtTheirPlaces)
{
    rs::test::TempDir dir;
    engine::RunOptions options;
    options.headless = true;
    options.frames = 2;
    options.width = 160;
    options.height = 120;
    options.screenshotPath = dir.Path() + "/shot.png";
    engine::Application app(options);
    engine::SceneDrawing::Install(app);
    app.GetHooks().start = [](engine::Application& a) {
        engine::Scene& scene = a.GetScene();
        scene.CreateGameObject("camera")->AddComponent<engine::Camera>();
        auto* holder = scene.CreateGameObject("textures")->AddComponent<TextureHolder>();
        // 4 × 4 pixels of 4 bytes, white so that the tint alone sets the drawn colour.
        const std::vector<std::uint8_t> white(16 * 4, 255);
        holder->texture = engine::Texture::FromPixels(a.Renderer(), 4, 4, white.data());
        engine::Sprite sprite;
        sprite.texture = &holder->texture;
        sprite.rect = {0, 0, 4, 4};
        sprite.pixelsPerUnit = 2.0f; // 2 units square
        auto square = [&](engine::Vector3 at, engine::Color color, const char* layer) {
            engine::GameObject* o = scene.CreateGameObject("square");
            o->GetTransform().SetPosition(at);
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->SetSprite(sprite);
            r->SetColor(color);
            r->SetSortingLayerName(layer);
        };
        // World x −3 is pixel 80 − 3 × 12 = 44, the column sampled for red; x 3 gives 116 in the
        // same way.
        square({-3, 0, 0}, {1, 0, 0, 1}, "Default");
        square({3, 0, 0}, {0, 1, 0, 1}, "Units");  // on top of the blue one
        square({3, 0, 0}, {0, 0, 1, 1}, "Ground"); // made later, drawn below

        engine::GameObject* canvasObject = scene.CreateGameObject("canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // 160 / 80 and 120 / 60 agree, so the factor is the same whichever axis the scaler goes
        // by.
        canvasObject->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({80, 60}); // ×2
        auto element = [&](engine::Vector2 centre, engine::Color color) {
            engine::GameObject* o = scene.CreateGameObject("element", canvasObject);
            auto* rt = o->AddComponent<engine::RectTransform>();
            // Both anchors sit at the canvas's lower-left corner, so positions count up from the
            // bottom: y 10 becomes 120 − 2 × 10 = 100 on the screen.
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetAnchoredPosition(centre);
            rt->SetSizeDelta({10, 10});
            o->AddComponent<engine::UIImage>()->SetColor(color);
            return o;
        };
        element({10, 10}, {1, 1, 0, 1}); // lower-left: screen (20, 100)
        element({10, 50}, {1, 1, 1, 1})->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f); // screen (20, 20)
    };
    // An assertion, not an expectation, because without a good run there may be no picture to
    // load.
    ASSERT_EQ(app.Run(), 0);

    const engine::Image shot = engine::Image::Load(options.screenshotPath);
    ASSERT_EQ(shot.Width(), 160);
    ASSERT_EQ(shot.Height(), 120);
    ExpectNear(At(shot, 44, 60), {255, 0, 0}, "red sprite");
    ExpectNear(At(shot, 116, 60), {0, 255, 0}, "green sprite over blue");
    ExpectNear(At(shot, 80, 60), {0, 0, 0}, "background");
    ExpectNear(At(shot, 20, 100), {255, 255, 0}, "yellow image");
    // White at half alpha over black: 255 × 0.5 ≈ 128.
    ExpectNear(At(shot, 20, 20), {128, 128, 128}, "half-transparent image");
    // The yellow element is 10 × 2 = 20 pixels wide around x 20, so it ends at 30 and column 40
    // shows the background.
    ExpectNear(At(shot, 40, 100), {0, 0, 0}, "beside the image");
}

} // namespace
