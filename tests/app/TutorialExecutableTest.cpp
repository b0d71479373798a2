#include "engine/render/Image.h"
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The first level's tutorial from outside: headless runs of
// build/bin/roadsiege at 640 x 360. Pressing Start shows the first of the
// level's three pages over the paused battle; going straight into the battle
// (--skip-intro=battle passes over the pages) shows the hand gliding from the
// player's town, in the dump and in the picture.
namespace {

namespace fs = std::filesystem;

constexpr const char* START = "498 24"; // the start screen's Start at 640 x 360 (996, 49)

int CountPixels(const engine::Image& picture, int x0, int y0, int x1, int y1, bool (*test)(int, int, int))
{
    int found = 0;
    for (int y = std::max(0, y0); y <= y1 && y < picture.Height(); ++y) {
        for (int x = std::max(0, x0); x <= x1 && x < picture.Width(); ++x) {
            const std::uint8_t* p = picture.At(x, y);
            found += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    return found;
}

TEST(TutorialExecutableTest, StartOnTheFirstLevelShowsTheFirstPageOverThePausedBattle)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    std::ofstream(dir / "script.txt") << "2 press " << START << "\n3 release " << START << "\n";
    const fs::path shot = dir / "shot.png";
    const rs::test::GameRun run =
        rs::test::RunGame(dir, "--skip-intro --level 0 --size 640x360 --frame-time 0.04 --frames 70 --script \"" +
                                   (dir / "script.txt").string() + "\" --screenshot \"" + shot.string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    const nlohmann::json& app = run.state["app"];
    EXPECT_EQ(app["screen"], "Tutorial");
    EXPECT_TRUE(app["paused"].get<bool>());
    EXPECT_EQ(app["tutorial"]["page"], 0);
    EXPECT_EQ(app["tutorial"]["pages"], 3);
    EXPECT_TRUE(app["tutorial"]["shown"].get<bool>());
    EXPECT_FALSE(app["tutorial"]["hand"]["shown"].get<bool>()) << "the hand waits for the battle";
    // The cream bubble fills the middle of the screen, with dark words on it.
    const engine::Image picture = engine::Image::Load(shot.string());
    const auto cream = [](int r, int g, int b) { return r > 235 && g > 225 && b > 190 && b < 240; };
    const auto ink = [](int r, int g, int b) { return r < 80 && g < 70 && b < 90; };
    EXPECT_GT(CountPixels(picture, 230, 120, 500, 200, cream), 8000);
    EXPECT_GT(CountPixels(picture, 230, 120, 500, 200, ink), 300);
}

TEST(TutorialExecutableTest, InTheBattleTheHandGlidesFromThePlayersTown)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    const fs::path shot = dir / "shot.png";
    const rs::test::GameRun run = rs::test::RunGame(
        dir, "--skip-intro=battle --level 0 --size 640x360 --frame-time 0.04 --frames 14 --screenshot \"" +
                 shot.string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    const nlohmann::json& app = run.state["app"];
    EXPECT_EQ(app["screen"], "InGame");
    EXPECT_FALSE(app["paused"].get<bool>());
    const nlohmann::json& hand = app["tutorial"]["hand"];
    ASSERT_TRUE(hand["shown"].get<bool>()) << app.dump(1);
    // On its way from the player's town (id 1) to the first town it is joined to.
    const nlohmann::json& from = app["townScreenPoints"][0];
    const nlohmann::json& to = app["townScreenPoints"][1];
    const float x = hand["x"].get<float>();
    const float y = hand["y"].get<float>();
    EXPECT_GT(x, from["x"].get<float>() + 5.0f);
    EXPECT_LT(x, to["x"].get<float>());
    // The white glove and its blue cuff hang below and right of the fingertip.
    const engine::Image picture = engine::Image::Load(shot.string());
    const auto white = [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; };
    const auto cuff = [](int r, int g, int b) { return b > 150 && r < 110 && g > 80 && g < 170; };
    const int hx = static_cast<int>(x);
    const int hy = static_cast<int>(y);
    EXPECT_GT(CountPixels(picture, hx - 8, hy, hx + 30, hy + 40, white), 60) << "at " << hx << "," << hy;
    EXPECT_GT(CountPixels(picture, hx - 8, hy + 20, hx + 30, hy + 45, cuff), 6) << "at " << hx << "," << hy;
}

// Keys alone get through the pages: Return presses Start, then Next, Next and
// Play on the last page, and the battle runs.
TEST(TutorialExecutableTest, ReturnGoesThroughThePagesIntoTheBattle)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    std::ofstream(dir / "script.txt") << "5 key Return\n80 key Return\n86 key Return\n92 key Return\n";
    const rs::test::GameRun run = rs::test::RunGame(
        dir, "--skip-intro=start --level 0 --size 640x360 --frame-time 0.04 --frames 150 --script \"" +
                 (dir / "script.txt").string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    const nlohmann::json& app = run.state["app"];
    EXPECT_EQ(app["screen"], "InGame") << app.dump(1);
    EXPECT_FALSE(app["tutorial"]["shown"].get<bool>());
    EXPECT_EQ(app["tutorial"]["page"], 2) << "every page was shown on the way";
    EXPECT_GT(run.state["levelTime"].get<double>(), 1.0);
}

} // namespace
