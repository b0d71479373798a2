#include "engine/core/StoredSettings.h"
#include "engine/render/Image.h"
#include "simulation/Player.h"
#include "simulation/SyncManager.h"
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <utility>
#include <vector>

// Headless runs of the real game. Most start in the running battle
// (--skip-intro=battle: no splash, no map, no start flight) and play with
// scripted pointer input; the last ones go through the splash and the level map.
// Each run writes --dump-state, which the checks read.
namespace {

namespace fs = std::filesystem;

// A point on the 1280 x 720 reference the screens are scaled from.
struct Point {
    int x;
    int y;
};

constexpr Point PLAY{640, 620};
constexpr Point PAUSE{1220, 60};
constexpr Point MENU{1124, 60};
// Empty ground below the towns, clear of the screens' buttons.
constexpr Point GROUND{640, 600};
// Frames of 1/60 s; the battle runs from the first frame.
constexpr int PLAYING_FRAME = 20;

// A run and the picture it took of its last frame.
struct GameRun : rs::test::GameRun {
    fs::path screenshot;
};

class BattleFlowEndToEndTest : public ::testing::Test {
protected:
    // Runs the game for `frames` frames with the script and answers what it
    // dumped; `intro` is the command line's way past the splash and the map.
    GameRun Play(int frames, const std::string& script, const std::string& intro = "--skip-intro=battle")
    {
        const fs::path dir = fs::path(temp.Path()) / ("run" + std::to_string(++runs));
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << script;
        GameRun run;
        run.screenshot = dir / "shot.png";
        static_cast<rs::test::GameRun&>(run) = rs::test::RunGame(
            dir, intro + " --size " + std::to_string(width) + "x" + std::to_string(height) + " --frames " +
                     std::to_string(frames) + " --script \"" + (dir / "script.txt").string() + "\" --screenshot \"" +
                     run.screenshot.string() + "\"");
        return run;
    }

    // Two runs side by side (each a process of its own), for checks that
    // compare them.
    std::pair<GameRun, GameRun> PlayBoth(int framesA, const std::string& scriptA, int framesB,
                                         const std::string& scriptB)
    {
        auto a = std::async(std::launch::async, [&] { return Play(framesA, scriptA); });
        GameRun b = Play(framesB, scriptB);
        return {a.get(), std::move(b)};
    }

    // A reference point in output pixels.
    std::string At(Point p) const
    {
        return std::to_string(p.x * width / 1280) + " " + std::to_string(p.y * height / 720);
    }

    std::string Click(int frame, Point p) const
    {
        return std::to_string(frame) + " press " + At(p) + "\n" + std::to_string(frame + 1) + " release " + At(p) +
               "\n";
    }

    static std::string At(const nlohmann::json& point)
    {
        return std::to_string(static_cast<int>(point["x"].get<float>())) + " " +
               std::to_string(static_cast<int>(point["y"].get<float>()));
    }

    static const nlohmann::json* Town(const nlohmann::json& state, int id)
    {
        for (const auto& t : state["towns"]) {
            if (t["id"] == id) {
                return &t;
            }
        }
        return nullptr;
    }

    // A quarter of the reference size keeps the runs short; the picture test
    // draws at the full size.
    int width = 320;
    int height = 180;
    rs::test::TempDir temp;
    std::atomic<int> runs = 0;
};

TEST_F(BattleFlowEndToEndTest, ADragFromATownSendsSoldiersAlongTheRoad)
{
    // First run: where the towns are once the battle runs.
    const GameRun look = Play(PLAYING_FRAME, "");
    ASSERT_EQ(look.code, 0) << look.log;
    const nlohmann::json& app = look.state["app"];
    EXPECT_EQ(app["screen"], "InGame");
    EXPECT_EQ(app["gameState"], "GameProgress");
    EXPECT_FALSE(app["map"]["shown"].get<bool>());
    EXPECT_FALSE(app["paused"].get<bool>());

    const nlohmann::json* from = nullptr;
    const nlohmann::json* to = nullptr;
    for (const auto& p : app["townScreenPoints"]) {
        const nlohmann::json* town = Town(look.state, p["id"]);
        if (town != nullptr && (*town)["owner"] == "Nyan" && !p["attached"].empty()) {
            from = &p;
            for (const auto& q : app["townScreenPoints"]) {
                if (q["id"] == p["attached"][0]) {
                    to = &q;
                }
            }
            break;
        }
    }
    ASSERT_NE(from, nullptr) << look.state.dump(1);
    ASSERT_NE(to, nullptr);
    const int fromId = (*from)["id"];
    const int toId = (*to)["id"];

    // Second run: press on the player's town, drag to the linked one, let go.
    const float fx = (*from)["x"], fy = (*from)["y"], tx = (*to)["x"], ty = (*to)["y"];
    std::string script = "30 press " + At(*from) + "\n";
    for (int step = 1; step <= 4; ++step) {
        const float k = static_cast<float>(step) / 4.0f;
        script += std::to_string(30 + 4 * step) + " move " + std::to_string(static_cast<int>(fx + (tx - fx) * k)) +
                  " " + std::to_string(static_cast<int>(fy + (ty - fy) * k)) + "\n";
    }
    script += "48 release " + At(*to) + "\n";
    const GameRun drag = Play(90, script);
    ASSERT_EQ(drag.code, 0) << drag.log;
    bool onRoad = false;
    for (const auto& unit : drag.state["units"]) {
        if (unit["owner"] == "Nyan" && unit["source"] == fromId && unit["destination"] == toId &&
            unit["soldiers"].get<int>() > 0) {
            onRoad = true;
        }
    }
    EXPECT_TRUE(onRoad) << drag.state["units"].dump(1);
}

// Taps on the ground at the given frames and whether the camera ends in the
// overview. Two taps within a second toggle it; the flight back out of the
// overview takes half a second.
struct TapCase {
    const char* name;
    std::vector<int> taps;
    int frames;
    bool overview;
};

class BattleFlowTapsEndToEndTest : public BattleFlowEndToEndTest, public ::testing::WithParamInterface<TapCase> {};

const TapCase TAP_CASES[] = {
    {"OneDoubleTapShowsTheOverview", {10, 20}, 50, true},
    {"ASecondDoubleTapLeavesIt", {10, 20, 90, 100}, 150, false},
};

INSTANTIATE_TEST_SUITE_P(Taps, BattleFlowTapsEndToEndTest, ::testing::ValuesIn(TAP_CASES),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_P(BattleFlowTapsEndToEndTest, ADoubleTapOnTheGroundTogglesTheOverview)
{
    const TapCase& c = GetParam();
    std::string script;
    for (int frame : c.taps) {
        script += Click(frame, GROUND);
    }
    const GameRun run = Play(c.frames, script);
    ASSERT_EQ(run.code, 0) << run.log;
    EXPECT_EQ(run.state["app"]["camera"]["overview"].get<bool>(), c.overview) << run.state["app"].dump(1);
}

TEST_F(BattleFlowEndToEndTest, PauseStopsTheBattleClock)
{
    const std::string paused = Click(PLAYING_FRAME, PAUSE);
    const auto [early, late] = PlayBoth(PLAYING_FRAME + 20, paused, PLAYING_FRAME + 80, paused);
    ASSERT_EQ(early.code, 0) << early.log;
    ASSERT_EQ(late.code, 0) << late.log;
    EXPECT_EQ(early.state["app"]["screen"], "Paused");
    EXPECT_TRUE(late.state["app"]["paused"].get<bool>());
    EXPECT_GT(early.state["levelTime"].get<float>(), 0.0f);
    EXPECT_EQ(early.state["levelTime"], late.state["levelTime"]);
}

TEST_F(BattleFlowEndToEndTest, TheMenuKeepsTheBattleStopped)
{
    const GameRun menu = Play(PLAYING_FRAME + 80, Click(PLAYING_FRAME, MENU));
    ASSERT_EQ(menu.code, 0) << menu.log;
    EXPECT_EQ(menu.state["app"]["screen"], "SettingsMenu");
    EXPECT_TRUE(menu.state["app"]["paused"].get<bool>());
}

TEST_F(BattleFlowEndToEndTest, TheTownsShowInTheirOwnersColours)
{
    width = 1280;
    height = 720;
    const GameRun run = Play(PLAYING_FRAME, "");
    ASSERT_EQ(run.code, 0) << run.log;
    const engine::Image shot = engine::Image::Load(run.screenshot.string());
    // The faction colours of the town art: Nyan orange, Zombies green. The
    // roof sits above the town's point; count the pixels of each colour there.
    const auto count = [&](const nlohmann::json& point, auto test) {
        int found = 0;
        const int cx = static_cast<int>(point["x"].get<float>());
        const int cy = static_cast<int>(point["y"].get<float>());
        for (int y = cy - 60; y <= cy + 10; ++y) {
            for (int x = cx - 45; x <= cx + 45; ++x) {
                if (x >= 0 && y >= 0 && x < shot.Width() && y < shot.Height()) {
                    const std::uint8_t* p = shot.At(x, y);
                    found += test(p[0], p[1], p[2]) ? 1 : 0;
                }
            }
        }
        return found;
    };
    const auto orange = [](int r, int g, int b) { return r > 200 && g > 90 && g < 180 && b < 80; };
    const auto green = [](int r, int g, int b) { return g > 110 && r < 90 && b > 60 && b < 150 && g > r + 50; };
    for (const auto& p : run.state["app"]["townScreenPoints"]) {
        const std::string owner = (*Town(run.state, p["id"]))["owner"];
        if (owner == "Nyan") {
            EXPECT_GT(count(p, orange), 20) << "town " << p["id"];
            EXPECT_LT(count(p, green), count(p, orange));
        } else if (owner == "Zombies") {
            EXPECT_GT(count(p, green), 20) << "town " << p["id"];
            EXPECT_LT(count(p, orange), count(p, green));
        }
    }
}

// The runs below go through the splash and the level map. Frames of 0.05 s keep
// them short: the splash's 5 s are 100 frames.
constexpr const char* THROUGH_THE_INTRO = "--frame-time 0.05";

TEST_F(BattleFlowEndToEndTest, TheSplashGivesWayToTheLevelMapAfterFiveSeconds)
{
    auto before = std::async(std::launch::async, [&] { return Play(95, "", THROUGH_THE_INTRO); });
    const GameRun after = Play(105, "", THROUGH_THE_INTRO);
    const GameRun splash = before.get();
    ASSERT_EQ(splash.code, 0) << splash.log;
    ASSERT_EQ(after.code, 0) << after.log;
    EXPECT_TRUE(splash.state["app"]["splash"].get<bool>());
    EXPECT_FALSE(after.state["app"]["splash"].get<bool>());
    EXPECT_TRUE(after.state["app"]["map"]["shown"].get<bool>());
    EXPECT_EQ(after.state["app"]["screen"], "Disabled");
}

TEST_F(BattleFlowEndToEndTest, ProgressSurvivesARestartOfTheProgram)
{
    // A win of level 0 in the stored settings, as an earlier run leaves it:
    // the map's Play must load level 1.
    const fs::path dir = fs::path(temp.Path()) / "shared";
    const fs::path data = dir / "data";
    fs::create_directories(data);
    engine::StoredSettings::Open(data / "settings.json");
    engine::StoredSettings::Instance().SetString(sim::SyncManager::StoredKey(sim::Player::levelsBeatenSyncId),
                                                 sim::SyncManager::EncodeIntArray({0}));
    ASSERT_TRUE(engine::StoredSettings::Instance().Save());
    engine::StoredSettings::ResetInMemory();

    // Play, then a tap that skips the level's versus card.
    std::ofstream(dir / "script.txt") << Click(104, PLAY) << Click(107, GROUND);
    const rs::test::GameRun run = rs::test::RunGame(
        dir, std::string(THROUGH_THE_INTRO) + " --size " + std::to_string(width) + "x" + std::to_string(height) +
                 " --frames 120 --script \"" + (dir / "script.txt").string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    const nlohmann::json& state = run.state;
    EXPECT_EQ(state["app"]["level"], 1) << rs::test::ReadFile(data / "settings.json");
    EXPECT_EQ(state["app"]["screen"], "Start");
    EXPECT_FALSE(state["app"]["map"]["shown"].get<bool>());
}

} // namespace
