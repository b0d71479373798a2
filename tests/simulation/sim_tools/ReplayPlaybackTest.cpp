#include "../BattleFixture.h"

#include "support/TestEnvironment.h"

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "simulation/PlayerCommands.h"
#include "simulation/sim_tools/ReplayFile.h"
#include "simulation/sim_tools/ReplayPlayback.h"

namespace {

using rs::test::BattleFixture;

// A recorded battle on the tornado fixture, played back after another battle
// ran in the same program: the record (through its file) must lead to the
// same final state, so nothing the program did before may leak into a
// battle.
class ReplayPlaybackTest : public BattleFixture {
public:
    struct Command {
        int step;
        std::int32_t from;
        std::int32_t to; // 0: cancel
    };

protected:
    static constexpr int STEPS = 1500; // 25 s: the tornado strikes at least once

    // Plays the fixture with `commands`, recording it as the game's recorder
    // does; returns the record with the final state's digest.
    sim::BattleRecord Play(std::uint64_t seed, const std::vector<Command>& commands)
    {
        engine::Random::SetBattleSeed(seed);
        Load("battle_tornado");
        sim::BattleRecord record;
        record.level = 0;
        record.levelName = "battle_tornado";
        record.seed = seed;
        auto recording = engine::Subscribe(sim::PlayerCommands::OnCommand(), [&](const sim::PlayerCommand& c) {
            record.orders.push_back(
                {record.StepCount(), sim::TimeEvents::LevelTime(), false, c.cancel, c.fromId, c.cancel ? 0 : c.toId});
        });
        std::size_t next = 0;
        for (int step = 0; step < STEPS; ++step) {
            for (; next < commands.size() && commands[next].step == step; ++next) {
                const Command& c = commands[next];
                if (c.to == 0) {
                    sim::PlayerCommands::CancelTarget(T(c.from));
                } else {
                    sim::PlayerCommands::IssueOrder(T(c.from), T(c.to));
                }
            }
            record.AddStep(FRAME, sim::TimeEvents::speed);
            Step();
        }
        record.result = "victory"; // only so that the file keeps the digest
        record.levelTime = sim::TimeEvents::LevelTime();
        record.finalDigest = sim::ReplayPlayback::StateDigest("running");
        return record;
    }

    static std::string PlayBack(const sim::BattleRecord& record)
    {
        engine::Random::SetBattleSeed(record.seed);
        Game().LoadLevelText(ReadLevel("battle_tornado"), "battle_tornado");
        sim::ReplayPlayback playback(record);
        while (!playback.Done()) {
            playback.Step();
        }
        EXPECT_EQ(playback.Refused(), 0);
        return sim::ReplayPlayback::StateDigest("running");
    }
};

const std::vector<ReplayPlaybackTest::Command> COMMANDS = {
    {30, 2, 4}, {200, 2, 1}, {420, 2, 0}, {600, 2, 3}, {900, 1, 2}};

TEST_F(ReplayPlaybackTest, TheRecordThroughItsFileReachesTheSameFinalState)
{
    const sim::BattleRecord played = Play(7, COMMANDS);
    ASSERT_GE(played.orders.size(), 4u);
    const sim::BattleRecord read = sim::ReplayFile::Parse(sim::ReplayFile::Write(played), "test");
    EXPECT_EQ(read.StepCount(), static_cast<std::uint64_t>(STEPS));
    EXPECT_EQ(read.orders.size(), played.orders.size());
    EXPECT_EQ(PlayBack(read), played.finalDigest);
}

TEST_F(ReplayPlaybackTest, TheSeedDecidesTheTornadoAndTheRecordKeepsIt)
{
    const sim::BattleRecord seven = Play(7, COMMANDS);
    const sim::BattleRecord eight = Play(8, COMMANDS);
    EXPECT_NE(seven.finalDigest, eight.finalDigest) << "the fixture must be one where the tornado matters";
    // Played back in the other order, after the other battle.
    EXPECT_EQ(PlayBack(eight), eight.finalDigest);
    EXPECT_EQ(PlayBack(seven), seven.finalDigest);
}

// Unit ids included: they start again with each level.
TEST_F(ReplayPlaybackTest, ALevelPlayedAgainInOneProgramIsTheSameBattle)
{
    const sim::BattleRecord a = Play(7, COMMANDS);
    const sim::BattleRecord b = Play(7, COMMANDS);
    EXPECT_EQ(a.finalDigest, b.finalDigest);
}

// A battle left (paused, then the program ended) in the frame an order was
// given has that order after its last step: its record is read, and played
// back the order stands at the end, as it did when the battle was left.
TEST_F(ReplayPlaybackTest, AnOrderGivenAfterTheLastStepIsReadAndGivenAtTheEnd)
{
    sim::BattleRecord record = Play(7, {});
    record.orders.push_back({record.StepCount(), sim::TimeEvents::LevelTime(), false, false, 2, 4});
    const sim::BattleRecord read = sim::ReplayFile::Parse(sim::ReplayFile::Write(record), "test");
    ASSERT_EQ(read.orders.size(), 1u);
    EXPECT_EQ(read.orders[0].step, static_cast<std::uint64_t>(STEPS));
    PlayBack(read);
    EXPECT_EQ(T(2).Target(), &T(4));
    // One step further the order is not after the end but past it.
    record.orders.back().step = record.StepCount() + 1;
    EXPECT_THROW(sim::ReplayFile::Parse(sim::ReplayFile::Write(record), "test"), engine::DataError);
}

TEST_F(ReplayPlaybackTest, WrittenFloatsReadBackExactly)
{
    sim::BattleRecord record;
    record.level = 3;
    record.levelName = "Level_03";
    record.levelDigest = "0123456789abcdef";
    record.seed = 18446744073709551615ULL;
    record.AddStep(1.0f / 60.0f, 1.05f);
    record.AddStep(1.0f / 60.0f, 1.05f);
    record.AddStep(0.0333333f, 2.1f);
    record.orders.push_back({1, 0.0175, true, true, 5, 0});
    const sim::BattleRecord read = sim::ReplayFile::Parse(sim::ReplayFile::Write(record), "test");
    ASSERT_EQ(read.steps.size(), 2u);
    EXPECT_EQ(read.steps[0].frameTime, 1.0f / 60.0f);
    EXPECT_EQ(read.steps[0].speed, 1.05f);
    EXPECT_EQ(read.steps[0].count, 2u);
    EXPECT_EQ(read.steps[1].frameTime, 0.0333333f);
    EXPECT_EQ(read.seed, record.seed);
    ASSERT_EQ(read.orders.size(), 1u);
    EXPECT_TRUE(read.orders[0].cancel);
    EXPECT_TRUE(read.orders[0].byBot);
    EXPECT_EQ(sim::ReplayFile::Write(read), sim::ReplayFile::Write(record));
}

} // namespace
