// Draws a whole battlefield headless with the real art and checks the
// picture; with RS_VIEWS_SCREENSHOT_DIR set it also keeps the PNGs there.
#include "PictureBattleViewsFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/pool/Pool.h"
#include "simulation/Spawner.h"
#include "simulation/TimeEvents.h"
#include "simulation/Unit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Builds the level as JSON text. Ids are unique across towns, dungeons, bridges and narrow
// passages, because attachedTownsIds refers to all four lists alike: town 1 links to town 3,
// passage 7 and bridge 10. Each link is written at both ends, so a changed link needs both entries
// edited.
std::string ShowcaseLevel()
{
    // A dirt patch and a sandy corner in the terrain weights (grid 38 x 26).
    std::string weights;
    for (int i = 0; i < 26; ++i) {
        for (int j = 0; j < 38; ++j) {
            const float dx = (j - 14.0f) / 6.0f;
            const float dy = (i - 9.0f) / 4.0f;
            // The dirt is an ellipse around column 14, row 9, with half-widths 6 and 4. Column 20
            // of row 9 gives dx = 1 and so falls just outside. The sand takes columns 29 to 37 of
            // rows 0 to 7, clear of the ellipse.
            const int dirt = dx * dx + dy * dy < 1.0f ? 800 : 0;
            const int sand = j > 28 && i < 8 ? 900 : 0;
            // The comma goes before every entry but the first, as JSON allows none after the last.
            weights += (weights.empty() ? "" : ",") + std::string("{\"x\":") + std::to_string(dirt) +
                       ",\"y\":" + std::to_string(sand) + "}";
        }
    }
    return std::string(R"({"towns":[)") +
           R"({"id":1,"attachedTownsIds":[3,7,10],"townUiPosition":0,"owner":1,"level":2,"basePopulation":14,"position":{"x":-5.0,"y":-1.0}},)"
           R"({"id":2,"attachedTownsIds":[3,7],"townUiPosition":0,"owner":2,"level":1,"basePopulation":10,"position":{"x":5.0,"y":1.5}},)"
           R"({"id":3,"attachedTownsIds":[1,2,5],"townUiPosition":0,"owner":0,"level":1,"basePopulation":5,"position":{"x":-0.5,"y":3.2}},)"
           R"({"id":4,"attachedTownsIds":[10,20],"townUiPosition":3,"owner":3,"level":3,"basePopulation":20,"position":{"x":3.5,"y":-3.0}},)"
           R"({"id":5,"attachedTownsIds":[3],"townUiPosition":0,"owner":1,"level":1,"basePopulation":6,"position":{"x":-5.5,"y":3.0}}],)"
           R"("dungeons":[{"id":20,"attachedTownsIds":[4],"townUiPosition":0,"owner":5,"level":1,"basePopulation":0,"position":{"x":7.0,"y":-1.8},"type":0}],)"
           R"("bridges":[{"id":10,"attachedTownsIds":[1,4],"townUiPosition":0,"owner":0,"level":1,"basePopulation":3,"position":{"x":-0.8,"y":-2.0}}],)"
           R"("narrowPassages":[{"id":7,"attachedTownsIds":[1,2],"townUiPosition":0,"owner":0,"level":1,"basePopulation":0,"position":{"x":0.0,"y":0.25},"perpendicularVector":{"x":0,"y":0.5},"orientation":3,"angleOffset":0}],)"
           R"("scenery":[],"terrainData":{"intValues":[)" +
           weights + R"(],"mapSize":{"x":8,"y":5},"resolutionMultiplier":2},"baseCameraPosition":{"x":0.0,"y":0.0}})";
}

class BattlefieldPictureTest : public rs::test::PictureBattleViewsFixture {
protected:
    BattlefieldPictureTest() { levelFile = ShowcaseLevel(); }

    void SetUp() override
    {
        SetUpPictures(outputWidth, outputHeight, SDL_PIXELFORMAT_RGBA32);
        // A skip or a failed assertion inside SetUpPictures returns only from that helper, so it
        // has to be checked here; otherwise Load would run without the scene and views being set
        // up.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Load();
    }

    // Plays a little: a send from each side, a fight's losses, a selection.
    void Stage()
    {
        sim::TimeEvents::speed = sim::TimeEvents::BASE_SPEED;
        sim::Spawner::SpawnUnit(TownById(1), TownById(3), false);
        sim::Spawner::SpawnUnit(TownById(2), TownById(3), false);
        // Fifty steps of 1/60 pass about 0.83 seconds to LateStep, each after its scene frame, so
        // the units sent above are under way when the picture is taken.
        for (int i = 0; i < 50; ++i) {
            scene->RunFrame();
            sim::TimeEvents::LateStep(1.0f / 60.0f);
        }
        TownById(1).SetTownInternalState(sim::ETownInternalState::Selected);
        TownById(3).SetTownInternalState(sim::ETownInternalState::Reachable);
        TownById(5).WriteTarget(&TownById(3));
        // One more frame after the state changes, so that whatever the scene updates per frame can
        // take them up before drawing.
        scene->RunFrame();
    }

    // Draws the scene once and returns the pixels. The size should be the one SetUp made the
    // surface with. The camera keeps it afterwards, which lets a test turn world points into
    // pixels of the returned image.
    engine::Image DrawOn(int width, int height)
    {
        camera->SetOutputSize(width, height);
        engine::Renderer2D renderer(sdl);
        SDL_SetRenderDrawColor(sdl, 20, 30, 50, 255);
        SDL_RenderClear(sdl);
        engine::WorldRenderer::Draw(renderer, *scene, camera, width, height);
        engine::Image image = engine::Image::ReadPixels(sdl);
        // Without the variable nothing is written. The size in the name keeps the 1280x720 and
        // 800x450 pictures from overwriting each other.
        if (const char* dir = std::getenv("RS_VIEWS_SCREENSHOT_DIR"); dir != nullptr) {
            image.WritePng(std::string(dir) + "/battlefield_" + std::to_string(width) + "x" + std::to_string(height) +
                           ".png");
        }
        return image;
    }

    // SetUp reads these, so a derived fixture changes them in its constructor, which runs earlier.
    int outputWidth = 1280;
    int outputHeight = 720;
};

// Sums the absolute differences of the first three bytes, giving 0 to 765 and ignoring alpha. The
// bytes are promoted to int before subtracting, so a negative difference does not wrap: (20, 30,
// 50) against (60, 30, 40) gives 50.
int Difference(const std::uint8_t* a, const std::uint8_t* b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(BattlefieldPictureTest, TownsRoadsAndGroundAreDrawn)
{
    Stage();
    engine::Image image = DrawOn(1280, 720);
    ASSERT_EQ(image.Width(), 1280);
    const auto toPixel = [&](engine::Vector2 world) {
        const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return std::pair<int, int>{static_cast<int>(screen.x), static_cast<int>(screen.y)};
    };
    // A point of open ground, a town's building and the middle of a road.
    const auto [gx, gy] = toPixel({-6.5f, 3.5f});
    // These points follow from ShowcaseLevel and must move with it. This one lies 0.4 above town 2
    // at (5, 1.5); the road point is midway between town 2 and town 3 at (-0.5, 3.2).
    const auto [tx, ty] = toPixel({5.0f, 1.9f});
    const auto [rx, ry] = toPixel({2.25f, 2.35f});
    const std::uint8_t* ground = image.At(gx, gy);
    EXPECT_GT(Difference(image.At(tx, ty), ground), 60) << "no town drawn";
    EXPECT_GT(Difference(image.At(rx, ry), ground), 40) << "no road drawn";
    // The ground is not the clear colour.
    EXPECT_GT(Difference(ground, std::array<std::uint8_t, 3>{20, 30, 50}.data()), 40);
}

class SmallBattlefieldPictureTest : public BattlefieldPictureTest {
protected:
    SmallBattlefieldPictureTest()
    {
        outputWidth = 800;
        outputHeight = 450;
    }
};

TEST_F(SmallBattlefieldPictureTest, TheFieldFitsASmallerOutput)
{
    Stage();
    // Repeats the size set in the constructor, which is also the size of the surface drawn on.
    engine::Image image = DrawOn(800, 450);
    EXPECT_EQ(image.Width(), 800);
    EXPECT_EQ(image.Height(), 450);
}

} // namespace
