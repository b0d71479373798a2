#include "engine/core/StoredSettings.h"
#include "engine/render/Image.h"
#include "screens/GameController.h"
#include "simulation/SyncManager.h"
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The game executable from the level map to a won level and back, from
// outside: a headless run of build/bin/roadsiege at half the reference size,
// launched before (so a tap ends the splash), the script tapping the map's
// Play, the versus card (to skip it), the start screen's Start and, once the built-in bot (--bot) has won,
// the end screen's Home. The map must then show level 1's marker with the
// player's flag, its trail and its stars, in the dump and in the picture.
namespace {

namespace fs = std::filesystem;

// Points at 640 x 360: the reference points halved.
constexpr const char* SPLASH = "320 180";
constexpr const char* PLAY = "320 310"; // (640, 620)
constexpr const char* CARD = "320 180"; // anywhere on the versus card
constexpr const char* START = "498 24"; // (996, 49)
constexpr const char* HOME = "347 330"; // (694, 660)
// The bot wins level 0 in about 23 s of level time (the end screen shows by
// frame 622 with Start at frame 20); the flag's clip and the trail take 2 s.
constexpr int HOME_FRAME = 702;
constexpr int FRAMES = 772;

std::string Tap(int frame, const char* at)
{
    return std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + 1) + " release " + at + "\n";
}

TEST(LevelMapExecutableTest, AWonLevelShowsItsFlagTrailAndStarsOnTheMap)
{
    rs::test::TempDir temp;
    const fs::path dir = temp.Path();
    fs::create_directories(dir / "data");
    engine::StoredSettings::Open(dir / "data" / "settings.json");
    sim::SyncManager::SetInt(screens::GameController::LAUNCHED_BEFORE_KEY, 1);
    ASSERT_TRUE(engine::StoredSettings::Instance().Save());
    engine::StoredSettings::ResetInMemory();

    std::ofstream(dir / "script.txt") << Tap(2, SPLASH) << Tap(5, PLAY) << Tap(8, CARD) << Tap(20, START)
                                      << Tap(HOME_FRAME, HOME);
    const fs::path shot = dir / "shot.png";
    const rs::test::GameRun run = rs::test::RunGame(
        dir, "--size 640x360 --frame-time 0.04 --bot --seed 1 --frames " + std::to_string(FRAMES) + " --script \"" +
                 (dir / "script.txt").string() + "\" --screenshot \"" + shot.string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    ASSERT_EQ(run.state["result"], "victory") << run.log;
    const nlohmann::json& map = run.state["app"]["map"];
    ASSERT_TRUE(map["shown"].get<bool>()) << run.state["app"].dump(1);
    const nlohmann::json& won = map["markers"][0];
    EXPECT_TRUE(won["beaten"].get<bool>());
    EXPECT_EQ(won["flag"], "flag/nyan");
    EXPECT_GE(won["stars"].get<int>(), 1);
    EXPECT_GE(won["trailSteps"].get<int>(), 2);
    EXPECT_EQ(map["pinned"], 1);
    EXPECT_EQ(map["starTotal"], won["stars"]);
    EXPECT_EQ(map["markers"][1]["flag"], "flag/neutral");

    // The flag stands on the plate's upper right, the stars under it: the
    // won marker shows Nyan orange and star gold there, the next one neither.
    const engine::Image picture = engine::Image::Load(shot.string());
    const auto count = [&](const nlohmann::json& marker, int x0, int x1, int y0, int y1, auto test) {
        const int cx = static_cast<int>(marker["x"].get<float>());
        const int cy = static_cast<int>(marker["y"].get<float>());
        int found = 0;
        for (int y = cy + y0; y <= cy + y1; ++y) {
            for (int x = cx + x0; x <= cx + x1; ++x) {
                if (x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height()) {
                    const std::uint8_t* p = picture.At(x, y);
                    found += test(p[0], p[1], p[2]) ? 1 : 0;
                }
            }
        }
        return found;
    };
    const auto orange = [](int r, int g, int b) { return r > 200 && g > 90 && g < 180 && b < 80; };
    const auto gold = [](int r, int g, int b) { return r > 220 && g > 170 && b < 110; };
    const auto flag = [&](const nlohmann::json& m) { return count(m, 8, 46, -44, -6, orange); };
    const auto stars = [&](const nlohmann::json& m) { return count(m, -26, 26, 18, 40, gold); };
    EXPECT_GT(flag(won), 20) << "the player's flag";
    EXPECT_LT(flag(map["markers"][1]), 5) << "a neutral flag";
    EXPECT_GT(stars(won), 10) << "the stars";
    EXPECT_LT(stars(map["markers"][1]), 3);
}

} // namespace
