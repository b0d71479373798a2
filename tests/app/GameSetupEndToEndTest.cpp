/*
 * Starts the real game executable as a child process and checks what the run leaves behind: its
 * exit code, its output, the files it writes and the state it reports. Two tests go through the
 * local RunGame, which sends the output to a log file that ReadFile then loads; the rest use
 * rs::test::RunGame, whose result carries the code, the log and a parsed state. Each test works in
 * a TempDir of its own, so settings and screenshots of one run do not reach another.
 */
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the game executable with the arguments; its output goes to `log`.
int RunGame(const std::string& arguments, const fs::path& log)
{
    // The redirections must stand in this order: stdout goes to the file first, then 2>&1 sends
    // stderr to the same place, so error messages reach the log too. The log path is quoted here,
    // but the arguments go to the shell as given, so callers quote the paths in them.
    const std::string command = "SDL_AUDIODRIVER=dummy \"" + std::string(RS_BIN_DIR) + "/roadsiege\" " + arguments +
                                " > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code, so the code has to be taken out of it.
    // The -1 stands for a command that did not exit normally and matches none of the expected
    // codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& file)
{
    // A file that cannot be opened yields an empty string rather than an exception, so a missing
    // log or picture shows up in the caller's checks.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GameSetupEndToEndTest, HeadlessRunWritesAScreenshotAndTheStoredSettings)
{
    rs::test::TempDir dir;
    const fs::path data = fs::path(dir.Path()) / "data";
    const fs::path shot = fs::path(dir.Path()) / "out.png";
    const fs::path log = fs::path(dir.Path()) / "log.txt";
    const int code = RunGame("--headless --skip-intro --frames 10 --level 0 --screenshot \"" + shot.string() +
                                 "\" --data-dir \"" + data.string() + "\"",
                             log);
    const std::string output = ReadFile(log);
    ASSERT_EQ(code, 0) << output;
    const std::string png = ReadFile(shot);
    ASSERT_GE(png.size(), 8u);
    // These eight bytes are the PNG signature. They show that a PNG was written, not what the
    // picture looks like.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const fs::path settings = data / "settings.json";
    ASSERT_TRUE(fs::exists(settings)) << output;
    // The debug settings' defaults are written on the first run.
    EXPECT_NE(ReadFile(settings).find("debug_bool_ShowUI"), std::string::npos);
    EXPECT_NE(output.find("Roadsiege starting (headless)"), std::string::npos) << output;
    EXPECT_NE(output.find("Level 0 ("), std::string::npos) << output;
}

TEST(GameSetupEndToEndTest, ALevelOutsideTheListEndsTheRunWithTheReason)
{
    rs::test::TempDir dir;
    const fs::path log = fs::path(dir.Path()) / "log.txt";
    const int code = RunGame("--headless --frames 5 --level 9999 --data-dir \"" + dir.Path() + "\"", log);
    const std::string output = ReadFile(log);
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("there is no level 9999"), std::string::npos) << output;
}

// --skip-intro: where a run stands after a few frames, past the splash and
// the level map, without a click.
struct SkipCase {
    const char* name;
    const char* arguments;
    const char* screen;
    const char* gameState;
    bool paused;
    int level;
};

class GameSetupSkipIntroEndToEndTest : public ::testing::TestWithParam<SkipCase> {
protected:
    rs::test::TempDir temp;
};

const SkipCase SKIP_CASES[] = {
    {"ToTheStartScreen", "--skip-intro", "Start", "GameStart", true, 0},
    {"ToTheStartScreenOfTheGivenLevel", "--skip-intro start --level 2", "Start", "GameStart", true, 2},
    {"IntoTheBattle", "--skip-intro=battle", "InGame", "GameProgress", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Flags, GameSetupSkipIntroEndToEndTest, ::testing::ValuesIn(SKIP_CASES),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_P(GameSetupSkipIntroEndToEndTest, TheRunStartsPastTheSplashAndTheLevelMap)
{
    const SkipCase& c = GetParam();
    const rs::test::GameRun run =
        rs::test::RunGame(temp.Path(), std::string("--size 320x180 --frames 3 ") + c.arguments);
    ASSERT_EQ(run.code, 0) << run.log;
    const nlohmann::json& app = run.state["app"];
    EXPECT_FALSE(app["splash"].get<bool>()) << app.dump(1);
    EXPECT_FALSE(app["map"]["shown"].get<bool>());
    EXPECT_EQ(app["screen"], c.screen);
    EXPECT_EQ(app["gameState"], c.gameState);
    EXPECT_EQ(app["paused"].get<bool>(), c.paused);
    EXPECT_EQ(app["level"], c.level);
    // One check for both directions: a paused run must still have its level clock at 0 after the 3
    // frames, an unpaused one must have moved it.
    EXPECT_EQ(run.state["levelTime"].get<float>() > 0.0f, !c.paused);
}

// Straight into the battle, the camera is where the start flight ends: the
// same as a run that presses Start (at (249, 12) on 320 x 180) and waits out
// the 1.5 s flight.
TEST(SkipIntroEndToEndTest, TheBattleStartsWhereTheStartFlightEnds)
{
    rs::test::TempDir temp;
    const fs::path script = fs::path(temp.Path()) / "start.txt";
    std::ofstream(script) << "2 press 249 12\n3 release 249 12\n";
    const std::string common = "--size 320x180 --frame-time 0.04 ";
    // The two runs go side by side, so they need separate folders. The lambda takes its strings
    // and paths by reference, which holds because the future is waited for before they go. Start
    // is released at frame 3, 0.12 s in; the flight adds 1.5 s, and the 45 frames last 1.8 s.
    auto flown = std::async(std::launch::async, [&] {
        return rs::test::RunGame(fs::path(temp.Path()) / "flown",
                                 common + "--skip-intro --frames 45 --script \"" + script.string() + "\"");
    });
    const rs::test::GameRun direct =
        rs::test::RunGame(fs::path(temp.Path()) / "direct", common + "--skip-intro=battle --frames 2");
    const rs::test::GameRun flight = flown.get();
    ASSERT_EQ(direct.code, 0) << direct.log;
    ASSERT_EQ(flight.code, 0) << flight.log;
    // The flight is over: the first level's tutorial pages show over the
    // battle, which they pause (the direct run passes over them).
    ASSERT_EQ(flight.state["app"]["screen"], "Tutorial") << flight.state["app"].dump(1);
    ASSERT_EQ(flight.state["app"]["gameState"], "GameProgress");
    ASSERT_EQ(direct.state["app"]["screen"], "InGame");
    const nlohmann::json& a = direct.state["app"]["camera"];
    const nlohmann::json& b = flight.state["app"]["camera"];
    for (const char* key : {"x", "y", "size"}) {
        EXPECT_NEAR(a[key].get<float>(), b[key].get<float>(), 1e-4f) << key << "\n" << a.dump() << "\n" << b.dump();
    }
}

TEST(SkipIntroEndToEndTest, AnotherValueIsAUsageError)
{
    rs::test::TempDir temp;
    const rs::test::GameRun run = rs::test::RunGame(temp.Path(), "--frames 1 --skip-intro=later");
    // Code 2 sets a usage error apart from the 1 that a level outside the list ends with.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.log.find("--skip-intro: 'later' is neither start nor battle"), std::string::npos) << run.log;
}

} // namespace
