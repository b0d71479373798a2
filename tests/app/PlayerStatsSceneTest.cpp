/*
 * Builds one battle scene on temporary level resources, then runs a table of hand-written journals
 * through it and compares the panel's texts with the expected ones. The fixture prepares the scene
 * and turns pointer and key events into frames, and the single test loops over the cases. All
 * cases share that scene, so each must put its journal in place before pressing the button and
 * close the panel again before the next begins.
 */
#include "analytics/AnalyticsBackend.h"
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levelmap/MetamapUI.h"
#include "levelmap/PlayerStatsPanel.h"
#include "screens/TopLevelUI.h"
#include "simulation/Configs.h"
#include "support/MouseEvent.h"
#include "support/SceneFrame.h"
#include "support/TestResources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// The player statistics as the game builds them: the level map's options,
// its Statistics button pressed with the pointer, the panel reading the
// analytics journal in the data folder, and Escape closing the panel (the
// options stay open).
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// One journal line, with the time in milliseconds. The call is inserted unescaped, so it must hold
// no quotes or backslashes.
std::string Line(const std::string& call, int level, long long time)
{
    return R"({"backend":"engine","time":)" + std::to_string(time) + R"(,"call":")" + call + R"(","level":)" +
           std::to_string(level) + "}\n";
}
const std::string STARS_3 =
    R"({"backend":"engine","time":1,"call":"CustomEvent","event":"LevelStats","data":{"starsAchieved":3}})"
    "\n";

struct Case {
    const char* name;
    // False leaves no file at all, which is not the same as an empty one.
    bool writeFile;
    std::string journal;
    const char* played;
    const char* won;
    const char* lost;
    const char* time;
    const char* stars;
    const char* note; // a part of the note; "" for an empty note
};

class PlayerStatsSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resources.SetLevels(3, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        // Screen and input get the same size, so the pixel positions Click takes from a ScreenRect
        // can serve as pointer positions.
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::Input::SetOutputSize(WIDTH, HEIGHT);
        engine::Time::SetFixedFrameTime(0.04f);
        engine::Scene::MakeCurrent(scene.get());
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        built.topLevelUi->DisableUi();
        Frame();
    }
    void TearDown() override { scene.reset(); }

    void Frame(std::initializer_list<SDL_Event> events = {}) { rs::test::RunFrame(*scene, events); }
    void Click(const engine::GameObject& object)
    {
        // Aims at the centre, cut to whole pixels: x 100 and width 51 give 125. Press and release
        // go into separate frames, and an empty frame follows before anything is checked.
        const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
        const int x = static_cast<int>(r.x + r.width * 0.5f);
        const int y = static_cast<int>(r.y + r.height * 0.5f);
        Frame({rs::test::MouseEvent(SDL_MOUSEBUTTONDOWN, x, y)});
        Frame({rs::test::MouseEvent(SDL_MOUSEBUTTONUP, x, y)});
        Frame();
    }
    void Escape()
    {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = SDLK_ESCAPE;
        // Copied after the key is set, so the release names the same key as the press.
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        Frame({down});
        Frame({up});
        Frame();
    }

    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
};

TEST_F(PlayerStatsSceneTest, TheOptionsOpenTheRecordReadFromTheJournal)
{
    // In the second case the levels last 65 s, 30 s and 3600 s, together 3695 s, shown as 1 h 01
    // min with the 35 s dropped. In the third, the two unreadable lines are counted in the note
    // while the level around them still gives its 42 s.
    const Case cases[] = {
        {"no journal yet", false, "", "0", "0", "0", "0 s", "0", "No battles recorded yet"},
        {"several levels", true,
         Line("LevelStart", 0, 0) + Line("LevelComplete", 0, 65000) + STARS_3 + Line("LevelStart", 1, 100000) +
             Line("LevelFail", 1, 130000) + Line("LevelStart", 1, 200000) + Line("LevelFail", 1, 3800000),
         "3", "1", "2", "1 h 01 min", "3", ""},
        {"a damaged journal", true,
         "garbage\n" + Line("LevelStart", 2, 0) + "{\"backend\":\n" + Line("LevelComplete", 2, 42000), "1", "1", "0",
         "42 s", "0", "2 damaged lines"},
    };
    levelmap::MetamapUI& map = *built.metamap;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path journal = analytics::AnalyticsBackend::JournalFile();
        // Clears the file left by the previous case; a missing file is no error here.
        std::filesystem::remove(journal);
        if (c.writeFile) {
            std::filesystem::create_directories(journal.parent_path());
            // The temporary stream closes at the end of this statement, so the journal is complete
            // on disk before the panel opens.
            std::ofstream(journal, std::ios::binary) << c.journal;
        }
        // Only the first case should need this click, as Escape leaves the options open.
        if (!map.OptionsShown()) {
            Click(*map.optionsButton);
        }
        ASSERT_TRUE(map.OptionsShown());
        engine::GameObject* button = map.options->FindChild("StatisticsButton");
        ASSERT_NE(button, nullptr);
        Click(*button);
        ASSERT_TRUE(map.StatisticsShown());
        const levelmap::PlayerStatsPanel& panel = *map.statistics;
        EXPECT_EQ(panel.playedText->GetText(), c.played);
        EXPECT_EQ(panel.wonText->GetText(), c.won);
        EXPECT_EQ(panel.lostText->GetText(), c.lost);
        EXPECT_EQ(panel.timeText->GetText(), c.time);
        EXPECT_EQ(panel.starsText->GetText(), c.stars);
        // An empty string is found in any text, so a search would pass whatever the note said; an
        // empty note needs an exact comparison.
        if (std::string(c.note).empty()) {
            EXPECT_EQ(panel.noteText->GetText(), "");
        } else {
            EXPECT_NE(panel.noteText->GetText().find(c.note), std::string::npos) << panel.noteText->GetText();
        }

        Escape();
        EXPECT_FALSE(map.StatisticsShown());
        EXPECT_TRUE(map.OptionsShown());
    }
}

} // namespace
