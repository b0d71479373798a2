// The battle's ground drawn through the world pass's backdrop cache, with the
// real art: the cached picture must equal drawing the ground anew pixel for
// pixel, and be drawn again exactly when the camera, the output or the
// terrain changes.
#include "../PictureBattleViewsFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/BackdropCache.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/RendererComponent.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "presentation/scenery/SceneryObject.h"
#include "simulation/SceneryPiece.h"
#include "simulation/TerrainData.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class GroundCacheTest : public rs::test::PictureBattleViewsFixture {
protected:
    void SetUp() override
    {
        // The app's output format: the cache draws in the output's own.
        SetUpPictures(320, 240, SDL_PIXELFORMAT_ARGB8888);
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        camera->SetBackgroundColor({0.2f, 0.3f, 0.1f, 1.0f});
        Load();
        renderer = std::make_unique<engine::Renderer2D>(sdl);
    }

    void TearDown() override
    {
        cache.Release();
        renderer.reset();
        PictureBattleViewsFixture::TearDown();
    }

    // The world pass on an output cleared to the camera's background, as the
    // app loop runs it.
    engine::Image Draw(int width, int height, engine::BackdropCache* backdrop)
    {
        camera->SetOutputSize(width, height);
        SDL_Rect all{0, 0, width, height};
        SDL_RenderSetViewport(sdl, &all);
        const engine::Color bg = camera->BackgroundColor();
        SDL_SetRenderDrawColor(sdl, engine::Color::ToByte(bg.r), engine::Color::ToByte(bg.g),
                               engine::Color::ToByte(bg.b), 255);
        SDL_RenderClear(sdl);
        engine::WorldRenderer::Draw(*renderer, *scene, camera, width, height, backdrop);
        return engine::Image::ReadPixels(sdl);
    }

    std::unique_ptr<engine::Renderer2D> renderer;
    engine::BackdropCache cache;
};

bool SamePixels(const engine::Image& a, const engine::Image& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.At(0, 0), b.At(0, 0), static_cast<std::size_t>(a.Width() * a.Height() * 4)) == 0;
}

struct Step {
    const char* what;
    std::function<void()> change;
    bool redrawn;
    int width = 320;
    int height = 240;
};

TEST_F(GroundCacheTest, CachedGroundEqualsAFreshDrawAndIsRedrawnWhenTheViewOrTerrainChanges)
{
    // A dirt patch in the first weight: the first blend layer shows once
    // the terrain changes.
    auto paintDirt = [this] {
        sim::TerrainData& data = Map().GetTerrainData();
        for (std::size_t i = 0; i < data.values.size(); i += 3) {
            data.values[i] = {0.9f, 0.0f};
        }
        data.UpdateChange();
    };
    const std::vector<Step> steps = {
        {"first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"camera moved",
         [this] {
             camera->GetTransform().SetPosition({0.75f, -0.5f, -10.0f});
         },
         true},
        {"camera zoomed out past the ground", [this] { camera->SetOrthographicSize(9.0f); }, true},
        {"output resized", [] {}, true, 300, 200},
        {"background changed",
         [this] {
             camera->SetBackgroundColor({0, 0, 0.5f, 1});
         },
         true, 300, 200},
        {"camera zoomed in", [this] { camera->SetOrthographicSize(4.0f); }, true, 300, 200},
        {"terrain painted", paintDirt, true, 300, 200},
        {"still nothing changed", [] {}, false, 300, 200},
    };
    engine::Image previous = Draw(320, 240, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const std::uint64_t before = cache.Redraws();
        const std::uint64_t groundBefore = cache.BaseRedraws();
        const engine::Image cached = Draw(step.width, step.height, &cache);
        EXPECT_EQ(cache.Redraws() - before, step.redrawn ? 1u : 0u);
        // Every change here reaches the ground.
        EXPECT_EQ(cache.BaseRedraws() - groundBefore, step.redrawn ? 1u : 0u);
        const engine::Image fresh = Draw(step.width, step.height, nullptr);
        EXPECT_TRUE(SamePixels(cached, fresh));
        if (step.redrawn && &step != &steps.front()) {
            // Every change above shows on the screen.
            EXPECT_FALSE(SamePixels(fresh, previous));
        }
        previous = fresh;
    }
}

TEST_F(GroundCacheTest, GroundIsCachedOnlyWhileItLiesUnderEverythingElse)
{
    const engine::Image before = Draw(320, 240, &cache);
    ASSERT_EQ(cache.Redraws(), 1u);
    // The towns and roads put beneath the ground: a cached picture cannot
    // keep that order, so the pass draws everything afresh.
    for (engine::RendererComponent* r : scene->FindObjectsOfType<engine::RendererComponent>()) {
        if (!r->IsBackdrop()) {
            r->SetSortingLayerName("Default");
        }
    }
    const engine::Image fresh = Draw(320, 240, nullptr);
    EXPECT_FALSE(SamePixels(fresh, before));
    EXPECT_TRUE(SamePixels(Draw(320, 240, &cache), fresh));
    EXPECT_EQ(cache.Redraws(), 1u);
}

// Scenery joins the cached ground: the picture with trees and rocks equals a
// fresh draw, stays cached while they stand still and is drawn again when one
// moves (the editor drags pieces).
TEST_F(GroundCacheTest, SceneryIsDrawnIntoTheCachedGround)
{
    std::string level = rs::test::THREE_TOWN_LEVEL;
    const std::string pieces =
        R"("scenery":[{"sceneryName":"Tree","position":{"x":-1500,"y":-1000,"z":2000},"scale":{"x":1000,"y":1000}},)"
        R"({"sceneryName":"Rock","position":{"x":1500,"y":-1500,"z":2000},"scale":{"x":1200,"y":1200}},)"
        R"({"sceneryName":"Pine","position":{"x":0,"y":-2500,"z":2000},"scale":{"x":1000,"y":1000}}],)";
    level.replace(level.find(R"("scenery":[],)"), std::string(R"("scenery":[],)").size(), pieces);
    sim::Game::Instance().LoadLevelText(level, "Scenery");
    scene->RunFrame();
    const std::vector<pres::SceneryObject*> views = scene->FindObjectsOfType<pres::SceneryObject>();
    ASSERT_EQ(views.size(), 3u);
    for (const pres::SceneryObject* view : views) {
        ASSERT_TRUE(view->sprite->GetSprite().Valid()) << view->Piece()->sceneryName;
        EXPECT_TRUE(view->sprite->IsBackdrop());
    }

    const engine::Image withoutCache = Draw(320, 240, nullptr);
    const std::uint64_t first = cache.Redraws();
    EXPECT_TRUE(SamePixels(Draw(320, 240, &cache), withoutCache));
    EXPECT_EQ(cache.Redraws(), first + 1);
    EXPECT_TRUE(SamePixels(Draw(320, 240, &cache), withoutCache));
    EXPECT_EQ(cache.Redraws(), first + 1) << "nothing moved";

    views[0]->GetTransform().SetPosition({-2.5f, -1.0f, 2.0f});
    const engine::Image moved = Draw(320, 240, nullptr);
    EXPECT_FALSE(SamePixels(moved, withoutCache));
    EXPECT_TRUE(SamePixels(Draw(320, 240, &cache), moved));
    EXPECT_EQ(cache.Redraws(), first + 2);
}

TEST_F(GroundCacheTest, BackdropAboveSomethingElseIsDrawnAsUsualWhileTheGroundStaysCached)
{
    engine::RendererComponent* ground = nullptr;
    engine::RendererComponent* road = nullptr;
    engine::RendererComponent* other = nullptr;
    for (engine::RendererComponent* r : scene->FindObjectsOfType<engine::RendererComponent>()) {
        if (r->IsBackdrop() && r->SortingLayerName() == "Ground" && ground == nullptr) {
            ground = r;
        } else if (r->IsBackdrop() && r->SortingLayerName() == "Roads" && road == nullptr) {
            road = r;
        } else if (!r->IsBackdrop() && r->IsActiveAndEnabled() && other == nullptr) {
            other = r;
        }
    }
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(road, nullptr);
    ASSERT_NE(other, nullptr);
    Draw(320, 240, &cache);
    ASSERT_EQ(cache.Redraws(), 1u);
    // Something that is no backdrop put between the ground and the roads:
    // the roads leave the picture and are drawn over it, the ground stays.
    other->SetSortingLayerName("Roads");
    other->SetSortingOrder(road->SortingOrder() - 1);
    const engine::Image cached = Draw(320, 240, &cache);
    EXPECT_EQ(cache.Redraws(), 2u);
    EXPECT_TRUE(SamePixels(cached, Draw(320, 240, nullptr)));
    Draw(320, 240, &cache);
    EXPECT_EQ(cache.Redraws(), 2u);
    // Highlighting that road now changes nothing in the picture.
    auto* line = dynamic_cast<engine::LineRenderer*>(road);
    ASSERT_NE(line, nullptr);
    line->SetColor({1.0f, 0.45f, 0.35f, 1.0f});
    EXPECT_TRUE(SamePixels(Draw(320, 240, &cache), Draw(320, 240, nullptr)));
    EXPECT_EQ(cache.Redraws(), 2u);
}

TEST_F(GroundCacheTest, RoadsAreCachedWithTheGroundAndRedrawnWhenHighlighted)
{
    std::vector<engine::RendererComponent*> roads;
    for (engine::RendererComponent* r : scene->FindObjectsOfType<engine::RendererComponent>()) {
        if (r->IsBackdrop() && r->SortingLayerName() == "Roads") {
            roads.push_back(r);
        }
    }
    ASSERT_FALSE(roads.empty());
    Draw(320, 240, &cache);
    ASSERT_EQ(cache.Redraws(), 1u);
    auto* line = dynamic_cast<engine::LineRenderer*>(roads.front());
    ASSERT_NE(line, nullptr);
    line->SetColor({1.0f, 0.45f, 0.35f, 1.0f});
    const engine::Image cached = Draw(320, 240, &cache);
    EXPECT_EQ(cache.Redraws(), 2u);
    // Over a kept copy of the ground: the ground itself is not drawn again.
    EXPECT_EQ(cache.BaseRedraws(), 1u);
    EXPECT_TRUE(SamePixels(cached, Draw(320, 240, nullptr)));
}

} // namespace
