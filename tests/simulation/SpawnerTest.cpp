#include "simulation/Spawner.h"

#include "BattleFixture.h"

#include <vector>

namespace {

using rs::test::BattleFixture;

class SpawnerTest : public BattleFixture {};

// The send-size rule is the model's; whichever spawner makes the unit only
// gets the size. Units are announced while the origin still counts them.
TEST_F(SpawnerTest, SendsTheGarrisonAtMostFiveOnANarrowRoadAndLowersTheOriginAfterTheUnitIsMade)
{
    struct Case {
        bool narrow;
        std::int32_t garrison;
        std::int32_t sent;
        std::int32_t left;
    };
    for (const Case& c : {Case{true, 12, 5, 7}, Case{false, 12, 12, 0}, Case{true, 3, 3, 0}}) {
        Load("battle_capture", 1000.0f);
        T(1).SetSoldierCount(c.garrison);
        std::vector<std::int32_t> originAtCreation;
        engine::Subscription created = engine::Subscribe(
            sim::Unit::onUnitCreated(), [&](sim::Unit*) { originAtCreation.push_back(T(1).SoldierCount()); });
        sim::Unit* unit = sim::Spawner::SpawnUnit(T(1), T(2), c.narrow);
        EXPECT_EQ(unit->SoldierCount(), c.sent) << c.narrow << " " << c.garrison;
        EXPECT_EQ(T(1).SoldierCount(), c.left) << c.narrow << " " << c.garrison;
        EXPECT_EQ(originAtCreation, std::vector<std::int32_t>{c.garrison}) << c.narrow << " " << c.garrison;
    }
}

} // namespace
