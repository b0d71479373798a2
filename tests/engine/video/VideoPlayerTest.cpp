/*
 * Plays clips of known length on a VideoPlayer and checks its time, playing state and end events.
 * The first test goes through the engine clock and scene frames, the second calls the player's
 * Advance directly, and the third has no clip to play.
 */
#include "engine/video/VideoPlayer.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoPlayerTest, FinishesAtTheClipsLength)
{
    engine::Time::SetFixedFrameTime(0.1f);
    engine::Scene scene;
    auto* player = scene.CreateGameObject("TutorialVideo")->AddComponent<engine::VideoPlayer>();
    player->SetClip({"SendUnitTutorial", 1.0f});
    int loopPoints = 0;
    int finished = 0;
    double finishedAt = -1.0;
    player->loopPointReached.Subscribe([&](engine::VideoPlayer&) { ++loopPoints; });
    player->finished.Subscribe([&](engine::VideoPlayer& p) {
        ++finished;
        finishedAt = p.time();
    });
    player->Play();
    // The clock has to advance before each scene frame. Nine steps of 0.1 s stop just short of the
    // 1 s clip.
    for (int i = 0; i < 9; ++i) {
        engine::Time::Advance();
        scene.RunFrame();
    }
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.9, 1e-6);
    EXPECT_EQ(finished, 0);
    // Two more steps pass the end, nominally 1.1 s. The events must still come once, with the time
    // held at 1.0.
    for (int i = 0; i < 2; ++i) {
        engine::Time::Advance();
        scene.RunFrame();
    }
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(loopPoints, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(finishedAt, 1.0);
    player->Stop();
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
}

TEST(VideoPlayerTest, LoopingPlayerWrapsAndKeepsPlaying)
{
    engine::Scene scene;
    auto* player = scene.CreateGameObject("Video")->AddComponent<engine::VideoPlayer>();
    player->SetClip({"Loop", 2.0f});
    player->isLooping = true;
    int loopPoints = 0;
    int finished = 0;
    player->loopPointReached.Subscribe([&](engine::VideoPlayer&) { ++loopPoints; });
    player->finished.Subscribe([&](engine::VideoPlayer&) { ++finished; });
    player->Play();
    // The time runs 1, 0, 1, 0, 1: two wraps, ending 1 s into the third pass. Looping raises
    // loopPointReached but not finished.
    for (int i = 0; i < 5; ++i) {
        player->Advance(1.0); // 5 s of a 2 s clip
    }
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(loopPoints, 2);
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(player->time(), 1.0, 1e-9);
}

TEST(VideoPlayerTest, PlayWithoutAClipWarnsAndStaysStopped)
{
    engine::Scene scene;
    auto* player = scene.CreateGameObject("Video")->AddComponent<engine::VideoPlayer>();
    player->Play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->Length(), 0.0);
}

} // namespace
