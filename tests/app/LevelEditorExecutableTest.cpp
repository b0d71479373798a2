#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The game executable as a designer uses it, from outside: `roadsiege
// --editor NAME --levels-dir DIR` opens a new level, a script of mouse clicks
// builds three towns through the panels (the player's, a neutral village and
// a zombie town), sets garrisons with the town panel's buttons, links them by
// dragging from town to town and saves through the save form. battle-sim then
// loads the saved asset and its bot wins it.
namespace {

namespace fs = std::filesystem;

// Points at 1280 x 720. The list entries: the first at y 94, 46 apart.
constexpr int LIST_X = 133;
constexpr int ROW0 = 94;
constexpr int ROW_STEP = 46;
// The map is framed with 41.7 pixels per unit about (0, 1.34): the player at
// (-5, -1), the village at (0, 0.5), the zombies at (5, -1).
constexpr const char* PLAYER = "431 458";
constexpr const char* VILLAGE = "640 395";
constexpr const char* ZOMBIES = "848 458";
constexpr const char* PLUS_FIVE = "1231 244"; // the town panel's +5
constexpr const char* SAVE_TOOL = "502 35";
constexpr const char* SAVE_BUTTON = "550 536"; // the save form's Save

struct Script {
    std::string text;
    int frame = 3;
    void Tap(const std::string& at)
    {
        text += std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + 1) + " release " + at + "\n";
        frame += 3;
    }
    void Row(int row) { Tap(std::to_string(LIST_X) + " " + std::to_string(ROW0 + ROW_STEP * row)); }
    void Drag(const std::string& from, const std::string& to)
    {
        text += std::to_string(frame) + " press " + from + "\n" + std::to_string(frame + 1) + " move 600 420\n" +
                std::to_string(frame + 2) + " release " + to + "\n";
        frame += 4;
    }
};

TEST(LevelEditorExecutableTest, AThreeTownLevelBuiltWithTheMouseIsSavedAndWonByTheBot)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    const fs::path levels = dir / "levels";
    Script s;
    s.Row(0); // Player (Nyan)
    s.Row(0); // Level 1
    s.Tap(PLAYER);
    s.Tap(PLAYER); // select it
    s.Tap(PLUS_FIVE);
    s.Tap(PLUS_FIVE);
    s.Row(4); // Neutral
    s.Row(0); // Level 1 (5 soldiers)
    s.Tap(VILLAGE);
    s.Row(1); // Zombies
    s.Row(0);
    s.Tap(ZOMBIES);
    s.Tap(ZOMBIES);
    s.Tap(PLUS_FIVE);
    s.Drag(PLAYER, VILLAGE);
    s.Drag(VILLAGE, ZOMBIES);
    s.Tap(SAVE_TOOL);
    s.Tap(SAVE_BUTTON);
    std::ofstream(dir / "script.txt") << s.text;

    const rs::test::GameRun run =
        rs::test::RunGame(dir, "--size 1280x720 --frame-time 0.04 --frames " + std::to_string(s.frame + 2) +
                                   " --editor ThreeTowns --levels-dir \"" + levels.string() + "\" --script \"" +
                                   (dir / "script.txt").string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    const fs::path saved = levels / "ThreeTowns.json";
    ASSERT_TRUE(fs::exists(saved)) << run.log;
    const nlohmann::json asset = nlohmann::json::parse(rs::test::ReadFile(saved));
    const nlohmann::json level = nlohmann::json::parse(asset["jsonString"].get<std::string>());
    ASSERT_EQ(level["towns"].size(), 3u) << asset.dump(1);
    EXPECT_EQ(level["towns"][0]["owner"], 1);
    EXPECT_EQ(level["towns"][0]["basePopulation"], 10);
    EXPECT_EQ(level["towns"][1]["owner"], 0);
    EXPECT_EQ(level["towns"][2]["owner"], 2);
    EXPECT_EQ(level["towns"][2]["basePopulation"], 5);
    EXPECT_EQ(level["towns"][1]["attachedTownsIds"].size(), 2u);

    const std::string command = "\"" + std::string(RS_BIN_DIR) + "/battle-sim\" \"" + saved.string() +
                                "\" --bot --seed 1 --frame-time 0.04 --seconds 300 > \"" + (dir / "sim.json").string() +
                                "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << rs::test::ReadFile(dir / "sim.json");
    const nlohmann::json result = nlohmann::json::parse(rs::test::ReadFile(dir / "sim.json"));
    EXPECT_EQ(result["result"], "victory") << result.dump(1);
}

// A level played from the editor is not one of the campaign's: winning it
// keeps the campaign's replay of the level last played (here level 0, the
// game's level before any other), leaves no battle to continue and offers no
// Replay.
TEST(LevelEditorExecutableTest, AnEditedLevelPlayedToItsEndLeavesTheCampaignsReplaysAlone)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    const fs::path replays = dir / "data" / "replays";
    fs::create_directories(replays);
    std::ofstream(replays / "level_00.json") << "the campaign's own replay";
    Script s;
    s.Tap("775 35"); // Play in the tool bar
    s.frame = 95;    // the start screen shows after the flight to the map
    s.Tap("996 49"); // Start
    std::ofstream(dir / "script.txt") << s.text;
    // The bot wins level 0 in about 23 s of level time.
    const rs::test::GameRun run = rs::test::RunGame(dir, "--size 1280x720 --frame-time 0.04 --frames 800 --bot "
                                                         "--editor Level_00 --script \"" +
                                                             (dir / "script.txt").string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    ASSERT_EQ(run.state["result"], "victory") << run.log;
    EXPECT_EQ(run.state["app"]["screen"], "EndScreen");
    for (const auto& button : run.state["app"]["buttons"]) {
        EXPECT_NE(button["name"], "Replay") << "a Replay for a battle that is not recorded";
    }
    EXPECT_EQ(rs::test::ReadFile(replays / "level_00.json"), "the campaign's own replay");
    EXPECT_EQ(std::distance(fs::directory_iterator(replays), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(dir / "data" / "battle_in_progress.json"));
}

} // namespace
