#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The splash through the game executable: two headless runs on one data
// folder, each tapping the screen and pressing Space in the middle of the 5 s
// splash. The first launch must keep the splash (it is shown as authored);
// the second, whose stored settings remember the first, must end it at once.
namespace {

namespace fs = std::filesystem;

struct SkipCase {
    const char* name;
    const char* script;
};

// A tap (its release ends the splash) and a key, each on its own.
const SkipCase SKIP_CASES[] = {
    {"Tap", "10 press 160 90\n11 release 160 90\n"},
    {"SpaceKey", "10 key Space\n"},
};

class SplashSkipExecutableTest : public testing::TestWithParam<SkipCase> {
protected:
    rs::test::TempDir temp;

    rs::test::GameRun Run()
    {
        const fs::path dir = fs::path(temp.Path()) / "run";
        fs::create_directories(dir);
        const fs::path script = dir / "script.txt";
        std::ofstream(script) << GetParam().script;
        // 30 frames of 1/60 s: half a second, well inside the splash.
        return rs::test::RunGame(dir, "--size 320x180 --frames 30 --script \"" + script.string() + "\"");
    }
};

INSTANTIATE_TEST_SUITE_P(Inputs, SplashSkipExecutableTest, testing::ValuesIn(SKIP_CASES),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(SplashSkipExecutableTest, TheSplashIsSkippableFromTheSecondLaunchOn)
{
    const rs::test::GameRun first = Run();
    ASSERT_EQ(first.code, 0) << first.log;
    ASSERT_TRUE(first.state.is_object()) << first.log;
    EXPECT_TRUE(first.state["app"]["splash"].get<bool>()) << "the first launch skipped the splash";

    const rs::test::GameRun second = Run();
    ASSERT_EQ(second.code, 0) << second.log;
    ASSERT_TRUE(second.state.is_object()) << second.log;
    EXPECT_FALSE(second.state["app"]["splash"].get<bool>()) << "the second launch kept the splash";
}
