/*
 * Plays small battles in which a road limits or holds up the units on it. A narrow passage splits
 * a garrison into groups of at most five, and a bridge site keeps units waiting until it is built
 * and its two ends become neighbours. Orders are given first, then time is stepped by hand, and a
 * single step can already merge units or set them walking.
 */
#include "BattleFixture.h"

#include "simulation/Bridge.h"
#include "simulation/NarrowPassage.h"
#include "simulation/Spawner.h"

namespace {

using rs::test::BattleFixture;
using sim::ERace;

class SiteTownsTest : public BattleFixture {};

TEST_F(SiteTownsTest, NarrowPassageSendsFiveAtATimeAndMerges)
{
    Load("battle_narrow", 1.0f);
    sim::Town& a = T(1);
    sim::Town& b = T(2);
    a.SetTarget(&b);
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(Units()[0]->SoldierCount(), 5);
    EXPECT_EQ(a.SoldierCount(), 7);
    a.SetTarget(&b);
    EXPECT_EQ(Units().size(), 1u) << "ordering the same target again sends nothing";

    // The 7 soldiers left and the 1 grown make 8, which leave as 5 and 3 within one step.
    ASSERT_TRUE(StepUntil([] { return Units().size() > 1; }, 1.1f));
    ASSERT_EQ(Units().size(), 3u) << "the growth tick sends 5, the send after it 3";
    EXPECT_EQ(Units()[1]->SoldierCount(), 5);
    EXPECT_EQ(Units()[2]->SoldierCount(), 3);
    EXPECT_EQ(a.SoldierCount(), 0);
    // One step later these two groups have merged into 8, while the first group stays separate.
    Step();
    ASSERT_EQ(Units().size(), 2u);
    EXPECT_EQ(Units()[1]->SoldierCount(), 8);
}

TEST_F(SiteTownsTest, BridgeIsBuiltAndWaitingUnitsWalkAcross)
{
    Load("battle_bridge", 1000.0f);
    sim::Town& a = T(1);
    sim::Town& b = T(2);
    // The cast is unchecked, so town 10 of this map has to be a bridge.
    auto& bridge = static_cast<sim::Bridge&>(T(10));
    a.SetTarget(&bridge);
    sim::Unit* fromA = Units()[0];
    ASSERT_TRUE(StepUntil([&] { return fromA->AtDestination(); }, 3.0f));
    Step();
    EXPECT_EQ(bridge.SoldierCount(), 0);
    EXPECT_EQ(fromA->SoldierCount(), 3);
    EXPECT_EQ(bridge.TownState(), sim::ETownState::BeingCaptured);
    // Spawned directly, so that a second unit waits on the far side without an order to b.
    sim::Unit* fromB = sim::Spawner::SpawnUnit(b, bridge, false);
    ASSERT_TRUE(StepUntil([&] { return fromB->AtDestination(); }, 2.0f));

    ASSERT_TRUE(StepUntil([&] { return bridge.State() == sim::EBridgeState::Built; }, 2.0f));
    // A finished bridge belongs to nobody and drops out as a destination: the towns are joined
    // directly, and the target a had on it is cleared.
    EXPECT_EQ(bridge.Owner(), ERace::Neutral);
    EXPECT_TRUE(a.IsTownAttached(b));
    EXPECT_FALSE(a.IsTownAttached(bridge));
    EXPECT_EQ(a.Target(), nullptr);
    // Both waiting units move to the joined road, each now heading for the town on the other side.
    const auto onRoad = Paths().GetUnitsOnPath(sim::PathsManager::GetKey(a, b));
    ASSERT_EQ(onRoad.size(), 2u);
    EXPECT_EQ(fromA->Destination(), &b);
    EXPECT_EQ(fromB->Destination(), &a);
    EXPECT_FALSE(fromA->Engaged());
    EXPECT_FALSE(fromA->AtDestination());
    EXPECT_TRUE(Paths().GetUnitsOnPath(sim::PathsManager::GetKey(a, bridge)).empty());
    const float x = fromA->Position().x;
    Step();
    EXPECT_GT(fromA->Position().x, x) << "released, it walks on";
}

} // namespace
