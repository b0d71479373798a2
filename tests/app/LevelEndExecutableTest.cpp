#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

// The game executable played to a level's end from outside: a headless run of
// build/bin/roadsiege at a small output size, past the splash (--skip-intro),
// the script pressing Start, and either the built-in bot (--bot) or nobody
// playing the player's side. The --dump-state file written at the end must show the
// end screen with the picture of the result, and the model's result.
namespace {

namespace fs = std::filesystem;

// An eighth of the 1280 x 720 reference the screens are scaled from: the
// checks read the dump, not the picture.
constexpr const char* SIZE = "160x90";
// The Start button of the start screen (996, 49 at the reference size).
constexpr const char* START = "124 6";
// Larger frames keep the runs short; below the engine's 0.1 s clamp.
constexpr const char* FRAME_TIME = "0.04";
// The start screen shows from the first frame.
constexpr int START_FRAME = 2;
// The close button of a one-page tutorial in the middle of the screen, after
// the 1.5 s flight.
constexpr const char* CLOSE_TUTORIAL = "117 58";
constexpr int CLOSE_FRAME = 48;

rs::test::GameRun RunGame(const fs::path& dir, const std::string& arguments, int frames)
{
    fs::create_directories(dir);
    const fs::path script = dir / "script.txt";
    std::ofstream out(script);
    out << START_FRAME << " press " << START << "\n" << START_FRAME + 1 << " release " << START << "\n";
    // Without the bot (which passes over them) the level's tutorial page is
    // closed as a player would, once the start flight is over.
    if (arguments.find("--bot") == std::string::npos) {
        out << CLOSE_FRAME << " press " << CLOSE_TUTORIAL << "\n"
            << CLOSE_FRAME + 1 << " release " << CLOSE_TUTORIAL << "\n";
    }
    out.close();
    return rs::test::RunGame(dir, std::string("--skip-intro --size ") + SIZE + " --frame-time " + FRAME_TIME +
                                      " --frames " + std::to_string(frames) + " --script \"" + script.string() + "\" " +
                                      arguments);
}

struct EndCase {
    const char* name;
    const char* arguments;
    int level;
    const char* result;
    // Start, the start flight (1.5 s), the level and the end screen's
    // entrance, with 3 to 4 s to spare.
    int frames;
};

class LevelEndExecutableTest : public ::testing::TestWithParam<EndCase> {
protected:
    rs::test::TempDir temp;
};

// Level 0: the computer never attacks on its own, so only the bot's orders
// can win it, in about 23 s of level time (the end screen shows by frame
// 600). Level 16: left alone, the computer takes the player's towns in about
// 17 s of level time (frame 460). The level clock runs 1.05 times the engine's.
const EndCase END_CASES[] = {
    {"BotWinsLevel0", "--level 0 --bot --seed 1", 0, "victory", 700},
    {"NobodyPlaysLevel16", "--level 16 --seed 1", 16, "defeat", 620},
};

INSTANTIATE_TEST_SUITE_P(Runs, LevelEndExecutableTest, ::testing::ValuesIn(END_CASES),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_P(LevelEndExecutableTest, TheEndScreenShowsTheResultOfTheModel)
{
    const EndCase& c = GetParam();
    const rs::test::GameRun run = RunGame(fs::path(temp.Path()) / "run", c.arguments, c.frames);
    ASSERT_EQ(run.code, 0) << run.log;
    ASSERT_TRUE(run.state.is_object()) << run.log;
    const bool victory = std::string(c.result) == "victory";
    EXPECT_EQ(run.state["result"], c.result) << run.state["towns"].dump(1);
    const nlohmann::json& app = run.state["app"];
    EXPECT_EQ(app["level"], c.level);
    EXPECT_EQ(app["screen"], "EndScreen") << app.dump(1);
    EXPECT_TRUE(app["endScreen"]["shown"].get<bool>()) << app.dump(1);
    EXPECT_EQ(app["endScreen"]["victoryShown"].get<bool>(), victory) << app.dump(1);
    EXPECT_EQ(app["endScreen"]["defeatShown"].get<bool>(), !victory) << app.dump(1);
    // The level's clock stops at a victory only.
    EXPECT_EQ(run.state["stats"]["levelFinishTime"].get<float>() > 0.0f, victory) << run.state["stats"].dump();
    EXPECT_EQ(run.log.find("The bot plays the player's side (seed 1)") != std::string::npos,
              std::string(c.arguments).find("--bot") != std::string::npos)
        << run.log;
}

TEST(LevelEndExecutableFlagsTest, TheBotFlagTakesNoValue)
{
    rs::test::TempDir dir;
    const rs::test::GameRun run = rs::test::RunGame(dir.Path(), "--frames 1 --bot=yes");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.log.find("--bot takes no value"), std::string::npos) << run.log;
}

} // namespace
