/*
 * Checks the recorded history of army sizes and captures against a running battle. A test starts
 * the level, which begins a new history with one sample at time 0, then advances the clock and
 * lets the history look at the map after each frame, or feeds it times directly. The history is
 * static and shared by all tests here, so Start has to come before samples are read.
 */
#include "simulation/ArmyHistory.h"

#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/sim_tools/BattleStateJson.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

namespace {

using sim::ArmyHistory;
using sim::ERace;

constexpr float FRAME = 1.0f / 60.0f;

class ArmyHistoryTest : public testing::Test {
protected:
    void SetUp() override
    {
        resources.SetLevels(1, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        sim::Game::Instance().OneTimeStart();
    }
    static sim::Game& Game() { return sim::Game::Instance(); }
    // Loading the map clears the earlier samples and captures. Speed is set to 1 so that one frame
    // advances the level clock by a sixtieth of a second.
    void Start()
    {
        Game().LoadMap(0);
        Game().UnPauseGame();
        sim::TimeEvents::speed = 1.0f;
    }
    // A frame as the game's battle clock runs it: the step, then a look.
    static void Frame(bool observe = true)
    {
        sim::TimeEvents::LateStep(FRAME);
        if (observe) {
            ArmyHistory::Observe(Game().Map(), sim::TimeEvents::LevelTime());
        }
    }
    static std::int32_t Total(const ArmyHistory::Sample& s)
    {
        std::int32_t total = 0;
        for (const std::int32_t n : s.soldiers) {
            total += n;
        }
        return total;
    }
    rs::test::TestResources resources;
};

TEST_F(ArmyHistoryTest, SamplesEverySecondCountingSoldiersOnTheRoadsAndMarksCaptures)
{
    Start();
    ASSERT_EQ(ArmyHistory::Samples().size(), 1u);
    EXPECT_EQ(ArmyHistory::Samples()[0].time, 0.0f);
    const sim::Town* player = Game().Map().GetTownById(1);
    sim::Town* village = Game().Map().GetTownById(3);
    EXPECT_EQ(ArmyHistory::Samples()[0].Soldiers(ERace::Nyan), player->SoldierCount());

    Game().Map().GetTownById(1)->SetSoldierCount(300);
    Game().Map().GetTownById(1)->SetTarget(village);
    bool sawUnitsOnRoad = false;
    // The loop ends on the frame of the capture, or after 3600 frames, a minute of play, if the
    // village never falls.
    for (int i = 0; i < 60 * 60 && village->Owner() != ERace::Nyan; ++i) {
        Frame();
        const ArmyHistory::Sample now = ArmyHistory::Count(Game().Map(), sim::TimeEvents::LevelTime());
        // While a unit walks, the player's soldiers are mostly out of the town.
        if (now.Soldiers(ERace::Nyan) > Game().Map().GetTownById(1)->SoldierCount() + 100) {
            sawUnitsOnRoad = true;
        }
    }
    ASSERT_EQ(village->Owner(), ERace::Nyan);
    ASSERT_TRUE(sawUnitsOnRoad);

    const auto& samples = ArmyHistory::Samples();
    ASSERT_GE(samples.size(), 3u);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // A sample is taken on the first frame at or after the full second, so a gap may run
        // slightly over, up to about 1.033 seconds. The small allowance below 1 covers float
        // rounding.
        const float gap = samples[i].time - samples[i - 1].time;
        EXPECT_GE(gap, 1.0f - 1e-4f) << i;
        EXPECT_LT(gap, 1.0f + 2.0f * FRAME) << i;
    }
    // Soldiers sent stay counted while they walk: the player's army never
    // drops by what left the town (300, less the village's garrison taken later).
    for (const auto& s : samples) {
        // The sample at time 0 was taken before the town was given its 300 soldiers, so it is left
        // out.
        if (s.time > 0.0f) {
            EXPECT_GE(s.Soldiers(ERace::Nyan), 250) << s.time;
        }
    }
    ASSERT_EQ(ArmyHistory::Captures().size(), 1u);
    const ArmyHistory::Capture capture = ArmyHistory::Captures()[0];
    EXPECT_EQ(capture.newOwner, ERace::Nyan);
    EXPECT_EQ(capture.townId, 3);
    // The loop stopped right after the capture, so the clock may be ahead of the recorded time by
    // about a frame at most.
    EXPECT_NEAR(capture.time, sim::TimeEvents::LevelTime(), 1.5 * FRAME);
}

TEST_F(ArmyHistoryTest, TheLevelEndTakesTheLastSampleAndNothingFollowsUntilTheNextStart)
{
    Start();
    for (int i = 0; i < 150; ++i) { // 2.5 s
        Frame();
    }
    ASSERT_EQ(ArmyHistory::Samples().size(), 3u); // 0, 1, 2 s
    Game().LevelEnd(false);
    ASSERT_EQ(ArmyHistory::Samples().size(), 4u);
    EXPECT_NEAR(ArmyHistory::Samples().back().time, 2.5f, 1.5f * FRAME);
    // These times, 10 to 129, lie a second apart and well past the last sample, so a history still
    // recording would grow.
    for (int i = 0; i < 120; ++i) {
        ArmyHistory::Observe(Game().Map(), 10.0 + i);
    }
    EXPECT_EQ(ArmyHistory::Samples().size(), 4u);

    Start();
    ASSERT_EQ(ArmyHistory::Samples().size(), 1u);
    EXPECT_EQ(ArmyHistory::Samples()[0].time, 0.0f);
    EXPECT_TRUE(ArmyHistory::Captures().empty());
}

TEST_F(ArmyHistoryTest, AnHourLongBattleStaysBoundedAndKeepsItsEnds)
{
    Start();
    const double hour = 3600.0;
    // A quarter is exact in binary, so the sum meets every full second and ends on 3600 without
    // drift.
    for (double t = 0.25; t <= hour; t += 0.25) {
        ArmyHistory::Observe(Game().Map(), t);
    }
    const auto& samples = ArmyHistory::Samples();
    EXPECT_LE(samples.size(), ArmyHistory::MAX_SAMPLES);
    EXPECT_GE(samples.size(), ArmyHistory::MAX_SAMPLES / 4);
    EXPECT_EQ(samples.front().time, 0.0f);
    // The newest sample may trail the end by less than two intervals: at 4 seconds each, it must
    // be later than 3592.
    EXPECT_GT(samples.back().time, hour - 2.0 * ArmyHistory::Interval());
    EXPECT_EQ(ArmyHistory::Interval(), 4.0f); // 3600 samples halved twice
    for (std::size_t i = 1; i < samples.size(); ++i) {
        ASSERT_GT(samples[i].time, samples[i - 1].time) << i;
    }
}

TEST_F(ArmyHistoryTest, WatchingTheBattleChangesNothingInIt)
{
    // The same battle (the computer plays, the player's town is attacked),
    // once observed every frame and once not: the state must be the same.
    std::string states[2];
    for (int run = 0; run < 2; ++run) {
        Start();
        for (int i = 0; i < 60 * 40; ++i) {
            Frame(run == 0);
        }
        states[run] = sim::BattleStateJson::Write(Game().Map(), "running").dump();
        // Two empty battles would also compare as equal, so each run must still have soldiers on
        // the map.
        EXPECT_GT(Total(ArmyHistory::Count(Game().Map(), 0.0)), 0);
    }
    EXPECT_EQ(states[0], states[1]);
}

} // namespace
