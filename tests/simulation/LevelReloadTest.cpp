/*
 * Replaces a level while its units are walking and checks what remains: no unit on a road, no
 * timed event of the old level, and only the new level's events. One test goes through the game,
 * the other calls the map's own load.
 */
#include "BattleFixture.h"

#include "simulation/PooledUnitSpawner.h"
#include "simulation/Spawner.h"
#include "simulation/Tornado.h"

#include <algorithm>

namespace {

using rs::test::BattleFixture;

class LevelReloadTest : public BattleFixture {};

bool HasIdOf(const std::vector<std::string>& ids, const std::string& fragment)
{
    return std::any_of(ids.begin(), ids.end(),
                       [&](const std::string& id) { return id.find(fragment) != std::string::npos; });
}

TEST_F(LevelReloadTest, LoadingALevelDestroysEveryUnitAndLeavesNoOldEvent)
{
    Load("battle_tornado", 1.0f);
    T(2).SetTarget(&T(3));
    T(3).SetSoldierCount(4);
    sim::Spawner::SpawnUnit(T(3), T(2), false);
    Step(120);
    // These pointers are used again after the load, which works because units go back to a pool
    // instead of being freed.
    const std::vector<sim::Unit*> walking = Units();
    ASSERT_GE(walking.size(), 2u);
    int destroyed = 0;
    for (sim::Unit* u : walking) {
        u->onUnitDestroy.Subscribe([&] { ++destroyed; });
    }

    Game().LoadMap(0); // the level list of the test root: "Duel", towns 1 and 2
    EXPECT_EQ(destroyed, static_cast<int>(walking.size()));
    for (sim::Unit* u : walking) {
        EXPECT_FALSE(u->Active());
    }
    EXPECT_EQ(Paths().UnitCount(), 0u);
    EXPECT_TRUE(Paths().Tornadoes().empty());
    EXPECT_TRUE(sim::Spawner::Headless().Tornadoes().empty());
    const std::vector<std::string> ids = sim::TimeEvents::EventIds();
    // Listed in the byte order that std::sort gives, digits before capitals, since the order of
    // registration is not part of the rule.
    std::vector<std::string> expected{"1Growing", "2Growing", "AI_SetTarget_Zombies", "CheckForCollisions"};
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_FALSE(HasIdOf(ids, "Move_Unit_"));
    EXPECT_FALSE(HasIdOf(ids, "tornado"));

    // The new level plays with the pooled units.
    sim::TimeEvents::speed = 1.0f;
    T(1).SetTarget(&T(2));
    ASSERT_EQ(Units().size(), 1u);
    // The unit sent in the new level must be one of the old objects, which shows that the pool was
    // refilled.
    EXPECT_TRUE(std::find(walking.begin(), walking.end(), Units()[0]) != walking.end());
}

TEST_F(LevelReloadTest, MapLoadAloneAlsoDropsTheOldLevelsEvents)
{
    Load("battle_capture", 1.0f);
    T(1).SetTarget(&T(2));
    Step(30);
    // The map is loaded directly and not through the game, so the AI manager is reset by hand
    // before the towns are replaced.
    Game().AiManager().Reset();
    Map().Load(ReadLevel("battle_bridge"));
    for (const std::string& id : sim::TimeEvents::EventIds()) {
        EXPECT_TRUE(id == "1Growing" || id == "2Growing" || id == "CheckForCollisions" || id == "AI_SetTarget_Zombies")
            << id;
    }
    EXPECT_EQ(Paths().UnitCount(), 0u);
}

} // namespace
