#include "simulation/Player.h"

#include "engine/core/StoredSettings.h"
#include "simulation/Configs.h"
#include "simulation/SyncManager.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class PlayerTest : public testing::Test {
protected:
    void UseTiers(int levels, const std::vector<int>& starts)
    {
        resources.SetLevels(levels, rs::test::THREE_TOWN_LEVEL, starts);
        sim::Configs::UseResourceRoot(resources.Root());
    }
    // Records the tier changes a player raises, as (old start, new start).
    std::vector<std::pair<int, int>> TierChanges(sim::Player& player)
    {
        player.OnTierBeatenUpdate.Subscribe([this](sim::TierInfo oldTier, sim::TierInfo newTier) {
            tierChanges.emplace_back(oldTier.levelStartIdx, newTier.levelStartIdx);
        });
        return {};
    }
    rs::test::TestResources resources;
    std::vector<std::pair<int, int>> tierChanges;
};

TEST_F(PlayerTest, NoStoredProgressStartsAtTierZeroWithoutEvents)
{
    UseTiers(10, {0, 5});
    sim::Player player;
    int beaten = 0;
    player.OnLevelBeaten.Subscribe([&](int) { ++beaten; });
    TierChanges(player);
    player.Init();
    EXPECT_EQ(player.HighestLevelBeaten(), -1);
    EXPECT_EQ(player.HighestTierInfo().tierConfigIdx, 0);
    EXPECT_EQ(player.BeatenLevelIndices().Count(), 0);
    EXPECT_EQ(beaten, 0);
    EXPECT_TRUE(tierChanges.empty());
}

TEST_F(PlayerTest, WinningALevelTwiceStoresAndAnnouncesItOnce)
{
    UseTiers(10, {0, 5});
    sim::Player player;
    player.Init();
    std::vector<int> beaten;
    player.OnLevelBeaten.Subscribe([&](int level) { beaten.push_back(level); });
    player.SetLevelBeatenIndex(4);
    player.SetLevelBeatenIndex(4);
    EXPECT_EQ(beaten, (std::vector<int>{4}));
    EXPECT_EQ(sim::SyncManager::GetIntArray(sim::Player::levelsBeatenSyncId), (std::vector<int>{4}));
    EXPECT_EQ(player.HighestLevelBeaten(), 4);
}

TEST_F(PlayerTest, WinningEveryLevelOfTheOpenTierOpensTheNextOnce)
{
    UseTiers(8, {0, 5});
    sim::Player player;
    player.Init();
    TierChanges(player);
    for (int level : {3, 0, 1, 4}) {
        player.SetLevelBeatenIndex(level);
    }
    EXPECT_TRUE(tierChanges.empty());
    player.SetLevelBeatenIndex(2);
    EXPECT_EQ(tierChanges, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(player.HighestTierInfo().levelEndIdx, 7);
    // The last tier has no next one.
    for (int level : {5, 6, 7}) {
        player.SetLevelBeatenIndex(level);
    }
    EXPECT_EQ(tierChanges.size(), 1u);
}

TEST_F(PlayerTest, StoredProgressMovesTheOpenTierOneStepPerStoredIndex)
{
    UseTiers(15, {0, 5, 10});
    sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    sim::Player player;
    TierChanges(player);
    int beaten = 0;
    player.OnLevelBeaten.Subscribe([&](int) { ++beaten; });
    player.Init();
    EXPECT_EQ(tierChanges, (std::vector<std::pair<int, int>>{{0, 5}, {5, 10}}));
    EXPECT_EQ(player.HighestLevelBeaten(), 9);
    EXPECT_EQ(player.HighestTierInfo().tierConfigIdx, 2);
    EXPECT_EQ(beaten, 0);
}

TEST_F(PlayerTest, CorruptStoredProgressReadsAsNoneAndIsReported)
{
    UseTiers(5, {0});
    engine::StoredSettings::Instance().SetString("sync_levelsBeaten", "AQEAAA"); // a truncated block
    rs::test::LogCapture logs;
    sim::Player player;
    player.Init();
    EXPECT_EQ(player.HighestLevelBeaten(), -1);
    EXPECT_TRUE(logs.Contains("Corrupt preference file for"));
}

} // namespace
