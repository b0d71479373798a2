// The first level won with key presses only, in the real game executable:
// the town cursor picks the player's town, points along the road and sends,
// and the orders reach the battle through the player's command path.
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(TownCursorEndToEndTest, TheFirstLevelIsWonWithKeysOnly)
{
    const rs::test::TempDir temp;
    const std::string script = (std::filesystem::path(temp.Path()) / "keys.txt").string();
    std::ofstream(script) <<
        // The first Return shows the cursor on the player's town 1, the
        // second picks it; Right points at the village 2 up the road; Return
        // sends the garrison to take it.
        "5 key Return\n"
        "8 key Return\n"
        "11 key Right\n"
        "14 key Return\n"
        // Town 2 falls at about 5.6 s of level time (frame 134), while the
        // zombies' soldiers are out on the road to town 1. The cursor is
        // still on town 2: pick it, Right to the zombies' town 3, send (any
        // frame from 140 to 160 wins, at about 12.4 s).
        "150 key Return\n"
        "153 key Right\n"
        "156 key Return\n";
    const rs::test::GameRun run =
        rs::test::RunGame(temp.Path(), "--skip-intro=battle --level 0 --size 320x180 --frame-time 0.04 --frames 340 "
                                       "--script \"" +
                                           script + "\"");
    ASSERT_EQ(run.code, 0) << run.log;
    ASSERT_TRUE(run.state.is_object()) << run.log;
    EXPECT_EQ(run.state["result"], "victory") << run.state.dump(1);
    EXPECT_EQ(run.state["app"]["screen"], "EndScreen");
    EXPECT_EQ(run.state["app"]["endScreen"]["victoryShown"], true);
    for (const auto& town : run.state["towns"]) {
        EXPECT_EQ(town["owner"], "Nyan") << town.dump();
    }
}

} // namespace
