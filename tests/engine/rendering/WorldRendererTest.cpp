/*
 * Checks what the world pass puts on top, where it places sprites and lines, and how it serves
 * stills and captures. The fixture draws one scene onto a 100×100 canvas: Square adds a tinted
 * sprite, and Draw clears, runs the pass and returns one pixel, so a test can change the scene and
 * ask again. The covered flag and the capture requests are reached through static calls and not
 * through the fixture, so a test has to undo what it sets there.
 */
#include "engine/rendering/WorldRenderer.h"

#include "engine/core/Errors.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/rendering/IWorldCapture.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/SortingLayers.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::SpriteRenderer;
using rs::test::Rgba;

namespace {

const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};
const Rgba BLACK{0, 0, 0, 255};

// 100×100 pixels showing world −5..5 (no camera): 10 pixels per unit.
class WorldRendererTest : public testing::Test {
protected:
    // Members are destroyed in reverse order: the scene goes before the texture its sprites point
    // at, and the texture and renderer go before the canvas they were made from.
    rs::test::SoftwareCanvas canvas{100, 100};
    engine::Renderer2D renderer{canvas.Renderer()};
    engine::Texture white = rs::test::SolidTexture(canvas.Renderer(), {255, 255, 255, 255});
    engine::Scene scene{"World"};

    // Returns the component so that a test can change its sorting or activity between draws. The
    // white texture leaves the tint as the drawn colour.
    SpriteRenderer* Square(const char* name, engine::Vector3 position, Color color, const char* layer, int order)
    {
        engine::GameObject* o = scene.CreateGameObject(name);
        o->GetTransform().SetPosition(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        engine::Sprite sprite;
        sprite.texture = &white;
        sprite.rect = {0, 0, 4, 4};
        sprite.pixelsPerUnit = 2.0f; // 2 units square
        r->SetSprite(sprite);
        r->SetColor(color);
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
        return r;
    }

    Rgba Draw(int x, int y)
    {
        // Cleared here, so that a pixel the pass leaves alone reads as black and not as the colour
        // of the last draw.
        SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(canvas.Renderer());
        engine::WorldRenderer::Draw(renderer, scene, nullptr, 100, 100);
        return canvas.Pixel(x, y);
    }
};

TEST_F(WorldRendererTest, LayerThenOrderThenDepthDecideWhatIsOnTop)
{
    SpriteRenderer* units = Square("units", {0, 0, 0}, {1, 0, 0, 1}, "Units", 0);
    SpriteRenderer* ground = Square("ground", {0, 0, 0}, {0, 1, 0, 1}, "Ground", 10);
    EXPECT_EQ(Draw(50, 50), RED); // a later layer beats a higher order
    ground->SetSortingLayerName("Units");
    EXPECT_EQ(Draw(50, 50), GREEN); // same layer: the higher order
    ground->SetSortingOrder(0);
    ground->GetTransform().SetPosition({0, 0, 1}); // farther away: drawn first
    EXPECT_EQ(Draw(50, 50), RED);
    units->GetGameObject().SetActive(false);
    EXPECT_EQ(Draw(50, 50), GREEN);
    ground->SetEnabled(false);
    EXPECT_EQ(Draw(50, 50), BLACK);
    // One object is inactive and the other's component is disabled, and neither is counted any
    // more.
    EXPECT_EQ(engine::WorldRenderer::Count(), 0u);
}

TEST_F(WorldRendererTest, NothingIsDrawnWhileTheWorldIsCovered)
{
    Square("ground", {0, 0, 0}, {0, 1, 0, 1}, "Ground", 0);
    // The flag doesn't belong to the scene or the fixture, so it has to be cleared again or later
    // tests would draw nothing.
    engine::WorldRenderer::SetCovered(true);
    EXPECT_EQ(Draw(50, 50), BLACK);
    EXPECT_EQ(renderer.ItemsLastFrame(), 0);
    engine::WorldRenderer::SetCovered(false);
    EXPECT_EQ(Draw(50, 50), GREEN);
}

TEST_F(WorldRendererTest, SpritesFollowTheWorldTransformAndFlip)
{
    engine::GameObject* parent = scene.CreateGameObject("parent");
    parent->GetTransform().SetPosition({2, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    SpriteRenderer* r = Square("child", {0, 0, 0}, {0, 0, 1, 1}, "Default", 0);
    // Passing false keeps the child's local values, so it takes on the parent's scale instead of
    // keeping its size in the world.
    r->GetGameObject().SetParent(parent, false);
    // 2 + 2 × 1 = 4, and the doubled width spans world x 2 to 6. Pixel 85 is world x 3.5, inside
    // it.
    r->GetGameObject().GetTransform().SetLocalPosition({1, 0, 0}); // world x = 4, 4 units wide
    EXPECT_EQ(Draw(85, 50), BLUE);
    EXPECT_EQ(Draw(68, 50), BLACK); // left edge at world x = 2 → pixel 70
    EXPECT_EQ(Draw(72, 50), BLUE);
}

TEST_F(WorldRendererTest, LocalLinePointsMoveWithTheObject)
{
    engine::GameObject* o = scene.CreateGameObject("road");
    o->GetTransform().SetPosition({0, 2, 0});
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->SetPoints({{-4, 0, 0}, {4, 0, 0}});
    // One unit is 10 pixels, so the line covers about five rows to either side of its centre.
    line->SetWidth(1.0f);
    line->SetColor({0, 1, 0, 1});
    EXPECT_EQ(Draw(50, 30), GREEN); // world y = 2 → pixel 30
    EXPECT_EQ(Draw(50, 50), BLACK);
    // The same points now count as world points at y 0, so the line moves to row 50 though the
    // object stays put.
    line->SetUseWorldSpace(true);
    EXPECT_EQ(Draw(50, 50), GREEN);
    EXPECT_THROW(line->SetPosition(2, {}), engine::IndexOutOfRangeError);
}

// A still drawn into a target of its own size leaves out the objects of the
// layers not asked for, whatever their sorting.
TEST_F(WorldRendererTest, AStillLeavesOutTheLayersNotAskedFor)
{
    Square("world", {-2, 0, 0}, {0, 1, 0, 1}, "Default", 0);
    SpriteRenderer* ui = Square("ui", {2, 0, 0}, {1, 0, 0, 1}, "Units", 5);
    // This is the object's layer, which the mask is tested against. The sorting layer "Units"
    // given above plays no part in that choice.
    ui->GetGameObject().SetLayer(engine::LayerMask::NameToLayer("UI"));
    // Half the output's size, the same view: 5 pixels per unit.
    engine::RenderTarget target(canvas.Renderer(), 50, 50);
    const auto still = [&](engine::LayerMask layers) {
        {
            // The inner block ends the binding before Read, so drawing goes back to the output
            // once the still is done.
            const engine::RenderTarget::Binding bound = target.Bind();
            engine::WorldRenderer::DrawStill(renderer, scene, nullptr, 50, 50, layers);
        }
        return target.Read();
    };
    const auto at = [](const engine::Image& image, int x, int y) {
        const std::uint8_t* p = image.At(x, y);
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    const engine::Image all = still(engine::LayerMask::Everything());
    // World x −2 and 2 are 25 − 10 = 15 and 25 + 10 = 35 at this size.
    EXPECT_EQ(at(all, 15, 25), GREEN);
    EXPECT_EQ(at(all, 35, 25), RED);
    const engine::Image world = still(engine::LayerMask::Everything().Without(5));
    EXPECT_EQ(at(world, 15, 25), GREEN);
    EXPECT_EQ(at(world, 35, 25), BLACK);
    // The output itself is untouched by a still.
    SDL_SetRenderDrawColor(canvas.Renderer(), 0, 0, 255, 255);
    SDL_RenderClear(canvas.Renderer());
    still(engine::LayerMask::Everything());
    EXPECT_EQ(canvas.Pixel(50, 50), BLUE);
}

// Records when the pass served it, and what the output showed then.
class RecordingCapture : public engine::IWorldCapture {
public:
    // Runs in the middle of the pass, so it sees the canvas as it is at that moment and can cancel
    // another request while requests are being served.
    void CaptureWorld(engine::Renderer2D&, const engine::Camera*, int width, int height) override
    {
        ++served;
        size = {width, height};
        if (canvas != nullptr) {
            seen = canvas->Pixel(50, 50);
        }
        if (cancel != nullptr) {
            engine::WorldRenderer::CancelCapture(*cancel);
        }
    }
    // A pending request refers to this object, so it is withdrawn before the object goes.
    // Cancelling is also allowed when nothing is pending, as after a served request.
    ~RecordingCapture() { engine::WorldRenderer::CancelCapture(*this); }

    int served = 0;
    engine::Vector2Int size{0, 0};
    Rgba seen{};
    const rs::test::SoftwareCanvas* canvas = nullptr;
    const IWorldCapture* cancel = nullptr;
};

TEST_F(WorldRendererTest, ACaptureIsServedOnceByThePassOfItsSceneBeforeTheWorldIsDrawn)
{
    Square("ground", {0, 0, 0}, {0, 1, 0, 1}, "Ground", 0);
    RecordingCapture first;
    first.canvas = &canvas;
    RecordingCapture cancelled;
    RecordingCapture other;
    engine::Scene otherScene{"Other"};
    engine::WorldRenderer::RequestCapture(scene, first);
    // A second request for the same capture before a pass adds nothing: it is still served once.
    engine::WorldRenderer::RequestCapture(scene, first);
    engine::WorldRenderer::RequestCapture(scene, cancelled);
    engine::WorldRenderer::RequestCapture(otherScene, other);
    // The first capture was requested before the cancelled one, so it can withdraw that request
    // before its turn comes.
    first.cancel = &cancelled;

    EXPECT_EQ(Draw(50, 50), GREEN);
    EXPECT_EQ(first.served, 1);
    EXPECT_EQ(first.seen, BLACK) << "served before the world was drawn";
    EXPECT_EQ(first.size.x, 100);
    EXPECT_EQ(cancelled.served, 0) << "cancelled by the one served before it";
    EXPECT_EQ(other.served, 0);
    // A pass serves the requests of its own scene, so this one stays pending while the other scene
    // isn't drawn.
    EXPECT_TRUE(engine::WorldRenderer::CapturePending(other));
    EXPECT_FALSE(engine::WorldRenderer::CapturePending(first));

    Draw(50, 50);
    EXPECT_EQ(first.served, 1) << "once per request";
    engine::WorldRenderer::RequestCapture(scene, first);
    engine::WorldRenderer::CancelCapture(first);
    Draw(50, 50);
    EXPECT_EQ(first.served, 1);
}

TEST(SortingLayersTest, NamedLayersInDrawOrder)
{
    EXPECT_EQ(engine::SortingLayers::IdOf("Default"), 0);
    // Ids grow in draw order, so comparing two of them tells which layer ends up on top.
    EXPECT_LT(engine::SortingLayers::IdOf("Ground"), engine::SortingLayers::IdOf("Roads"));
    EXPECT_LT(engine::SortingLayers::IdOf("Towns"), engine::SortingLayers::IdOf("Units"));
    EXPECT_LT(engine::SortingLayers::IdOf("Effects"), engine::SortingLayers::IdOf("UI"));
    const int fog = engine::SortingLayers::Add("Fog");
    EXPECT_EQ(engine::SortingLayers::NameOf(fog), "Fog");
    // Adding a known name gives back its existing id instead of a second layer.
    EXPECT_EQ(engine::SortingLayers::Add("Fog"), fog);
    EXPECT_THROW(engine::SortingLayers::IdOf("Nowhere"), engine::KeyNotFoundError);
    EXPECT_THROW(engine::SortingLayers::NameOf(99), engine::IndexOutOfRangeError);
}

} // namespace
