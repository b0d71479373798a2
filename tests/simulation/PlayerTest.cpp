/*
 * Checks how won levels are stored, read back and turned into the open tier. A test installs a
 * level list with UseTiers, may write a stored list, then builds a Player and calls Init, which
 * reads the store. Later wins go through SetLevelBeatenIndex, which writes it again. Handlers
 * subscribed before Init also see what loading raises.
 */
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
    // Each entry of starts is the first level of a tier, which runs up to the next start or the
    // end of the list: 8 levels with {0, 5} give tiers 0 to 4 and 5 to 7.
    void UseTiers(int levels, const std::vector<int>& starts)
    {
        resources.SetLevels(levels, rs::test::THREE_TOWN_LEVEL, starts);
        sim::Configs::UseResourceRoot(resources.Root());
    }
    // Records the tier changes a player raises, as (old start, new start).
    std::vector<std::pair<int, int>> TierChanges(sim::Player& player)
    {
        // The handler appends to a fixture member, which outlives the player each test keeps as a
        // local.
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
    // Level 0 is a real level, so "none beaten" has to be -1.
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
    // Level 4 is won here but 2 is not, so the highest win alone must not open the next tier.
    for (int level : {3, 0, 1, 4}) {
        player.SetLevelBeatenIndex(level);
    }
    EXPECT_TRUE(tierChanges.empty());
    player.SetLevelBeatenIndex(2);
    EXPECT_EQ(tierChanges, (std::vector<std::pair<int, int>>{{0, 5}}));
    // The last tier ends at the last level, index 7 of 8.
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
    // The ten levels fill tiers 0 to 4 and 5 to 9, which leaves the third tier open.
    sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    sim::Player player;
    TierChanges(player);
    int beaten = 0;
    player.OnLevelBeaten.Subscribe([&](int) { ++beaten; });
    player.Init();
    // Loading passes through the middle tier instead of jumping from 0 to 10, and it raises tier
    // changes but no level events.
    EXPECT_EQ(tierChanges, (std::vector<std::pair<int, int>>{{0, 5}, {5, 10}}));
    EXPECT_EQ(player.HighestLevelBeaten(), 9);
    EXPECT_EQ(player.HighestTierInfo().tierConfigIdx, 2);
    EXPECT_EQ(beaten, 0);
}

TEST_F(PlayerTest, CorruptStoredProgressReadsAsNoneAndIsReported)
{
    UseTiers(5, {0});
    // Written straight to the settings, because SetIntArray would store a list that can be read.
    engine::StoredSettings::Instance().SetString("sync_levelsBeaten", "AQEAAA"); // a truncated block
    rs::test::LogCapture logs;
    sim::Player player;
    player.Init();
    EXPECT_EQ(player.HighestLevelBeaten(), -1);
    EXPECT_TRUE(logs.Contains("Corrupt preference file for"));
}

// Stored indices outside the level list (a damaged file, or one from a build
// with more levels) must neither lock the player out nor push a level number
// out of range: they are ignored, reported, and kept in the stored list.
TEST_F(PlayerTest, StoredIndicesOutsideTheLevelListAreIgnoredReportedAndKept)
{
    UseTiers(5, {0});
    // Five levels make 0 to 4 valid. The list mixes valid indices, values too high and too low,
    // and repeats of both kinds.
    sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, {999, 2, 2147483647, 0, 2, -1, 999});
    rs::test::LogCapture logs;
    sim::Player player;
    player.Init();
    EXPECT_EQ(player.HighestLevelBeaten(), 2);
    // The valid levels keep the order of their first appearance.
    EXPECT_EQ(std::vector<int>(player.BeatenLevelIndices().begin(), player.BeatenLevelIndices().end()),
              (std::vector<int>{2, 0}));
    EXPECT_TRUE(logs.Contains("999, 2147483647, -1"));
    player.SetLevelBeatenIndex(1);
    // A new win joins the valid levels, and the ignored indices follow them, each once.
    EXPECT_EQ(sim::SyncManager::GetIntArray(sim::Player::levelsBeatenSyncId),
              (std::vector<int>{2, 0, 1, 999, 2147483647, -1}));
    // Recording a level that does not exist changes nothing.
    player.SetLevelBeatenIndex(7);
    EXPECT_EQ(player.HighestLevelBeaten(), 2);
    EXPECT_EQ(player.BeatenLevelIndices().Count(), 3);
}

TEST_F(PlayerTest, ALongStoredListWithRepeatsReadsAsItsDistinctLevels)
{
    UseTiers(10, {0, 5});
    std::vector<int> stored;
    // The entries cycle through 0 to 6, so only seven levels are distinct. They cover the first
    // tier, 0 to 4, but not all of 5 to 9, hence tier index 1 below.
    for (int i = 0; i < 200000; ++i) {
        stored.push_back(i % 7);
    }
    sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, stored);
    sim::Player player;
    player.Init();
    EXPECT_EQ(player.BeatenLevelIndices().Count(), 7);
    EXPECT_EQ(player.HighestLevelBeaten(), 6);
    EXPECT_EQ(player.HighestTierInfo().tierConfigIdx, 1);
}

// An undecodable list reads as no progress, but its text is kept under another
// key before the next won level writes over the list.
TEST_F(PlayerTest, AnUnreadableStoredListIsKeptBeforeItIsWrittenOver)
{
    UseTiers(5, {0});
    engine::StoredSettings::Instance().SetString("sync_levelsBeaten", "AQEAAA");
    rs::test::LogCapture logs;
    sim::Player player;
    player.Init();
    // This win causes the first write after loading, so the old text must be copied by then or it
    // is lost.
    player.SetLevelBeatenIndex(0);
    EXPECT_EQ(engine::StoredSettings::Instance().GetString("sync_levelsBeaten.unreadable"), "AQEAAA");
    EXPECT_EQ(sim::SyncManager::GetIntArray(sim::Player::levelsBeatenSyncId), (std::vector<int>{0}));
}

} // namespace
