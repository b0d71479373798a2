/*
 * Runs a loaded battle in simulated time until the tornado changes state, then checks towns, units
 * and timers. A strike goes from Creating through Executing back to None, or to Disabled. The
 * expected targets and timings depend on the battle passed to Load, which has to come first in
 * each test.
 */
#include "BattleFixture.h"

#include "simulation/Spawner.h"
#include "simulation/Tornado.h"

namespace {

using rs::test::BattleFixture;
using sim::ERace;
using sim::ETornadoState;

class TornadoTest : public BattleFixture {
protected:
    // Call it after Load with a battle that has a tornado, because front() needs a non-empty list.
    sim::Tornado& OnlyTornado()
    {
        EXPECT_EQ(Paths().Tornadoes().size(), 1u);
        return *Paths().Tornadoes().front();
    }
};

TEST_F(TornadoTest, ChoosesTheFirstMostPopulatedTownAndSkipsBeasts)
{
    Load("battle_tornado", 1000.0f);
    std::vector<sim::Town*> towns{&T(1), &T(2), &T(3)};
    EXPECT_EQ(sim::Tornado::SelectTownWithHighestPopulation(towns), &T(2));
    T(2).owner = ERace::Beast;
    EXPECT_EQ(sim::Tornado::SelectTownWithHighestPopulation(towns), &T(3));
    // The choice can come out as null, both for an empty list and for one without an eligible
    // town, so callers must check it.
    EXPECT_EQ(sim::Tornado::SelectTownWithHighestPopulation({&T(20)}), nullptr);
    EXPECT_EQ(sim::Tornado::SelectTownWithHighestPopulation({}), nullptr);
}

TEST_F(TornadoTest, StrikeClearsBothGarrisonsAndUnitsOnItsRoadOnly)
{
    Load("battle_tornado", 1000.0f);
    sim::Tornado& tornado = OnlyTornado();
    ASSERT_TRUE(StepUntil([&] { return tornado.State() == ETornadoState::Creating; }, 15.1f));
    EXPECT_GE(sim::TimeEvents::LevelTime(), 5.0f);
    EXPECT_EQ(tornado.SelectedTown(), &T(2));
    EXPECT_EQ(tornado.SelectedAttachedTown(), &T(3)) << "30 beats 12 and 0";
    EXPECT_EQ(tornado.PathKey(), "2_3");
    EXPECT_NEAR(tornado.Position().x, -4.0f, 1e-5f);

    // A unit on the swept road and one on another road along the same line.
    T(3).SetSoldierCount(4);
    sim::Unit* onRoad = sim::Spawner::SpawnUnit(T(3), T(2), false);
    // Refilled so that the sweep meets a garrison; the zero counts checked later would otherwise
    // prove nothing.
    T(3).SetSoldierCount(30);
    T(2).SetSoldierCount(4);
    sim::Unit* elsewhere = sim::Spawner::SpawnUnit(T(2), T(4), false);
    T(2).SetSoldierCount(30);

    ASSERT_TRUE(StepUntil([&] { return tornado.State() == ETornadoState::Executing; }, 3.1f));
    const float sweepStart = sim::TimeEvents::LevelTime();
    ASSERT_TRUE(StepUntil([&] { return tornado.State() == ETornadoState::None; }, 3.0f));
    const float sweep = sim::TimeEvents::LevelTime() - sweepStart;
    // 6.5 / 5 = 1.3 s. The tolerance is there because state changes are noticed only between
    // steps.
    EXPECT_NEAR(sweep, 1.3f, 0.05f) << "(1 + 6 - 0.5) / 5";
    EXPECT_FALSE(onRoad->Active());
    EXPECT_TRUE(elsewhere->Active()) << "units of other roads are never touched";
    EXPECT_EQ(T(2).SoldierCount(), 0);
    EXPECT_EQ(T(3).SoldierCount(), 0);
    // Losing the whole garrison does not change the owner.
    EXPECT_EQ(T(2).Owner(), ERace::Nyan);
    EXPECT_EQ(T(3).Owner(), ERace::Zombies);
    EXPECT_TRUE(Paths().TornadoesInExecution().empty());
    EXPECT_TRUE(sim::TimeEvents::EventExists("tornadoCreate 20")) << "the next strike waits";
}

TEST_F(TornadoTest, EmptiedTownGrowsAgain)
{
    Load("battle_tornado", 1.0f);
    sim::Tornado& tornado = OnlyTornado();
    ASSERT_TRUE(StepUntil(
        [&] {
            // None is also the state outside a strike, so the empty garrison is required too; it
            // shows that a strike has passed.
            return tornado.State() == ETornadoState::Disabled ||
                   (tornado.State() == ETornadoState::None && Paths().TornadoesInExecution().empty() &&
                    T(3).SoldierCount() == 0);
        },
        40.0f));
    ASSERT_TRUE(StepUntil([&] { return T(3).SoldierCount() > 0; }, 1.1f));
    EXPECT_EQ(T(3).Owner(), ERace::Zombies);
}

} // namespace
