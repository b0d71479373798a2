/*
 * Checks a level's statistics: stars from the finishing time, counts fed by game events, and the
 * best star result kept in the store. The level tests load level 0 into the shared Game and
 * advance it with TimeEvents::LateStep, so times are simulated seconds. CurrentLevelStats
 * describes the latest play, while the stored stars carry over from one play to the next.
 */
#include "simulation/Stats.h"

#include "engine/core/Event.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/LevelEndInfo.h"
#include "simulation/Map.h"
#include "simulation/SyncManager.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/UnitHolder.h"
#include "simulation/config/MapSave.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

namespace {

struct StarCase {
    float finish;
    int stars;
};

TEST(StatsTest, StarsCountThresholdsStrictlyAboveTheFinishingTime)
{
    const std::vector<float> thresholds = {120.0f, 90.0f, 60.0f};
    // A time equal to a threshold misses it: at 60 only 120 and 90 are above, which gives 2 stars.
    const StarCase cases[] = {{30.0f, 3}, {60.0f, 2}, {75.0f, 2}, {90.0f, 1}, {119.9f, 1}, {120.0f, 0}, {500.0f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(sim::Stats::CountStars(thresholds, c.finish), c.stars) << c.finish;
    }
    // The walk stops at the first threshold that is not above the time.
    EXPECT_EQ(sim::Stats::CountStars({50.0f, 200.0f}, 100.0f), 0);
}

class StatsLevelTest : public testing::Test {
protected:
    void SetUp() override
    {
        resources.SetLevels(2, rs::test::THREE_TOWN_LEVEL, {0}, {120.0f, 90.0f, 60.0f});
        // The root is set before the game starts, so that the levels loaded later are this
        // fixture's.
        sim::Configs::UseResourceRoot(resources.Root());
        sim::Game::Instance().OneTimeStart();
    }
    // Plays level 0 for `seconds` of level time, then ends it.
    void PlayAndEnd(float seconds, bool victory)
    {
        auto& game = sim::Game::Instance();
        game.LoadMap(0);
        game.UnPauseGame();
        // The speed is static, so a value left by another test could stretch or shrink the level
        // time.
        sim::TimeEvents::speed = 1.0f;
        // Step with time events cleared so the battle does not decide itself.
        sim::TimeEvents::ClearAllEvents();
        // Ten steps of 0.1 make a second, so 75 seconds take 750 steps. The summed floats drift
        // slightly, which is why the time is compared with a tolerance.
        const int frames = static_cast<int>(seconds * 10.0f);
        for (int i = 0; i < frames; ++i) {
            sim::TimeEvents::LateStep(0.1f);
        }
        game.LevelEnd(victory);
    }
    rs::test::TestResources resources;
};

TEST_F(StatsLevelTest, VictoryRecordsTimeStarsAndKeepsTheBestStored)
{
    // Stars are stored per level, under the prefix followed by the level's ID.
    const std::string key = std::string(sim::Stats::starsAchievedSyncKey) + "Level_00";
    PlayAndEnd(75.0f, true);
    auto stats = sim::Stats::CurrentLevelStats();
    EXPECT_NEAR(stats.levelFinishTime, 75.0f, 0.01f);
    EXPECT_EQ(stats.starsAchieved, 2);
    EXPECT_EQ(sim::SyncManager::GetInt(key, 0), 2);

    // Only 120 is above 100, so this play earns 1 star. The current statistics show that, but the
    // stored 2 must not be lowered.
    PlayAndEnd(100.0f, true);
    EXPECT_EQ(sim::Stats::CurrentLevelStats().starsAchieved, 1);
    EXPECT_EQ(sim::SyncManager::GetInt(key, 0), 2);
}

TEST_F(StatsLevelTest, DefeatLeavesNoTimeAndNoStars)
{
    // A victory after 30 seconds would earn 3 stars, so the zero below comes from the defeat
    // alone.
    PlayAndEnd(30.0f, false);
    auto stats = sim::Stats::CurrentLevelStats();
    EXPECT_EQ(stats.levelFinishTime, -1.0f);
    EXPECT_EQ(stats.starsAchieved, 0);
}

TEST_F(StatsLevelTest, LevelStartDropsTheStartingGarrisonsAndCountsAfterwards)
{
    sim::Game::Instance().LoadMap(0);
    EXPECT_TRUE(sim::Stats::CurrentLevelStats().soldiersGenerated.empty());
    // No time is stepped here, so the counts come from these raised events alone. Amounts add up
    // per race: 1 and 1 give 2.
    sim::Town::OnGenerateSoldiers().Raise(sim::ERace::Nyan, 1);
    sim::Town::OnGenerateSoldiers().Raise(sim::ERace::Nyan, 1);
    sim::UnitHolder::OnSoldiersKilled().Raise(sim::ERace::Zombies, 4);
    auto stats = sim::Stats::CurrentLevelStats();
    EXPECT_EQ(stats.soldiersGenerated[sim::ERace::Nyan], 2);
    EXPECT_EQ(stats.soldiersKilled[sim::ERace::Zombies], 4);
}

} // namespace

namespace {

// The capture that wins the level (the player takes the last town) is already
// counted when the level ends, so whoever shows the statistics then sees it.
TEST_F(StatsLevelTest, TheWinningCaptureIsCountedWhenTheLevelEnds)
{
    auto& game = sim::Game::Instance();
    game.LoadMap(0);
    game.UnPauseGame();
    sim::TimeEvents::speed = 1.0f;
    int capturedAtEnd = -1;
    bool ended = false;
    // The count is copied inside the handler, since reading it after the level would not show
    // whether the capture was counted in time. The subscription is declared after the locals it
    // writes to and so is destroyed before them.
    engine::Subscription probe = engine::Subscribe(game.OnLevelEnd, [&](sim::LevelEndInfo info) {
        ended = info.victory;
        capturedAtEnd = sim::Stats::CurrentLevelStats().townsCaptured[sim::ERace::Nyan];
    });
    sim::Town* player = game.Map().GetTownById(1);
    sim::Town* enemy = game.Map().GetTownById(2);
    sim::Town* village = game.Map().GetTownById(3);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(village, nullptr);
    auto stepUntil = [&](auto done) {
        // At most 7200 steps, or 120 simulated seconds, so a capture that never comes fails an
        // assertion instead of looping forever.
        for (int i = 0; i < 60 * 120 && !done(); ++i) {
            sim::TimeEvents::LateStep(1.0f / 60.0f);
        }
    };
    // The village goes first, because taking the enemy's town has to be the capture that ends the
    // level.
    player->SetSoldierCount(500);
    player->SetTarget(village);
    stepUntil([&] { return village->owner == sim::ERace::Nyan; });
    ASSERT_EQ(village->owner, sim::ERace::Nyan);
    ASSERT_FALSE(ended);
    // The first order sent soldiers away, so the garrison is filled again.
    player->SetSoldierCount(500);
    player->SetTarget(enemy);
    stepUntil([&] { return ended; });
    ASSERT_TRUE(ended);
    // The village and the enemy town make 2. A capture counted only after the end would leave 1
    // here.
    EXPECT_EQ(capturedAtEnd, 2);
    EXPECT_EQ(sim::Stats::CurrentLevelStats().townsCaptured[sim::ERace::Nyan], 2);
}

} // namespace
