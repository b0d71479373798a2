#include "engine/core/StoredSettings.h"
#include "screens/GameController.h"
#include "simulation/Player.h"
#include "simulation/SyncManager.h"
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

// The game executable played by keys alone, as a keyboard player would:
// Return ends the splash, presses the map's Play, skips the versus card
// (Play again) and presses Start; in battle Escape opens the pause menu,
// the arrows walk it and Return presses Home; back on the map Return plays
// on and Space pauses. Launched before, so the splash ends at a key.
namespace {

namespace fs = std::filesystem;

constexpr const char* INTO_BATTLE = "3 key Return\n"      // the splash
                                    "10 key Return\n"     // Play
                                    "30 key Return\n"     // Play again: past the versus card
                                    "40 key Return\n";    // Start; the camera flies in
constexpr const char* TO_THE_MAP = "120 key Escape\n"     // the pause menu, Resume selected
                                   "128 key Down\n"       // Restart
                                   "134 key Down\n"       // Home
                                   "140 key Return\n";    // to the map
constexpr const char* BACK_AND_PAUSE = "150 key Return\n" // the map's Play: the battle goes on
                                       "165 key Space\n"; // paused

struct Case {
    const char* name;
    std::string script;
    int frames;
    const char* screen;
    bool mapShown;
};

TEST(MenuKeysExecutableTest, KeysAloneGoFromTheMapIntoTheBattleThroughThePauseMenuAndBack)
{
    const Case cases[] = {
        {"to the map", std::string(INTO_BATTLE) + TO_THE_MAP, 146, "Disabled", true},
        {"back and paused", std::string(INTO_BATTLE) + TO_THE_MAP + BACK_AND_PAUSE, 172, "Paused", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rs::test::TempDir temp;
        const fs::path dir = temp.Path();
        fs::create_directories(dir / "data");
        engine::StoredSettings::Open(dir / "data" / "settings.json");
        sim::SyncManager::SetInt(screens::GameController::LAUNCHED_BEFORE_KEY, 1);
        // The first tier won: Play loads level 10, which has no tutorial pages.
        sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        ASSERT_TRUE(engine::StoredSettings::Instance().Save());
        engine::StoredSettings::ResetInMemory();

        std::ofstream(dir / "script.txt") << c.script;
        const rs::test::GameRun run =
            rs::test::RunGame(dir, "--size 640x360 --frame-time 0.04 --frames " + std::to_string(c.frames) +
                                       " --script \"" + (dir / "script.txt").string() + "\"");
        ASSERT_EQ(run.code, 0) << run.log;
        const nlohmann::json& app = run.state["app"];
        EXPECT_EQ(app["screen"], c.screen) << app.dump(1);
        EXPECT_EQ(app["map"]["shown"].get<bool>(), c.mapShown);
        EXPECT_EQ(app["level"], 10);
        EXPECT_EQ(app["gameState"], "GameProgress") << "the battle was started by Start";
        EXPECT_TRUE(app["paused"].get<bool>());
        EXPECT_GT(run.state["levelTime"].get<double>(), 1.0) << "the battle ran before the menus paused it";
    }
}

} // namespace
