#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Outputs and inputs the game cannot use must end the run with a failure
// that names the path, never with exit code 0 as if all went well.
namespace {

namespace fs = std::filesystem;

struct FailureCase {
    const char* name;
    // Arguments; "DIR" stands for a folder of the test's own.
    std::string arguments;
    std::string fragment;
};

const FailureCase FAILURE_CASES[] = {
    {"ScreenshotOnAFullDevice", "--frames 3 --skip-intro --screenshot /dev/full", "/dev/full"},
    {"ScriptIsAFolder", "--frames 3 --script DIR", "is a folder"},
    {"DumpStateOnAFullDevice", "--frames 3 --skip-intro --dump-state /dev/full", "/dev/full"},
    {"DumpStateIntoAMissingFolder", "--frames 3 --dump-state DIR/missing/state.json", "does not exist"},
    // A flag is not a file name.
    {"DumpStateFollowedByAFlag", "--frames 3 --dump-state --bot", "--dump-state needs a file"},
    // A usage error of the game's own flags shows the usage, as the engine's do.
    {"AGameFlagUsageErrorShowsTheUsage", "--frames 1 --skip-intro=later", "usage:"},
    {"AFrameTimeBelowTheRange", "--frames 1 --frame-time 0.000001", "out of range"},
};

class FailureExitExecutableTest : public testing::TestWithParam<FailureCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, FailureExitExecutableTest, testing::ValuesIn(FAILURE_CASES),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(FailureExitExecutableTest, ExitsWithAFailureNamingThePath)
{
    rs::test::TempDir temp;
    const fs::path folder = fs::path(temp.Path()) / "folder";
    fs::create_directories(folder);
    std::string arguments = GetParam().arguments;
    if (const auto at = arguments.find("DIR"); at != std::string::npos) {
        arguments.replace(at, 3, "\"" + folder.string() + "\"");
    }
    const rs::test::GameRun run = rs::test::RunGame(fs::path(temp.Path()) / "run", "--size 320x180 " + arguments);
    EXPECT_NE(run.code, 0) << run.log;
    EXPECT_NE(run.log.find(GetParam().fragment), std::string::npos) << run.log;
}

TEST(DumpStateFlagExecutableTest, TheEqualsFormWritesTheFile)
{
    rs::test::TempDir temp;
    const fs::path file = fs::path(temp.Path()) / "equals.json";
    const rs::test::GameRun run =
        rs::test::RunGame(fs::path(temp.Path()) / "run", "--size 320x180 --frames 3 --dump-state=" + file.string());
    EXPECT_EQ(run.code, 0) << run.log;
    EXPECT_FALSE(rs::test::ReadFile(file).empty()) << run.log;
}

// A data folder that cannot hold the settings (here a file stands where it
// belongs): the game plays on, shows its one banner and logs no error, which
// would stop the battle.
TEST(UnusableDataFolderExecutableTest, TheGamePlaysOnAndSaysSoOnce)
{
    rs::test::TempDir temp;
    const fs::path dir = fs::path(temp.Path()) / "run";
    fs::create_directories(dir);
    std::ofstream(dir / "data") << "a file where the data folder belongs";
    const rs::test::GameRun run =
        rs::test::RunGame(dir, "--size 320x180 --frames 240 --skip-intro=battle --level 0 --bot --seed 1");
    ASSERT_EQ(run.code, 0) << run.log;
    ASSERT_TRUE(run.state.is_object()) << run.log;
    EXPECT_TRUE(run.state["app"]["saveNotice"].get<bool>()) << run.log;
    EXPECT_EQ(run.state["app"]["screen"], "InGame");
    EXPECT_FALSE(run.state["app"]["paused"].get<bool>());
    EXPECT_GT(run.state["levelTime"].get<double>(), 1.0);
    EXPECT_EQ(run.log.find("error:"), std::string::npos) << run.log;
}
