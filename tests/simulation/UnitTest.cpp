/*
 * Checks the life of a unit: where it starts, how it fights or merges on the road, what it does on
 * arrival, and how it is used again afterwards. The tests spawn units straight from the towns of
 * the capture level and step until one of them goes inactive, then compare soldier counts that
 * follow from equal losses. The last test runs the battle sums alone, without a level.
 */
#include "BattleFixture.h"

#include "engine/core/AudioList.h"
#include "simulation/BattleCalculator.h"
#include "simulation/GameAudio.h"
#include "simulation/PooledUnitSpawner.h"
#include "simulation/Spawner.h"

#include <algorithm>
#include <cmath>

namespace {

using rs::test::BattleFixture;
using sim::ERace;

class UnitTest : public BattleFixture {
protected:
    // Two units walking towards each other on the road 1 - 2 of the capture level.
    std::pair<sim::Unit*, sim::Unit*> Meet(std::int32_t fromA, std::int32_t fromB)
    {
        // The unit of town 1 is spawned first, which makes it the earlier one wherever a tie or a
        // sound depends on order.
        Load("battle_capture", 1000.0f);
        T(1).SetSoldierCount(fromA);
        sim::Unit* a = sim::Spawner::SpawnUnit(T(1), T(2), false);
        T(2).SetSoldierCount(fromB);
        sim::Unit* b = sim::Spawner::SpawnUnit(T(2), T(1), false);
        return {a, b};
    }
};

TEST_F(UnitTest, StartsAtTheTownEdgeByRoadDirection)
{
    Load("battle_capture", 1000.0f);
    sim::Unit* horizontal = sim::Spawner::SpawnUnit(T(1), T(2), false);
    EXPECT_FLOAT_EQ(horizontal->Position().x, -1.5f) << "half the town size on a horizontal road";
    T(3).SetSoldierCount(1);
    sim::Unit* vertical = sim::Spawner::SpawnUnit(T(3), T(2), false);
    EXPECT_NEAR(vertical->Position().y, 1.0f, 1e-5f) << "the full size on a vertical road";
}

TEST_F(UnitTest, EnemyUnitsFightWhenTheyMeet)
{
    auto [a, b] = Meet(7, 4);
    auto& audio = sim::DefaultRecordingAudio();
    // Cleared after the spawns, so that only sounds from the walk and the fight are counted.
    audio.Clear();
    ASSERT_TRUE(StepUntil([&] { return !b->Active(); }, 5.0f));
    EXPECT_EQ(a->SoldierCount(), 3);
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(audio.PlayCount(engine::AudioList::WINFIGHTWITHENEMYUNIT), 1) << "the earlier unit wins";
    // Town 1 lies on the negative side, so walking on to town 2 means a growing x.
    const float x = a->Position().x;
    Step();
    EXPECT_GT(a->Position().x, x) << "the survivor walks on";
}

TEST_F(UnitTest, EqualUnitsDestroyEachOther)
{
    auto [a, b] = Meet(9, 9);
    ASSERT_TRUE(StepUntil([&] { return !a->Active() || !b->Active(); }, 5.0f));
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_EQ(Paths().UnitCount(), 0u);
}

TEST_F(UnitTest, FriendlyUnitsMergeIntoTheOneNearerTheTown)
{
    Load("battle_capture", 1000.0f);
    T(1).SetSoldierCount(2);
    sim::Unit* first = sim::Spawner::SpawnUnit(T(1), T(2), false);
    T(1).SetSoldierCount(3);
    sim::Unit* second = sim::Spawner::SpawnUnit(T(1), T(2), false);
    // Both units still stand at the start, so one step is enough to merge them: 2 and 3 make 5.
    Step();
    EXPECT_TRUE(first->Active()) << "at equal distance the earlier one keeps going";
    EXPECT_FALSE(second->Active());
    EXPECT_EQ(first->SoldierCount(), 5);
}

TEST_F(UnitTest, ArrivingAtAnOwnTownReinforcesIt)
{
    Load("battle_capture", 1000.0f);
    T(3).SetSoldierCount(3);
    sim::Unit* u = sim::Spawner::SpawnUnit(T(3), T(2), false);
    ASSERT_TRUE(StepUntil([&] { return !u->Active(); }, 3.0f));
    // The garrison of 4 takes in the 3 arriving soldiers.
    EXPECT_EQ(T(2).SoldierCount(), 7);
}

TEST_F(UnitTest, SmallUnitDiesAtAStrongTown)
{
    Load("battle_capture", 1000.0f);
    T(1).SetSoldierCount(3);
    T(2).SetSoldierCount(8);
    sim::Unit* u = sim::Spawner::SpawnUnit(T(1), T(2), false);
    ASSERT_TRUE(StepUntil([&] { return !u->Active(); }, 5.0f));
    // The 3 attackers cost the town 3 of its 8 soldiers.
    EXPECT_EQ(T(2).SoldierCount(), 5);
    EXPECT_FALSE(T(2).Engaged()) << "the engagement ended with the unit";
    EXPECT_EQ(T(2).TownState(), sim::ETownState::Growing);
    const auto ids = sim::TimeEvents::EventIds();
    // rfind from position 0 tests for a prefix: no engagement event may outlive the unit it was
    // made for.
    EXPECT_TRUE(
        std::none_of(ids.begin(), ids.end(), [](const std::string& id) { return id.rfind("engagement", 0) == 0; }));
}

TEST_F(UnitTest, PooledUnitsAreReusedWithANewTrip)
{
    auto [a, b] = Meet(9, 9);
    ASSERT_TRUE(StepUntil([&] { return !a->Active(); }, 5.0f));
    // Read before the next spawn, because reuse gives the same object a new id.
    const std::int32_t oldId = a->Id();
    T(3).SetSoldierCount(2);
    sim::Unit* reused = sim::Spawner::SpawnUnit(T(3), T(2), false);
    EXPECT_TRUE(reused == a || reused == b);
    EXPECT_NE(reused->Id(), oldId);
    EXPECT_EQ(reused->Source(), &T(3));
    // Still the two units made by Meet, so the third trip needed no new object.
    EXPECT_EQ(sim::Spawner::Headless().UnitsMade(), 2u);
}

TEST(BattleCalculatorTest, GradualAndSlowRules)
{
    struct Case {
        std::int32_t a, b, afterA, afterB;
    };
    struct Holder : sim::UnitHolder {
        sim::ERace Owner() const override { return sim::ERace::Neutral; }
    };
    // Both sides lose the same number in one call: 20 in the first row, which wipes out the
    // smaller side, 5 in the second and 2 in the third.
    for (const Case& c : {Case{100, 20, 80, 0}, Case{100, 30, 95, 25}, Case{4, 4, 2, 2}}) {
        Holder a, b;
        a.SetSoldierCount(c.a);
        b.SetSoldierCount(c.b);
        sim::BattleCalculator::CalculateEngagementExponential(a, b);
        EXPECT_EQ(a.SoldierCount(), c.afterA) << c.a << " vs " << c.b;
        EXPECT_EQ(b.SoldierCount(), c.afterB) << c.a << " vs " << c.b;
    }
    Holder a, b;
    a.SetSoldierCount(3);
    b.SetSoldierCount(1);
    // One call of the slow rule takes a single soldier from each side.
    sim::BattleCalculator::CalculateEngagementSlow(a, b);
    EXPECT_EQ(a.SoldierCount(), 2);
    EXPECT_EQ(b.SoldierCount(), 0);
}

} // namespace
