/*
 * Checks the recording audio through its public calls: a bounded list of recent calls, totals kept
 * apart from that list, and handles that stay bound to their sound while held.
 */
#include "simulation/GameAudio.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

using sim::RecordingGameAudio;

// The recording stand-in keeps the last calls in order and counts every play.
TEST(RecordingGameAudioTest, KeepsTheLastCallsOldestFirstAndCountsEveryPlay)
{
    RecordingGameAudio audio;
    // More than twice the kept number, so the list has to drop old entries; the total is always
    // odd.
    const std::size_t plays = RecordingGameAudio::KEPT_CALLS * 2 + 7;
    for (std::size_t i = 0; i < plays; ++i) {
        audio.PlayAudio(static_cast<int>(i % 2 == 0 ? 10 : 1000 + i));
    }
    const auto calls = audio.Calls();
    ASSERT_EQ(calls.size(), RecordingGameAudio::KEPT_CALLS);
    const std::size_t first = plays - RecordingGameAudio::KEPT_CALLS;
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const std::size_t i = first + k;
        EXPECT_EQ(calls[k].soundNumber, static_cast<int>(i % 2 == 0 ? 10 : 1000 + i)) << k;
        EXPECT_EQ(calls[k].what, "Play");
    }
    // Even indices play 10, and an odd total has one more even index than odd: 7 plays would give
    // (7 + 1) / 2 = 4.
    EXPECT_EQ(audio.PlayCount(10), static_cast<int>((plays + 1) / 2));
    // Played only at i = 1, long dropped from the kept calls, yet still counted.
    EXPECT_EQ(audio.PlayCount(1001), 1);
    EXPECT_EQ(audio.CallCount(), plays);
    audio.Clear();
    EXPECT_TRUE(audio.Calls().empty());
    EXPECT_EQ(audio.PlayCount(10), 0);
}

TEST(RecordingGameAudioTest, AHeldHandleKeepsItsSoundWhileOthersAreReused)
{
    RecordingGameAudio audio;
    sim::AudioClipHandle music = audio.PlayAudio(1);
    for (int i = 0; i < 5; ++i) {
        audio.PlayAudio(2); // dropped at once
    }
    music->Pause();
    sim::AudioClipHandle other = audio.PlayAudio(3);
    EXPECT_NE(other, music);
    other->Stop();
    music->Release();
    music->UnPause(); // released: not recorded
    EXPECT_FALSE(music->IsValid());
    EXPECT_TRUE(other->IsValid());
    const auto calls = audio.Calls();
    // One play of 1, five of 2, Pause, the play of 3, Stop and Release make ten, at indices 0 to
    // 9.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[6].soundNumber, 1);
    EXPECT_EQ(calls[6].what, "Pause");
    EXPECT_EQ(calls[8].soundNumber, 3);
    EXPECT_EQ(calls[8].what, "Stop");
    EXPECT_EQ(calls[9].soundNumber, 1);
    EXPECT_EQ(calls[9].what, "Release");
}

} // namespace
