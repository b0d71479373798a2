// The pause menu's blurred backdrop in the battle scene the app builds, with
// the real art, drawn by SDL's software renderer as the headless game draws:
// the picture behind the menu is the world without the UI, blurred, taken
// once per showing, at the size the screen asks for.
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRenderer.h"
#include "input/camera/CameraControls.h"
#include "levelmap/MetamapUI.h"
#include "screens/GameUi.h"
#include "screens/Overlay.h"
#include "screens/TopLevelUI.h"
#include "simulation/Game.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using State = screens::GameUi::EGameUIState;

// Keeps the probes' texture as long as the scene.
class TextureHolder : public engine::Component {
public:
    engine::Texture texture;
};

// How many pixels of a picture pass a test of their colour.
int Count(const engine::Image& image, const std::function<bool(int r, int g, int b)>& test)
{
    int found = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            found += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    return found;
}

// Mean difference between neighbouring pixels: low for a blurred picture.
double Roughness(const engine::Image& image)
{
    double sum = 0.0;
    int n = 0;
    for (int y = 0; y + 1 < image.Height(); ++y) {
        for (int x = 0; x + 1 < image.Width(); ++x) {
            const std::uint8_t* p = image.At(x, y);
            const std::uint8_t* right = image.At(x + 1, y);
            const std::uint8_t* down = image.At(x, y + 1);
            for (int c = 0; c < 3; ++c) {
                sum += std::abs(p[c] - right[c]) + std::abs(p[c] - down[c]);
            }
            ++n;
        }
    }
    return n > 0 ? sum / n : 0.0;
}

bool Magenta(int r, int g, int b)
{
    return r - g > 60 && b - g > 60;
}

class PauseBackdropTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 450;

    void SetUp() override
    {
        const std::filesystem::path art = std::filesystem::path(RS_BIN_DIR) / ".." / "assets" / "art";
        if (!std::filesystem::exists(art / "manifest.json")) {
            GTEST_SKIP() << "no art in " << art.string();
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The headless output's format; big enough for every size drawn.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::Renderer2D>(sdl);
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::Time::SetFixedFrameTime(1.0f / 60.0f);
        engine::Scene::MakeCurrent(scene.get());
        built = app::BuildBattleScene(*scene, sdl);
        textures = scene->CreateGameObject("Textures")->AddComponent<TextureHolder>();
        const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        textures->texture = engine::Texture::FromPixels(sdl, 4, 4, white.data());

        // Into the battle as --skip-intro=battle goes: the level, past its
        // versus card, Start, the camera at the start without the flight.
        sim::Game::Instance().LoadMap(0);
        built.metamap->FinishVsScreen();
        built.topLevelUi->DisableUi();
        built.gameUi->button_Start();
        built.cameraControls->StopAllRoutines();
        built.cameraControls->MoveCameraToStartLocation(0.0f);
        Frame();
        overlay = built.gameUi->blurOverlay->GetComponent<screens::Overlay>();
        ASSERT_NE(overlay, nullptr);
    }

    void TearDown() override
    {
        scene.reset();
        renderer.reset();
        engine::ClassWide::ResetAll();
        if (sdl != nullptr) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        SDL_Quit();
    }

    // One frame as the app runs it: the scene, then the world and UI passes
    // on an output cleared to the camera's background.
    void Frame(int width = WIDTH, int height = HEIGHT)
    {
        engine::Time::Advance();
        scene->RunFrame();
        const engine::Camera* camera = engine::Camera::Main();
        const engine::Color bg = camera->BackgroundColor();
        SDL_Rect all{0, 0, width, height};
        SDL_RenderSetViewport(sdl, &all);
        SDL_SetRenderDrawColor(sdl, engine::Color::ToByte(bg.r), engine::Color::ToByte(bg.g),
                               engine::Color::ToByte(bg.b), 255);
        SDL_RenderClear(sdl);
        engine::WorldRenderer::Draw(*renderer, *scene, camera, width, height);
        engine::UIRenderer::Draw(*renderer, *scene, width, height);
    }

    engine::Image Output() const { return engine::Image::ReadPixels(sdl); }
    engine::Image Backdrop() const { return overlay->TempTexture()->Read(); }

    // A square of world units at the camera's centre, in a colour, on a layer.
    engine::SpriteRenderer* WorldSquare(const char* name, float size, engine::Color color, const char* layer)
    {
        engine::GameObject* object = scene->CreateGameObject(name);
        object->SetLayer(engine::LayerMask::NameToLayer(layer));
        const engine::Vector3 centre = engine::Camera::Main()->Position();
        object->GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        auto* square = object->AddComponent<engine::SpriteRenderer>();
        engine::Sprite sprite;
        sprite.texture = &textures->texture;
        sprite.rect = {0, 0, 4, 4};
        sprite.pixelsPerUnit = 4.0f / size;
        square->SetSprite(sprite);
        square->SetColor(color);
        square->SetSortingLayerName("Units");
        return square;
    }

    void OpenTheMenu()
    {
        built.gameUi->OnButtonSettingsClicked();
        ASSERT_EQ(built.gameUi->State(), State::SettingsMenu);
        Frame();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer2D> renderer;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
    TextureHolder* textures = nullptr;
    screens::Overlay* overlay = nullptr;
};

TEST_F(PauseBackdropTest, TheMenuShowsTheBlurredWorldWithoutTheUi)
{
    // Magenta on the screen in two ways: a UI element on the game's canvas,
    // drawn above the backdrop, and a world square on the UI layer.
    engine::GameObject* canvas = built.gameUi->GetGameObject().Parent();
    engine::GameObject* probe = scene->CreateGameObject("MagentaProbe", canvas);
    auto* rect = probe->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({1000.0f, 500.0f});
    probe->AddComponent<engine::UIImage>()->SetColor({1.0f, 0.0f, 1.0f, 1.0f});
    WorldSquare("MagentaOnTheUiLayer", 4.0f, {1.0f, 0.0f, 1.0f, 1.0f}, "UI");

    OpenTheMenu();
    ASSERT_EQ(overlay->PicturesTaken(), 1u);
    ASSERT_NE(overlay->TempTexture(), nullptr);
    EXPECT_EQ(overlay->backgroundImage->GetTexture(), &overlay->TempTexture()->GetTexture());
    // The probes are on the screen...
    EXPECT_GT(Count(Output(), Magenta), 10000);
    // ...and nowhere in the picture, which shows the battlefield: mostly the
    // green ground, with the roads' and towns' warmer colours blurred into
    // it (the thin roads are only a few pixels of a 256 pixel wide picture).
    const engine::Image backdrop = Backdrop();
    const int pixels = backdrop.Width() * backdrop.Height();

    EXPECT_EQ(Count(backdrop, Magenta), 0);
    EXPECT_GT(Count(backdrop, [](int r, int g, int b) { return g > r + 15 && g > b + 15; }), pixels / 2);
    EXPECT_GT(Count(backdrop, [](int r, int g, int) { return r + 10 > g; }), pixels / 400);

    // Blurred: far smoother than the same still drawn without the blur.
    engine::RenderTarget sharp(sdl, backdrop.Width(), backdrop.Height());
    {
        const engine::RenderTarget::Binding bound = sharp.Bind();
        engine::WorldRenderer::DrawStill(*renderer, *scene, engine::Camera::Main(), sharp.Width(), sharp.Height(),
                                         engine::LayerMask::Everything().Without(5));
    }
    const double sharpRoughness = Roughness(sharp.Read());
    EXPECT_GT(sharpRoughness, 0.0);
    EXPECT_LT(Roughness(backdrop), sharpRoughness * 0.5);
}

TEST_F(PauseBackdropTest, EveryShowingTakesOnePictureOfTheWorldAsItIsThen)
{
    const auto red = [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; };
    OpenTheMenu();
    ASSERT_EQ(overlay->PicturesTaken(), 1u);
    EXPECT_EQ(Count(Backdrop(), red), 0);
    // While the menu shows, frames take no new picture.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(overlay->PicturesTaken(), 1u);

    built.gameUi->OnButtonResumeClicked();
    ASSERT_EQ(built.gameUi->State(), State::InGame);
    Frame();
    EXPECT_FALSE(overlay->IsActiveAndEnabled());
    WorldSquare("RedSquare", 3.0f, {1.0f, 0.0f, 0.0f, 1.0f}, "Default");
    OpenTheMenu();
    EXPECT_EQ(overlay->PicturesTaken(), 2u);
    EXPECT_GT(Count(Backdrop(), red), 100);
}

// The working textures follow the screen: textureWidth wide, the screen's
// proportion high; a new screen size while the menu shows remakes them and
// takes a new picture.
TEST_F(PauseBackdropTest, TheTexturesFollowTheScreenSize)
{
    struct Case {
        int width, height;
        int textureHeight;
    };
    const Case cases[] = {{800, 450, 144}, {1280, 720, 144}, {1920, 1080, 144}, {720, 1280, 455}, {1024, 768, 192}};
    OpenTheMenu();
    std::uint64_t pictures = overlay->PicturesTaken();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        Frame(c.width, c.height);
        ASSERT_NE(overlay->RenderTexture(), nullptr);
        EXPECT_EQ(overlay->RenderTexture()->Width(), 256);
        EXPECT_EQ(overlay->RenderTexture()->Height(), c.textureHeight);
        EXPECT_EQ(overlay->TempTexture()->Width(), 256);
        EXPECT_EQ(overlay->TempTexture()->Height(), c.textureHeight);
        EXPECT_FLOAT_EQ(overlay->Scale(), 256.0f / static_cast<float>(c.width));
        const engine::Vector2Int size = screens::Overlay::TextureSize(256, c.width, c.height);
        EXPECT_EQ(size.y, c.textureHeight);
        if (c.width != WIDTH) {
            EXPECT_EQ(overlay->PicturesTaken(), ++pictures);
        }
    }
}

} // namespace
