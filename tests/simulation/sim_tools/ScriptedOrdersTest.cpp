/*
 * Checks orders given by town id, as a script gives them, on a running battle. SendTo and
 * CancelTarget answer with a text that names the reason for a refusal, and the tests compare that
 * text as well as the state of the towns and the unit count.
 */
#include "simulation/sim_tools/ScriptedOrders.h"

#include "../BattleFixture.h"
#include "simulation/GameState.h"

#include <string>
#include <vector>

namespace {

using rs::test::BattleFixture;
using sim::ETownInternalState;
using sim::ScriptedOrders;

// Orders by town id on the capture level: town 1 (the player's) is linked to
// town 2 (Zombies), town 3 is not linked to town 1.
class ScriptedOrdersTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        Load("battle_capture", 1000.0f);
        // Orders are refused unless the battle is in progress and not paused, so both are set here
        // after the level is loaded.
        sim::GameState::Set(sim::EGameState::GameProgress);
        sim::Game::SetPaused(false);
    }
};

TEST_F(ScriptedOrdersTest, RefusalsSayWhyAndChangeNothing)
{
    struct Case {
        bool paused;
        std::int32_t from;
        std::int32_t to; // 0: a cancel
        std::string fault;
    };
    // Each row has one fault only: towns 1 and 2 are linked, so 2 to 1 fails on the owner alone. A
    // town is not linked to itself.
    const std::vector<Case> cases{
        {true, 1, 2, "the battle is not running"},
        {true, 1, 0, "the battle is not running"},
        {false, 99, 2, "there is no town 99"},
        {false, 2, 1, "town 2 is not the player's (owner Zombies)"},
        {false, 2, 0, "town 2 is not the player's (owner Zombies)"},
        {false, 1, 99, "there is no town 99"},
        {false, 1, 3, "town 3 is not linked to town 1"},
        {false, 1, 1, "town 1 is not linked to town 1"},
    };
    for (const Case& c : cases) {
        // Set for each row, since all rows share one loaded level.
        sim::Game::SetPaused(c.paused);
        const std::string fault =
            c.to != 0 ? ScriptedOrders::SendTo(Map(), c.from, c.to) : ScriptedOrders::CancelTarget(Map(), c.from);
        EXPECT_EQ(fault, c.fault) << c.from << " -> " << c.to;
        EXPECT_EQ(T(1).Target(), nullptr);
        EXPECT_EQ(Paths().UnitCount(), 0u);
    }
}

TEST_F(ScriptedOrdersTest, ASendThenACancelLeaveNothingSelected)
{
    ASSERT_EQ(ScriptedOrders::SendTo(Map(), 1, 2), "");
    EXPECT_EQ(T(1).Target(), &T(2));
    EXPECT_EQ(Paths().UnitCount(), 1u) << "the player's order sends at once";

    ASSERT_EQ(ScriptedOrders::CancelTarget(Map(), 1), "");
    EXPECT_EQ(T(1).Target(), nullptr);
    // PlayerCommands::CancelTarget leaves the town Selected; the scripted cancel must clear that
    // too.
    EXPECT_EQ(T(1).TownInternalState(), ETownInternalState::None);
    EXPECT_EQ(T(2).TownInternalState(), ETownInternalState::None);
    EXPECT_EQ(ScriptedOrders::CancelTarget(Map(), 1), "") << "a town without a target has nothing to cancel";
}

} // namespace
