#include "engine/core/StoredSettings.h"
#include "engine/render/Image.h"
#include "simulation/Player.h"
#include "simulation/SyncManager.h"
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

// Headless runs of the real game through its screens: the splash times out,
// the title's Play loads the level, Start flies the camera in, and scripted
// pointer input plays. Each run writes --dump-state, which the checks read.
namespace {

namespace fs = std::filesystem;

// 1280 x 720 output: where the screens put their buttons.
constexpr const char* PLAY = "640 620";
constexpr const char* START = "640 629";
constexpr const char* PAUSE = "1220 60";
constexpr const char* MENU = "1124 60";
// The splash lasts 5 s (300 frames); the start flight 1.5 s.
constexpr int PLAY_FRAME = 330;
constexpr int START_FRAME = 350;
constexpr int PLAYING_FRAME = 460;

// A run and the picture it took of its last frame.
struct GameRun : rs::test::GameRun {
    fs::path screenshot;
};

class BattleFlowEndToEndTest : public ::testing::Test {
protected:
    // Runs the game for `frames` frames with the script and answers what it dumped.
    GameRun Play(int frames, const std::string& script, const std::string& extra = {})
    {
        const fs::path dir = fs::path(temp.Path()) / ("run" + std::to_string(++runs));
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << script;
        GameRun run;
        run.screenshot = dir / "shot.png";
        static_cast<rs::test::GameRun&>(run) = rs::test::RunGame(
            dir, "--frames " + std::to_string(frames) + " --script \"" + (dir / "script.txt").string() +
                     "\" --screenshot \"" + run.screenshot.string() + "\" " + extra);
        return run;
    }

    static std::string Click(int frame, const std::string& at)
    {
        return std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + 1) + " release " + at + "\n";
    }

    static std::string ToBattle() { return Click(PLAY_FRAME, PLAY) + Click(START_FRAME, START); }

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

    rs::test::TempDir temp;
    int runs = 0;
};

TEST_F(BattleFlowEndToEndTest, PlayStartAndADragSendSoldiersAlongTheRoad)
{
    // First run: where the towns are once the battle runs.
    const GameRun look = Play(PLAYING_FRAME, ToBattle());
    ASSERT_EQ(look.code, 0) << look.log;
    const nlohmann::json& app = look.state["app"];
    EXPECT_EQ(app["screen"], "InGame");
    EXPECT_EQ(app["gameState"], "GameProgress");
    EXPECT_FALSE(app["title"].get<bool>());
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
    std::string script = ToBattle() + "470 press " + At(*from) + "\n";
    for (int step = 1; step <= 4; ++step) {
        const float k = static_cast<float>(step) / 4.0f;
        script += std::to_string(470 + 4 * step) + " move " + std::to_string(static_cast<int>(fx + (tx - fx) * k)) +
                  " " + std::to_string(static_cast<int>(fy + (ty - fy) * k)) + "\n";
    }
    script += "488 release " + At(*to) + "\n";
    const GameRun drag = Play(530, script);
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

TEST_F(BattleFlowEndToEndTest, ADoubleTapOnTheGroundTogglesTheOverview)
{
    // Empty ground below the towns, clear of the screens' buttons.
    const std::string tap = "640 600";
    const GameRun once = Play(520, ToBattle() + Click(480, tap) + Click(490, tap));
    ASSERT_EQ(once.code, 0) << once.log;
    EXPECT_TRUE(once.state["app"]["camera"]["overview"].get<bool>()) << once.state["app"].dump(1);
    const GameRun twice = Play(660, ToBattle() + Click(480, tap) + Click(490, tap) + Click(560, tap) + Click(570, tap));
    ASSERT_EQ(twice.code, 0) << twice.log;
    EXPECT_FALSE(twice.state["app"]["camera"]["overview"].get<bool>());
}

TEST_F(BattleFlowEndToEndTest, PauseStopsTheBattleClockAndTheMenuKeepsItStopped)
{
    const std::string paused = ToBattle() + Click(480, PAUSE);
    const GameRun early = Play(500, paused);
    const GameRun late = Play(560, paused);
    ASSERT_EQ(early.code, 0) << early.log;
    ASSERT_EQ(late.code, 0) << late.log;
    EXPECT_EQ(early.state["app"]["screen"], "Paused");
    EXPECT_TRUE(late.state["app"]["paused"].get<bool>());
    EXPECT_GT(early.state["levelTime"].get<float>(), 0.0f);
    EXPECT_EQ(early.state["levelTime"], late.state["levelTime"]);

    const GameRun menu = Play(560, ToBattle() + Click(480, MENU));
    ASSERT_EQ(menu.code, 0) << menu.log;
    EXPECT_EQ(menu.state["app"]["screen"], "SettingsMenu");
    EXPECT_TRUE(menu.state["app"]["paused"].get<bool>());
}

TEST_F(BattleFlowEndToEndTest, TheTownsShowInTheirOwnersColours)
{
    const GameRun run = Play(PLAYING_FRAME, ToBattle());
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

TEST_F(BattleFlowEndToEndTest, ProgressSurvivesARestartOfTheProgram)
{
    // A win of level 0 in the stored settings, as an earlier run leaves it:
    // the title's Play must load level 1.
    const fs::path dir = fs::path(temp.Path()) / "shared";
    const fs::path data = dir / "data";
    fs::create_directories(data);
    engine::StoredSettings::Open(data / "settings.json");
    engine::StoredSettings::Instance().SetString(sim::SyncManager::StoredKey(sim::Player::levelsBeatenSyncId),
                                                 sim::SyncManager::EncodeIntArray({0}));
    ASSERT_TRUE(engine::StoredSettings::Instance().Save());
    engine::StoredSettings::ResetInMemory();

    std::ofstream(dir / "script.txt") << Click(PLAY_FRAME, PLAY);
    const rs::test::GameRun run =
        rs::test::RunGame(dir, "--frames 340 --script \"" + (dir / "script.txt").string() + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    const nlohmann::json& state = run.state;
    EXPECT_EQ(state["app"]["level"], 1) << rs::test::ReadFile(data / "settings.json");
    EXPECT_EQ(state["app"]["screen"], "Start");
}

} // namespace
