#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/LevelCheck.h"
#include "simulation/Map.h"
#include "simulation/Town.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The level list as it ships (the test main points the resource root at the
// source tree's assets): every level builds, and the tiers split the list
// without a gap or an overlap, so the level map shows every level in a tier.
namespace {

TEST(ShippedLevelsTest, EveryListedLevelPassesTheLevelCheckAndLoadsWithTheirOwnName)
{
    ASSERT_NO_THROW(sim::Configs::Load());
    const int count = sim::Configs::GetLevelCount();
    ASSERT_GE(count, 30);
    sim::Game& game = sim::Game::Instance();
    game.OneTimeStart();
    std::set<std::string> titles;
    for (int level = 0; level < count; ++level) {
        const sim::MapSave& save = sim::Configs::GetLevel(level);
        SCOPED_TRACE(save.ID);
        EXPECT_NO_THROW(sim::CheckLevelCanBeBuilt(save.jsonString, save.ID));
        ASSERT_NO_THROW(game.LoadMap(level));
        bool player = false;
        bool enemy = false;
        for (const sim::Town* town : game.Map().GetAllTownLikeEntities()) {
            player = player || town->Owner() == sim::ERace::Nyan;
            enemy = enemy || (town->Owner() != sim::ERace::Nyan && town->Owner() != sim::ERace::Neutral &&
                              town->Owner() != sim::ERace::Beast);
        }
        EXPECT_TRUE(player) << "the player owns no town";
        EXPECT_TRUE(enemy) << "no computer faction owns a town";
        EXPECT_FALSE(save.startHint.empty());
        EXPECT_TRUE(titles.insert(save.title).second) << "the name \"" << save.title << "\" is used twice";
    }
}

TEST(ShippedLevelsTest, TiersCoverEveryLevelOnceAndTheFirstTierTeachesOnEveryLevel)
{
    ASSERT_NO_THROW(sim::Configs::Load());
    const int count = sim::Configs::GetLevelCount();
    const auto& starts = sim::Configs::TierConfig().tierLevelsStart;
    ASSERT_GE(starts.size(), 3u);
    int next = 0;
    for (int tier = 0; tier < static_cast<int>(starts.size()); ++tier) {
        SCOPED_TRACE(tier);
        const sim::TierInfo info = sim::Game::GetTierInfoForTierIndex(tier);
        EXPECT_EQ(info.levelStartIdx, next) << "a gap or an overlap before this tier";
        EXPECT_LE(info.levelStartIdx, info.levelEndIdx) << "an empty tier";
        next = info.levelEndIdx + 1;
    }
    EXPECT_EQ(next, count) << "levels after the last tier";
    for (int level = 0; level < count; ++level) {
        const sim::TierInfo info = sim::Game::GetTierInfoForLevelIndex(level);
        EXPECT_LE(info.levelStartIdx, level);
        EXPECT_GE(info.levelEndIdx, level);
    }
    // Each level of the first tier brings in something new, with a page on it.
    for (int level = 0; level < starts[1]; ++level) {
        EXPECT_FALSE(sim::Configs::GetLevel(level).tutorialPages.empty()) << sim::Configs::GetLevel(level).ID;
    }
}

} // namespace
