/*
 * Checks that the battle's random stream depends on its seed alone: draws from the sound and
 * presentation streams don't shift it, and a restart replays it from the battle seed last set.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> Draw(engine::Random& stream, int n)
{
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(stream.Range(5.0f, 15.0f));
    }
    return values;
}

// Sounds and figures draw as often as they like: the battle's values stay.
TEST(RandomTest, DrawsOfTheOtherStreamsLeaveTheBattlesAlone)
{
    engine::Random::Seed(42);
    const std::vector<float> alone = Draw(engine::Random::Battle(), 4);
    engine::Random::Seed(42);
    std::vector<float> mixed;
    for (int i = 0; i < 4; ++i) {
        // These results are thrown away; the draws only move the other two streams between battle
        // draws.
        engine::Random::Sound().Range(-0.1f, 0.1f);
        engine::Random::Presentation().Range(0, 3);
        mixed.push_back(engine::Random::Battle().Range(5.0f, 15.0f));
    }
    EXPECT_EQ(mixed, alone);
}

TEST(RandomTest, RestartBattleGoesBackToTheBattleSeed)
{
    engine::Random::Seed(42);
    const std::vector<float> first = Draw(engine::Random::Battle(), 3);
    engine::Random::SetBattleSeed(7);
    engine::Random::RestartBattle();
    const std::vector<float> seven = Draw(engine::Random::Battle(), 3);
    // Makes sure that the two seeds differ in their values, without which the match below would
    // prove little.
    EXPECT_NE(seven, first);
    engine::Random::SetBattleSeed(42);
    engine::Random::RestartBattle();
    EXPECT_EQ(Draw(engine::Random::Battle(), 3), first);
    EXPECT_EQ(engine::Random::BattleSeed(), 42u);
    // The streams are shared through static calls, so the default seed is put back for tests that
    // run later in the process.
    engine::Random::Seed(engine::Random::DEFAULT_SEED);
}

} // namespace
