/*
 * Builds the battle scene with its pictures at four output sizes, sends groups out from the
 * player's towns and measures labels and emblems in output pixels. SetUp brings the game past its
 * opening screens into running play; the test then zooms out, gives orders and runs one second of
 * fixed frames. A height goes from font rows to world units through the label's line height and
 * scale, and from there to pixels through the camera. Nothing is read back from the drawn picture,
 * so the small render target does not affect the results.
 */
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/render/Font.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "input/camera/CameraControls.h"
#include "levelmap/MetamapUI.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/BattleViews.h"
#include "presentation/pool/CountLabelLayout.h"
#include "presentation/pool/Pool.h"
#include "presentation/town/TownObject.h"
#include "presentation/town/TownObjectRuntimeRepository.h"
#include "presentation/unit/UnitObject.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

// The battlefield's numbers and emblems on screen at phone and desktop
// sizes, in the battle scene the app builds with its pictures (a software
// renderer over the generated art): every shown digit is at least 4 % of the
// output's shorter side tall (18 px at 800 x 450) and every town emblem at
// least 5.3 % (24 px at 800 x 450), whatever the camera's zoom. The digit's height
// is measured on the label font's own rendering of "0", so it holds for the
// font the game draws with.
namespace {

struct Size {
    int width;
    int height;
};

class BattlefieldLabelSizeTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        const std::filesystem::path art = std::filesystem::path(RS_BIN_DIR) / ".." / "assets" / "art";
        // A skip here leaves SetUp early, but TearDown still runs, with surface and sdl still
        // null.
        if (!std::filesystem::exists(art / "manifest.json")) {
            GTEST_SKIP() << "no art in " << art.string();
        }
        // The driver is chosen during SDL_Init, so the hint has to come first. The dummy driver
        // needs no display and opens no window.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // This only gives the software renderer something to draw on. The size under test is the
        // one passed to Screen::SetSize below.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        engine::Time::SetFixedFrameTime(0.05f);
        engine::Scene::MakeCurrent(scene.get());
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene, sdl);
        // The phone of the fallback: no display DPI to go by.
        built.views.labels->pixelsPerMillimetre = 0.0f;
        font = pres::ArtCatalogue::Instance().LabelFont();
        if (font == nullptr) {
            GTEST_SKIP() << "no label font";
        }
        sim::Game::Instance().LoadMap(0);
        built.metamap->FinishVsScreen();
        built.topLevelUi->DisableUi();
        built.gameUi->button_Start();
        // Cuts the camera's routines short instead of waiting for the start flight, so the test
        // places the camera and unpauses the game itself.
        built.cameraControls->StopAllRoutines();
        built.cameraControls->MoveCameraToStartLocation(0.0f);
        sim::Game::Instance().UnPauseGame();
    }

    void TearDown() override
    {
        // The scene goes first because it was built with the renderer, and the renderer goes
        // before the surface it draws on.
        scene.reset();
        engine::ClassWide::ResetAll();
        if (sdl != nullptr) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        SDL_Quit();
    }

    void Run(float seconds)
    {
        // The step equals the fixed frame time set in SetUp, so one second is about 20 frames.
        // Changing one without the other would make the seconds wrong.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine::Time::Advance();
            scene->RunFrame();
        }
    }

    // Rows of "0" as the label font renders it, per line of the font.
    float DigitPerLine() const
    {
        SDL_Surface* zero =
            font->Render("0", engine::Color::White(), engine::EHorizontalAlign::Center, 0, engine::Color::Black());
        // An ASSERT cannot be used in a function that returns a value, hence the separate null
        // check. The 0 it returns makes the size checks fail too.
        EXPECT_NE(zero, nullptr);
        if (zero == nullptr) {
            return 0.0f;
        }
        // A known pixel format puts alpha in the top eight bits, where the row count below looks
        // for it.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(zero, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(zero);
        int rows = 0;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // The pitch is in bytes and may exceed the visible width, so the row offset is added
            // to a byte pointer before the cast to pixels.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            // A row counts once one of its pixels is at least about half opaque, so faint smoothed
            // edges do not make the digit taller.
            rows += std::any_of(row, row + argb->w, [](Uint32 p) { return (p >> 24) > 127; }) ? 1 : 0;
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return static_cast<float>(rows) / static_cast<float>(font->LineHeight());
    }

    float PixelsPerUnit() const
    {
        // The orthographic size is half the visible height in world units. With 450 px and a size
        // of 5, ten units fill the height and one unit is 45 px.
        return static_cast<float>(GetParam().height) / (2.0f * built.camera->OrthographicSize());
    }

    float DigitPixels(const engine::TextMesh& label) const
    {
        return DigitPerLine() * label.LineHeight() * label.GetTransform().LossyScale().y * PixelsPerUnit();
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    app::BattleScene built;
    const engine::Font* font = nullptr;
};

TEST_P(BattlefieldLabelSizeTest, NumbersAndEmblemsReachTheirSmallestReadableSize)
{
    // The limits follow the shorter side, so the portrait 720 x 1280 is held to the same pixel
    // sizes as 1280 x 720.
    const float shortSide = static_cast<float>(std::min(GetParam().width, GetParam().height));
    // Out to the overview, where the towns are smallest, and groups on the road.
    built.cameraControls->SetCameraPositionToMapOverview();
    for (sim::Town* town : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
        // A town without linked towns is passed over, as front() on an empty list is undefined.
        if (town->Owner() == sim::ERace::Nyan && !town->attachedTowns.empty()) {
            sim::PlayerCommands::IssueOrder(*town, *town->attachedTowns.front());
        }
    }
    Run(1.0f);

    int towns = 0;
    int emblems = 0;
    for (pres::TownObject* view : pres::TownObjectRuntimeRepository::Instance().TownObjects()) {
        if (!view->LabelVisible()) {
            continue;
        }
        ++towns;
        // Half a pixel is allowed for rounding: at 800 x 450 the limit is 0.04 * 450 - 0.5 = 17.5
        // px.
        EXPECT_GE(DigitPixels(*view->UnitCountUiText()), 0.04f * shortSide - 0.5f) << "town " << view->Town()->id;
        const engine::SpriteRenderer* emblem = view->UnitCountEmblem();
        if (emblem != nullptr && emblem->IsEnabled()) {
            ++emblems;
            const float pixels =
                emblem->GetSprite().WorldSize().y * emblem->GetTransform().LossyScale().y * PixelsPerUnit();
            // At 1280 x 720 this is 24 / 450 * 720 - 0.5 = 37.9 px.
            EXPECT_GE(pixels, 24.0f / 450.0f * shortSide - 0.5f) << "town " << view->Town()->id;
        }
    }
    int groups = 0;
    for (const pres::UnitObject* view : built.views.pool->UnitViews()) {
        if (view->GetGameObject().ActiveInHierarchy() && view->CountTextVisible()) {
            ++groups;
            EXPECT_GE(DigitPixels(*view->countText), 0.04f * shortSide - 0.5f) << "group " << view->Unit()->Id();
        }
    }
    // Hidden labels and emblems are skipped above, so without these counts the test would pass
    // with nothing on screen to measure.
    EXPECT_GT(towns, 0);
    EXPECT_GT(emblems, 0);
    EXPECT_GT(groups, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, BattlefieldLabelSizeTest,
                         ::testing::Values(Size{800, 450}, Size{1280, 720}, Size{1920, 1080}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
