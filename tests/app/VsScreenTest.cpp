// The versus card as the app builds it (app/VsScreenBuilder) over a holder
// that stands for the level map screen, on a canvas set up like the app's,
// stepped frame by frame with a fixed frame time and pressed through the
// event system. The level is a shipped one, loaded through the game.

#include "screens/VsScreen.h"
#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "app/VsScreenBuilder.h"
#include "app/audio/AudioSetup.h"
#include "engine/app/Application.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AudioList.h"
#include "engine/core/StoredSettings.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "framework/audio/AudioClipPlayer.h"
#include "framework/audio/GlobalAudioManager.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/config/MapSave.h"
#include "support/MouseEvent.h"
#include "support/TestEnvironment.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A power of two, so elapsed times add up exactly and every fade ends on a
// known frame.
constexpr float FRAME = 1.0f / 64.0f;
constexpr float ALPHA_TOLERANCE = 1e-4f;

// Shipped levels by the card they name.
constexpr int DUEL_LEVEL = 0; // Cats against Zombies
constexpr int TRIO_LEVEL = 4; // ... Zombies and Toasters
constexpr int QUAD_LEVEL = 8; // ... Zombies, Toasters and Frogs

engine::RunOptions Headless()
{
    engine::RunOptions o;
    o.headless = true;
    o.frames = 1;
    o.width = 1280;
    o.height = 720;
    return o;
}

SDL_Event Mouse(Uint32 type, int x, int y)
{
    return rs::test::MouseEvent(type, x, y);
}

class VsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::StoredSettings::Open(fs::path(settingsDir.Path()) / "settings.json");
        engine::Time::SetFixedFrameTime(FRAME);
        SetOutput(1280, 720);
        engine::Scene::MakeCurrent(&Scene());
    }

    void TearDown() override { engine::Time::SetFixedFrameTime(0.0f); }

    engine::Scene& Scene() { return application.GetScene(); }

    void SetOutput(int width, int height)
    {
        engine::Screen::SetSize(width, height);
        engine::Input::SetOutputSize(width, height);
    }

    void InstallSound() { audio = app::AudioSetup::Install(application, Scene()); }

    // The event system first, as in the app; the screens' canvas with the
    // app's scaler; the holder the card goes on, with its canvas group.
    void BuildScene()
    {
        Scene().CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* screens = Scene().CreateGameObject("Screens");
        fonts = screens->AddComponent<app::FontSet>();
        ui = std::make_unique<app::UiKit>(Scene(), *fonts);
        engine::GameObject* canvas = Scene().CreateGameObject("TitleCanvas", screens);
        canvas->AddComponent<engine::Canvas>()->SetSortingOrder(20);
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetScaleMode(engine::EScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(app::REFERENCE);
        scaler->SetMatchWidthOrHeight(0.5f);
        holder = ui->Stretched(canvas, "LevelMap");
        ui->Fill(holder, {0.3f, 0.5f, 0.3f, 1.0f});
        holderGroup = holder->AddComponent<engine::CanvasGroup>();
    }

    // Loads the level, then builds its card (what the level map does when a
    // level has started).
    screens::VsScreen* BuildCard(int level)
    {
        sim::Game::Instance().LoadMap(level);
        screens::VsScreen* card = app::BuildVsScreen(*ui, holder, sim::Game::Instance().CurrentMapSave()->vsScreen);
        if (card != nullptr) {
            card->OnFadeOutEnd.Subscribe([this] { ++ends; });
        }
        return card;
    }

    void Frame(std::initializer_list<SDL_Event> events = {})
    {
        engine::Time::Advance();
        engine::Input::BeginFrame();
        for (const SDL_Event& e : events) {
            engine::Input::HandleEvent(e);
        }
        Scene().RunFrame();
        // As the app does with the null sound device: the clips' time goes on.
        if (audio != nullptr) {
            application.Audio()->AdvanceTime(FRAME);
        }
    }

    // A press at the middle of the screen, let go in the next frame.
    void Tap()
    {
        const int x = engine::Screen::Width() / 2;
        const int y = engine::Screen::Height() / 2;
        Frame({Mouse(SDL_MOUSEMOTION, x, y), Mouse(SDL_MOUSEBUTTONDOWN, x, y)});
    }
    void Release()
    {
        const int x = engine::Screen::Width() / 2;
        const int y = engine::Screen::Height() / 2;
        Frame({Mouse(SDL_MOUSEBUTTONUP, x, y)});
    }

    // Frames until the card has ended (at most `limit`); the frame count.
    int FramesUntilEnd(int limit = 1000)
    {
        int frames = 0;
        while (ends == 0 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    bool CardExists() const { return holder->FindChild("VsScreen") != nullptr; }

    rs::test::TempDir settingsDir;
    engine::Application application{Headless()};
    std::unique_ptr<app::AudioSetup> audio;
    app::FontSet* fonts = nullptr;
    std::unique_ptr<app::UiKit> ui;
    engine::GameObject* holder = nullptr;
    engine::CanvasGroup* holderGroup = nullptr;
    int ends = 0;
};

// Frames a fade of `seconds` takes at FRAME: the first step comes with the
// call that starts it, so it is over after this many more frames.
int FadeFrames(float seconds)
{
    return static_cast<int>(std::ceil(seconds / FRAME));
}

TEST_F(VsScreenTest, TheTimelineFadesInBothLayersWaitsThenFadesOutWithTheHolder)
{
    BuildScene();
    Frame();
    screens::VsScreen* card = BuildCard(DUEL_LEVEL);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->mainCanG, nullptr);
    ASSERT_NE(card->erbCanG, nullptr);
    EXPECT_FLOAT_EQ(card->mainCanG->Alpha(), 0.0f) << "nothing shows before Init";
    const float fadeIn = card->fadeInTime;
    const float erbFadeIn = card->erbFadeInTime;
    const float pause = card->pauseAfterFadeIn;
    const float fadeOut = card->fadeOutTime;
    engine::CanvasGroup* main = card->mainCanG;
    engine::CanvasGroup* erb = card->erbCanG;

    card->Init(holderGroup);
    // The main layer: its first step runs inside Init.
    const int mainFrames = FadeFrames(fadeIn);
    for (int i = 0; i < mainFrames; ++i) {
        SCOPED_TRACE("main layer, frame " + std::to_string(i));
        EXPECT_NEAR(main->Alpha(), std::min(1.0f, FRAME * static_cast<float>(i + 1) / fadeIn), ALPHA_TOLERANCE);
        EXPECT_FLOAT_EQ(erb->Alpha(), 0.0f);
        EXPECT_FLOAT_EQ(holderGroup->Alpha(), 1.0f);
        Frame();
    }
    EXPECT_FLOAT_EQ(main->Alpha(), 1.0f);
    // The second layer follows: its first step came in the frame in which the
    // main layer's fade ended.
    const int erbFrames = FadeFrames(erbFadeIn);
    for (int i = 0; i < erbFrames; ++i) {
        SCOPED_TRACE("second layer, frame " + std::to_string(i));
        EXPECT_NEAR(erb->Alpha(), std::min(1.0f, FRAME * static_cast<float>(i + 1) / erbFadeIn), ALPHA_TOLERANCE);
        EXPECT_FLOAT_EQ(main->Alpha(), 1.0f);
        Frame();
    }
    ASSERT_FLOAT_EQ(erb->Alpha(), 1.0f);
    // The wait: the card stands, the holder untouched.
    int waited = 0;
    while (holderGroup->Alpha() == 1.0f && waited < 1000) {
        Frame();
        ++waited;
    }
    EXPECT_NEAR(static_cast<float>(waited) * FRAME, pause, 2.0f * FRAME);
    EXPECT_TRUE(card->FadeOutRunning());
    EXPECT_FALSE(card->Skiped());
    // The fade-out: the holder goes from 1 to 0 over the fade-out time, the
    // card's own layers stay opaque (the holder's alpha dims them).
    std::vector<float> holderAlphas{holderGroup->Alpha()};
    while (ends == 0 && holderAlphas.size() < 1000) {
        EXPECT_FLOAT_EQ(main->Alpha(), 1.0f);
        EXPECT_TRUE(CardExists());
        Frame();
        holderAlphas.push_back(holderGroup->Alpha());
    }
    ASSERT_EQ(ends, 1);
    EXPECT_EQ(static_cast<int>(holderAlphas.size()) - 1, FadeFrames(fadeOut));
    for (std::size_t i = 0; i < holderAlphas.size(); ++i) {
        EXPECT_NEAR(holderAlphas[i], std::max(0.0f, 1.0f - FRAME * static_cast<float>(i + 1) / fadeOut),
                    ALPHA_TOLERANCE)
            << "fade-out frame " << i;
    }
    EXPECT_FLOAT_EQ(holderGroup->Alpha(), 0.0f);
    // Raised once; the card's object is gone at the end of that frame.
    EXPECT_FALSE(CardExists());
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 1);
}

// A press skips to the fade-out, which starts from where the main layer had
// come and takes the skip time scaled by it.
struct SkipCase {
    const char* name;
    int framesBeforeTap; // after Init
};

class VsScreenSkipTest : public VsScreenTest, public ::testing::WithParamInterface<SkipCase> {};

const SkipCase SKIP_CASES[] = {
    {"EarlyInTheMainFadeIn", 5},
    {"HalfWayThroughTheMainFadeIn", 15},
    {"DuringTheSecondLayer", 40},
    {"DuringTheWait", 80},
};

INSTANTIATE_TEST_SUITE_P(Taps, VsScreenSkipTest, ::testing::ValuesIn(SKIP_CASES),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_P(VsScreenSkipTest, ATapFadesOutFromTheMainLayersAlphaInProportionalTime)
{
    BuildScene();
    Frame();
    screens::VsScreen* card = BuildCard(DUEL_LEVEL);
    ASSERT_NE(card, nullptr);
    engine::CanvasGroup* main = card->mainCanG;
    engine::CanvasGroup* erb = card->erbCanG;
    const float skip = card->skipFadeOutTime;
    card->Init(holderGroup);
    for (int i = 0; i < GetParam().framesBeforeTap; ++i) {
        Frame();
    }
    ASSERT_FALSE(card->FadeOutRunning());
    // The press comes before the routine step of its frame, so the main
    // layer has the alpha of the frame before.
    const float a = main->Alpha();
    Tap();
    EXPECT_TRUE(card->Skiped());
    EXPECT_TRUE(card->FadeOutRunning());
    EXPECT_FLOAT_EQ(erb->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(main->Alpha(), 1.0f);
    EXPECT_NEAR(holderGroup->Alpha(), a * (1.0f - std::min(1.0f, FRAME / (skip * a))), ALPHA_TOLERANCE)
        << "the holder takes the card's alpha and its first step";
    Release();
    int frames = 2;
    while (ends == 0 && frames < 1000) {
        EXPECT_FLOAT_EQ(erb->Alpha(), 1.0f) << "the stopped fade-in never comes back";
        EXPECT_FLOAT_EQ(main->Alpha(), 1.0f);
        Frame();
        ++frames;
    }
    ASSERT_EQ(ends, 1);
    // The tap's frame ran the first step and the last frame raised the end.
    EXPECT_EQ(frames - 1, FadeFrames(skip * a)) << "a = " << a;
    EXPECT_FALSE(CardExists());
}

TEST_F(VsScreenTest, TapsAfterTheFadeOutBeganAndSecondTapsAreIgnored)
{
    BuildScene();
    Frame();
    // Untouched, for the length of a whole card.
    screens::VsScreen* untouched = BuildCard(DUEL_LEVEL);
    ASSERT_NE(untouched, nullptr);
    untouched->Init(holderGroup);
    const int whole = FramesUntilEnd();
    ASSERT_EQ(ends, 1);
    holderGroup->SetAlpha(1.0f);
    Frame();

    // A tap once the fade-out runs changes nothing: the card ends on the
    // frame it would have.
    ends = 0;
    screens::VsScreen* card = BuildCard(DUEL_LEVEL);
    ASSERT_NE(card, nullptr);
    card->Init(holderGroup);
    int frames = 0;
    while (!card->FadeOutRunning() && frames < 1000) {
        Frame();
        ++frames;
    }
    Frame();
    Tap();
    Release();
    EXPECT_FALSE(card->Skiped());
    frames += 3 + FramesUntilEnd();
    EXPECT_EQ(frames, whole);
    EXPECT_EQ(ends, 1);
    holderGroup->SetAlpha(1.0f);
    Frame();

    // A second tap does not start a second fade-out: one end, on the first
    // tap's schedule.
    ends = 0;
    card = BuildCard(DUEL_LEVEL);
    ASSERT_NE(card, nullptr);
    const float skip = card->skipFadeOutTime;
    card->Init(holderGroup);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    const float a = card->mainCanG->Alpha();
    Tap();
    Release();
    ASSERT_TRUE(card->Skiped());
    Tap();
    Release();
    const int afterTap = 4 + FramesUntilEnd();
    EXPECT_EQ(afterTap - 1, FadeFrames(skip * a));
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 1);
}

TEST_F(VsScreenTest, HidingTheHolderDoesNotStopAFadeOutUnderWay)
{
    BuildScene();
    Frame();
    screens::VsScreen* card = BuildCard(DUEL_LEVEL);
    ASSERT_NE(card, nullptr);
    const float fadeOut = card->fadeOutTime;
    card->Init(holderGroup);
    while (!card->FadeOutRunning()) {
        Frame();
    }
    const float before = holderGroup->Alpha();
    holder->SetActive(false);
    const int frames = FramesUntilEnd();
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(holderGroup->Alpha(), 0.0f);
    EXPECT_LT(before, 1.0f);
    EXPECT_EQ(frames, FadeFrames(fadeOut)) << "the fade went on at its pace";
    EXPECT_FALSE(CardExists());
}

TEST_F(VsScreenTest, HidingTheHolderBeforeTheFadeOutRemovesTheCardsFadeIn)
{
    BuildScene();
    Frame();
    screens::VsScreen* card = BuildCard(DUEL_LEVEL);
    ASSERT_NE(card, nullptr);
    card->Init(holderGroup);
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    engine::GameObject* object = holder->FindChild("VsScreen");
    ASSERT_NE(object, nullptr);
    holder->SetActive(false);
    Frame();
    EXPECT_EQ(object->GetComponent<screens::VsScreen>(), nullptr) << "the card's component removed itself";
    for (int i = 0; i < 400; ++i) {
        Frame();
    }
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(holderGroup->Alpha(), 1.0f) << "nothing fades the holder later";
}

TEST_F(VsScreenTest, AnEmptyOrUnknownTemplateMakesNoCardAndSaysWhy)
{
    BuildScene();
    sim::Game::Instance().LoadMap(DUEL_LEVEL);
    struct Case {
        const char* name;
        const char* logged;
    };
    for (const Case& c : {Case{"", "Level_00: no versus card (its vsScreen is empty)"},
                          Case{"VsOctet", "Level_00: no versus card template \"VsOctet\""}}) {
        SCOPED_TRACE(c.name);
        rs::test::LogCapture log;
        EXPECT_EQ(app::BuildVsScreen(*ui, holder, c.name), nullptr);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(holder->ChildCount(), 0u);
    }
}

// The card shows the level's factions (the player first), their names and
// voices, the level's number and title, and stays inside the screen with
// texts of a readable size at every output.
TEST_F(VsScreenTest, TheCardShowsTheLevelAndItsFactionsAndFitsEveryScreen)
{
    struct Case {
        int level;
        std::vector<std::string> names;
        std::vector<engine::AudioList::Sounds> voices;
    };
    const Case cases[] = {
        {DUEL_LEVEL, {"Cats", "Zombies"}, {engine::AudioList::VOICE_CATS, engine::AudioList::VOICE_ZOMBIES}},
        {TRIO_LEVEL,
         {"Cats", "Zombies", "Toasters"},
         {engine::AudioList::VOICE_CATS, engine::AudioList::VOICE_ZOMBIES, engine::AudioList::VOICE_TOASTERS}},
        {QUAD_LEVEL,
         {"Cats", "Zombies", "Toasters", "Frogs"},
         {engine::AudioList::VOICE_CATS, engine::AudioList::VOICE_ZOMBIES, engine::AudioList::VOICE_TOASTERS,
          engine::AudioList::VOICE_FROGS}},
    };
    struct Output {
        int width, height;
    };
    BuildScene();
    for (const Output output : {Output{800, 450}, Output{1920, 1080}, Output{720, 1280}}) {
        SetOutput(output.width, output.height);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(output.width) + "x" + std::to_string(output.height) + ", level " +
                         std::to_string(c.level));
            screens::VsScreen* card = BuildCard(c.level);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->factionSounds, c.voices);
            engine::GameObject* panel = card->mainCanG->GetGameObject().FindChild("Card");
            ASSERT_NE(panel, nullptr);
            const engine::Rect rect = panel->GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(rect.x, 0.0f);
            EXPECT_GE(rect.y, 0.0f);
            EXPECT_LE(rect.x + rect.width, static_cast<float>(output.width));
            EXPECT_LE(rect.y + rect.height, static_cast<float>(output.height));
            EXPECT_GT(rect.width, 0.5f * static_cast<float>(std::min(output.width, 1280 * output.height / 720)))
                << "the card is the screen's main thing";

            std::vector<std::string> names;
            std::string number;
            std::string title;
            const float pixelsPerUnit = rect.height / panel->GetComponent<engine::RectTransform>()->Size().y;
            for (engine::Text* text : card->erbCanG->GetGameObject().GetComponentsInChildren<engine::Text>()) {
                const std::string& object = text->GetGameObject().Name();
                if (object.rfind("Name ", 0) == 0) {
                    names.push_back(text->GetText());
                } else if (object == "Number") {
                    number = text->GetText();
                } else if (object == "Title") {
                    title = text->GetText();
                }
                EXPECT_GE(text->FontSize() * pixelsPerUnit, 14.0f) << object << " is too small to read";
            }
            EXPECT_EQ(names, c.names);
            EXPECT_EQ(number, "Level " + std::to_string(c.level + 1));
            EXPECT_EQ(title, sim::Configs::GetLevel(c.level).title);
            EXPECT_FALSE(title.empty());
            std::vector<std::string> portraits;
            for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
                const std::string& object = panel->GetChild(i)->Name();
                if (object.rfind("Portrait ", 0) == 0) {
                    portraits.push_back(object.substr(9));
                }
            }
            EXPECT_EQ(portraits, c.names);
            EXPECT_NE(panel->FindChild("Badge"), nullptr);
            Scene().Destroy(&card->GetGameObject());
            Frame();
        }
    }
}

TEST_F(VsScreenTest, InitWithoutVoicesQueuesNothingAndWithVoicesQueuesThemInOrder)
{
    InstallSound();
    ASSERT_NE(audio, nullptr);
    fw::GlobalAudioManager* manager = audio->Manager();
    ASSERT_NE(manager, nullptr);
    BuildScene();
    Frame();

    screens::VsScreen* silent = BuildCard(QUAD_LEVEL);
    ASSERT_NE(silent, nullptr);
    silent->factionSounds.clear();
    silent->Init(holderGroup);
    EXPECT_EQ(manager->QueuedCount(), 0u);
    FramesUntilEnd();
    ASSERT_EQ(ends, 1);

    // The clips that start, in the order they start, while the card runs and
    // a little after.
    ends = 0;
    screens::VsScreen* card = BuildCard(QUAD_LEVEL);
    ASSERT_NE(card, nullptr);
    card->Init(holderGroup);
    EXPECT_EQ(manager->QueuedCount(), 4u);
    std::vector<std::string> started;
    for (int frame = 0; frame < 64 * 12 && manager->QueuedCount() > 0; ++frame) {
        for (fw::AudioClipPlayer* player : Scene().FindObjectsOfType<fw::AudioClipPlayer>()) {
            const std::string& clip = player->ClipID;
            if (!player->IsEmpty && clip.rfind("Voice_", 0) == 0 &&
                std::find(started.begin(), started.end(), clip) == started.end()) {
                started.push_back(clip);
            }
        }
        Frame();
    }
    EXPECT_EQ(started, (std::vector<std::string>{"Voice_Cats", "Voice_Zombies", "Voice_Toasters", "Voice_Frogs"}));
}

TEST(VsScreenShippedLevelsTest, EveryShippedLevelNamesACardForItsFactions)
{
    const int count = sim::Configs::GetLevelCount();
    ASSERT_GT(count, 0);
    for (int level = 0; level < count; ++level) {
        const sim::MapSave& save = sim::Configs::GetLevel(level);
        SCOPED_TRACE(save.ID);
        EXPECT_GT(app::VsScreenPlaces(save.vsScreen), 0) << "vsScreen \"" << save.vsScreen << "\" is no template";
        sim::Game::Instance().LoadMap(level);
        const std::vector<sim::ERace> factions = app::VsScreenFactions(sim::Game::Instance().Map());
        ASSERT_FALSE(factions.empty());
        EXPECT_EQ(factions.front(), sim::ERace::Nyan);
        EXPECT_EQ(app::VsScreenPlaces(save.vsScreen), static_cast<int>(factions.size()));
        EXPECT_FALSE(save.title.empty());
    }
}

} // namespace
