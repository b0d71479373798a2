/*
 * Feeds level texts to the level check and reads the error it throws, then shows that checking or
 * parsing a level does not disturb a game in progress. The fixture prepares a resource root and
 * points the configuration lookup at it before each test, so the faults about town configurations
 * depend on those records. The second test runs a live game on a counting spawner and compares the
 * unit and release counts around a check, a parse and a real map load.
 */
#include "simulation/LevelCheck.h"

#include "engine/core/Errors.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"
#include "simulation/PathsManager.h"
#include "simulation/PooledUnitSpawner.h"
#include "simulation/Spawner.h"
#include "simulation/TimeEvents.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The resources are a member, so they last as long as the test body that uses them; a fresh
// fixture object is built for each test.
class LevelCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Two levels are needed because the second test loads index 0 and then index 1.
        resources.SetLevels(2, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
    }
    rs::test::TestResources resources;
};

struct BadLevel {
    const char* text;
    // A fragment that must occur in the message, not the whole message.
    const char* fault;
};

TEST_F(LevelCheckTest, NamesTheLevelAndTheFaultOfALevelThatCannotBeBuilt)
{
    // The roads are counted by distinct towns that exist. For passage 5 with the list [1,2,2] and
    // only town 2 in the level, id 1 matches nothing and the repeated 2 counts once, so the
    // message says it is joined to 1.
    const BadLevel cases[] = {
        {R"({"towns":[{"id":1,"owner":2,"level":42}]})", "town 1 (Zombies, level 42) has no town configuration"},
        {R"({"towns":[{"id":1,"owner":1,"level":1},{"id":1,"owner":2,"level":1}]})", "the id 1 is used by more"},
        {R"({"towns":[{"id":1,"owner":1,"level":1}],"dungeons":[{"id":1,"type":0}]})", "the id 1 is used by more"},
        {R"({"dungeons":[{"id":4,"type":9}]})", "dungeon 4 is of a kind (9)"},
        {R"({"narrowPassages":[{"id":5,"attachedTownsIds":[1]}]})", "narrow passage 5 must be joined"},
        // Ids that match nothing, or the same town twice, do not make a road.
        {R"({"towns":[{"id":2,"owner":1,"level":1}],"narrowPassages":[{"id":5,"attachedTownsIds":[1,2,2]}]})",
         "narrow passage 5 must be joined to the two towns of its road (it is joined to 1)"},
        {R"({"towns":7})", "towns"},
        // Found by the level fuzzer: a bridge whose second town does not exist.
        {R"({"towns":[{"id":1,"owner":1,"level":1,"attachedTownsIds":[10]}],"bridges":[{"id":10,"attachedTownsIds":[1,3]}]})",
         "bridge 10 must be joined to the two towns of its road (it is joined to 1)"},
        // Found by the level fuzzer: a road listed only by the town does not
        // join the bridge to it (the bridge is built from its own list).
        {R"({"towns":[{"id":1,"owner":1,"level":1},{"id":2,"owner":1,"level":1,"attachedTownsIds":[10]}],"bridges":[{"id":10,"attachedTownsIds":[1]}]})",
         "bridge 10 must be joined to the two towns of its road (it is joined to 1)"},
        {R"({"towns":[{"id":1,"owner":1,"level":1},{"id":2,"owner":1,"level":1},{"id":3,"owner":1,"level":1,"attachedTownsIds":[10]}],"bridges":[{"id":10,"attachedTownsIds":[1,2]}]})",
         "town or site 3 lists bridge 10, which does not list it back"},
        // Numbers that would overflow or mean nothing.
        {R"({"towns":[{"id":1,"owner":1,"level":1,"basePopulation":2147483647}]})", "garrison 2147483647 (0 to 9999"},
        {R"({"towns":[{"id":1,"owner":1,"level":1,"basePopulation":-2147483648}]})", "garrison -2147483648"},
        {R"({"towns":[{"id":1,"owner":9,"level":1}]})", "owner 9, which is no faction"},
        {R"({"bridges":[{"id":3,"owner":0,"level":-1}]})", "site 3 has the level -1"},
        {R"({"towns":[{"id":1,"owner":1,"level":1,"position":{"x":1e30,"y":0}}]})", "outside the map"},
        // A neutral town at the top level: capturing it would need a level no faction has.
        {R"({"towns":[{"id":1,"owner":1,"level":1},{"id":2,"owner":0,"level":3,"basePopulation":5}]})",
         "town 2 (Neutral, level 3) could not be captured by Nyan: Nyan has no town configuration for level 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            sim::CheckLevelCanBeBuilt(c.text, "Level_07");
            // Reached only when the call returns without throwing. It records a failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "expected a DataError";
        } catch (const engine::DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Level_07"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
    // A sound level must pass, otherwise a check that rejects everything would satisfy the loop
    // above.
    EXPECT_NO_THROW(sim::CheckLevelCanBeBuilt(rs::test::THREE_TOWN_LEVEL, "ok"));
}

// The headless spawner, counting the levels it is told to release.
class CountingSpawner : public sim::PooledUnitSpawner {
public:
    // Counts the call and then hands it on, so the pooled spawner still does its real release and
    // the game under test behaves as usual.
    void ReleaseLevel() override
    {
        ++released;
        PooledUnitSpawner::ReleaseLevel();
    }
    int released = 0;
};

TEST_F(LevelCheckTest, CheckingOrParsingAnotherLevelLeavesTheRunningLevelsUnitsAlone)
{
    // Registered by address although it is a local, so the registration has to be cleared before
    // this function returns.
    CountingSpawner spawner;
    sim::Spawner::SetSpawner(&spawner);
    sim::Game& game = sim::Game::Instance();
    game.OneTimeStart();
    game.LoadMap(0);
    game.UnPauseGame();
    auto& roads = game.Map().GetPathsManager();
    // At most 600 steps of 1/60 s, which is ten seconds of game time; the loop ends as soon as one
    // unit is on a road.
    for (int frame = 0; frame < 600 && roads.UnitCount() == 0; ++frame) {
        sim::TimeEvents::LateStep(1.0f / 60.0f);
    }
    ASSERT_GT(roads.UnitCount(), 0u) << "the computer sends within ten seconds";
    // Both counts are taken as a baseline, since loading the first level may already have moved
    // the release count.
    const auto units = roads.UnitCount();
    const int released = spawner.released;

    sim::CheckLevelCanBeBuilt(rs::test::THREE_TOWN_LEVEL, "Level_01");
    {
        // The block destroys the parsed map at once, so the expectations below cover its
        // destruction as well as its creation.
        auto parsed = sim::LevelFile::Parse(rs::test::THREE_TOWN_LEVEL, "Level_01");
    }
    EXPECT_EQ(roads.UnitCount(), units);
    EXPECT_EQ(spawner.released, released) << "only the map that built the level releases its units";
    for (int frame = 0; frame < 30; ++frame) {
        sim::TimeEvents::LateStep(1.0f / 60.0f); // the units still move and fight
    }
    game.LoadMap(1);
    EXPECT_EQ(spawner.released, released + 1) << "a new level releases the old one once";
    // The game is dropped first and the spawner pointer cleared after it, so neither outlives the
    // local spawner.
    sim::Game::ResetInstance();
    sim::Spawner::SetSpawner(nullptr);
}

} // namespace
