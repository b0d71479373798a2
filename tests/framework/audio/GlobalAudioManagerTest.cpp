/*
 * Pins down the rules by which GlobalAudioManager chooses, refuses, times, fades, queues and
 * releases sounds. A play rents a player from the pool and hands the test a handle to it; once the
 * player goes back, that handle is dead. Time moves in frames of 0.1 s, so the Run lengths are
 * picked to land shortly before or after a limit, such as clip length plus 0.1 s. Leaf IDs, clips,
 * buses and filters come from StandardTree, and a change there can break the numbers here.
 */
#include "framework/audio/AudioTestScene.h"
#include "framework/audio/AudioWaitObjects.h"
#include "support/TestEnvironment.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace {

using rs::test::audio::AudioScene;

TEST(GlobalAudioManagerTest, IndexesLeavesAndPrefixesAndRoutesToTheClosestBus)
{
    AudioScene s;
    EXPECT_NE(s.manager->GetLeaf("Hit"), nullptr);
    // SFX has children, so it is a category and not a leaf that can be played.
    EXPECT_EQ(s.manager->GetLeaf("SFX"), nullptr);
    const auto& prefixes = s.manager->LeafPrefixes();
    ASSERT_EQ(prefixes.count("VOICE"), 1u);
    // Prefix keys are upper case, here from Voice_Cats, and the values are load paths already
    // stripped of the Resources part and the extension.
    EXPECT_EQ(prefixes.at("VOICE"), std::vector<std::string>{"Vo/Cats"});
    EXPECT_EQ(prefixes.count("EMPTY"), 1u) << "a leaf without clips still gets its key";
    auto h = s.Play("Hit");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->MixerGroup(), s.sfx);
    auto voice = s.Play("Voice_Cats");
    // Neither Voice_Cats nor Voice names a bus, so the search climbs to the Master node.
    EXPECT_EQ(voice->MixerGroup(), &s.system->Mixer().Master());
}

TEST(GlobalAudioManagerTest, StripResourcePath)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // What follows the Resources folder is kept, without its extension. Paths outside such a
    // folder keep their directories, and backslashes are left as they are.
    for (const Case c : {Case{"Assets/Audio/Resources/Sfx/Hit.wav", "Sfx/Hit"}, Case{"Assets/Resources/Hit.wav", "Hit"},
                         Case{"Hit.wav", "Hit"}, Case{"Beep", "Beep"},
                         Case{"Assets\\Resources\\Sfx\\Hit.ogg", "Sfx\\Hit"}, Case{"audio/Beep.wav", "audio/Beep"}}) {
        EXPECT_EQ(fw::GlobalAudioManager::StripResourcePath(c.in), c.out) << c.in;
    }
}

TEST(GlobalAudioManagerTest, CoolDownSkipsASecondPlayUntilItsDelayHasPassed)
{
    AudioScene s;
    ASSERT_NE(s.Play("Cool"), nullptr);
    // Only 0.2 s of Cool's 0.5 s delay has passed; the later 0.4 s brings it to 0.6 s.
    s.Run(0.2f);
    rs::test::LogCapture log;
    EXPECT_EQ(s.Play("Cool"), nullptr);
    EXPECT_TRUE(log.Contains(
        "Skipping sound 'Cool' as it would be played too soon or because it is blocked by some playing category"));
    s.Run(0.4f);
    EXPECT_NE(s.Play("Cool"), nullptr);
}

TEST(GlobalAudioManagerTest, PlayingCategoryBlocksTheBranchUntilReleased)
{
    AudioScene s;
    EXPECT_NE(s.Play("Wind"), nullptr);
    auto voice = s.Play("Voice_Cats");
    ASSERT_NE(voice, nullptr);
    // 20 is the Voice category: a playing leaf counts towards its parent, which is the ID that
    // Ambient, and with it Wind, is blocked by.
    EXPECT_EQ(s.manager->PlayingCount(20), 1);
    rs::test::LogCapture log;
    EXPECT_EQ(s.Play("Wind"), nullptr);
    EXPECT_EQ(log.Count("Skipping sound 'Wind'"), 1);
    // The block ends with the release itself, without a frame in between.
    voice = fw::AudioClipHandle::ReleaseHandle(voice);
    EXPECT_EQ(s.manager->PlayingCount(20), 0);
    EXPECT_NE(s.Play("Wind"), nullptr);
}

TEST(GlobalAudioManagerTest, StartPausedSkipsTheCoolDownAndNeverCountsTowardsBlocking)
{
    AudioScene s;
    fw::PlayConfig paused;
    paused.SoundID = "Cool";
    paused.StartPaused = true;
    auto a = s.manager->PlayAudio(paused);
    // Without the start-paused exception this second play would fall into Cool's 0.5 s delay and
    // return null.
    auto b = s.manager->PlayAudio(paused);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(s.Play("Cool"), nullptr) << "start-paused plays leave no cool-down behind";

    // Releasing a start-paused voice line frees nothing it never counted.
    paused.SoundID = "Voice_Cats";
    auto idle = s.manager->PlayAudio(paused);
    fw::AudioClipHandle::ReleaseHandle(idle);
    EXPECT_EQ(s.manager->PlayingCount(20), 0);
    // If releasing the idle handle had lowered the count to -1, this play would only bring it back
    // to 0 and Wind would not be blocked.
    auto voice = s.Play("Voice_Cats");
    EXPECT_EQ(s.Play("Wind"), nullptr);
}

TEST(GlobalAudioManagerTest, MissingSoundRule)
{
    {
        AudioScene s;
        rs::test::LogCapture log;
        EXPECT_EQ(s.Play("Nope"), nullptr);
        EXPECT_TRUE(log.Contains("Missing trigger: Nope"));
        EXPECT_EQ(s.pool->RentedObjects().size(), 0u);
        // Empty exists as a leaf but has no clips, so it fails later than an unknown ID and logs
        // different messages.
        EXPECT_EQ(s.Play("Empty"), nullptr);
        EXPECT_TRUE(log.Contains("Null clipToPlay: Empty"));
        EXPECT_TRUE(log.Contains("Missing clip for trigger: Empty"));
        EXPECT_EQ(s.Play(""), nullptr);
        EXPECT_TRUE(log.Contains("Null config or sound ID: "));
    }
    {
        AudioScene s;
        s.preferences->PlayMissingSound = true;
        // The caller gets null even though a substitute plays; only the pool shows the player,
        // with the clip that GEN_Missing_Sound holds.
        EXPECT_EQ(s.Play("Nope"), nullptr);
        ASSERT_EQ(s.pool->RentedObjects().size(), 1u);
        EXPECT_EQ(s.pool->RentedObjects()[0]->GetComponent<fw::AudioClipPlayer>()->ClipID, "Short");
    }
    {
        // The substitute itself missing never recurses.
        AudioScene s;
        s.preferences->PlayMissingSound = true;
        s.preferences->MissingSoundTriggerId = "AlsoMissing";
        rs::test::LogCapture log;
        EXPECT_EQ(s.Play("Nope"), nullptr);
        // One message for the ID asked for, and none for the substitute, although that is missing
        // too.
        EXPECT_EQ(log.Count("Missing trigger: "), 1);
    }
}

TEST(GlobalAudioManagerTest, PausableAudioTimeStandsStillWhilePaused)
{
    AudioScene s;
    // Start from a time other than zero, so that a reset to zero would be noticed.
    s.Run(0.5f);
    const double before = s.manager->PausableAudioTime();
    rs::test::LogCapture log;
    s.manager->SetPaused(true);
    EXPECT_TRUE(log.Contains("Audio Time set to: "));
    s.Run(1.0f);
    EXPECT_NEAR(s.manager->PausableAudioTime(), before, 1e-6);
    // Pausing twice changes nothing, hence the log count stays at one.
    s.manager->SetPaused(true);
    EXPECT_EQ(log.Count("Audio Time set to: "), 1);
    s.manager->SetPaused(false);
    // The second spent paused must not be added in one jump on resuming.
    EXPECT_NEAR(s.manager->PausableAudioTime(), before, 1e-6);
    s.Run(0.3f);
    EXPECT_NEAR(s.manager->PausableAudioTime(), before + 0.3, 1e-4);
}

TEST(GlobalAudioManagerTest, OneShotWithDelayIsReleasedAfterDelayPlusLengthPlusATenth)
{
    AudioScene s;
    fw::PlayConfig c;
    c.SoundID = "Hit"; // 2 s
    // The release is due at 1.0 + 2.0 + 0.1 = 3.1 s, so the checks at 3.0 s and 3.2 s stand on
    // either side of it.
    c.Delay = 1.0f;
    auto h = s.manager->PlayAudio(c);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->IsPlaying());
    s.Run(1.1f);
    EXPECT_TRUE(h->IsPlaying());
    s.Run(1.9f); // 3.0 s
    EXPECT_TRUE(h->HasPlayer());
    s.Run(0.2f); // 3.2 s
    EXPECT_FALSE(h->HasPlayer());
    EXPECT_EQ(s.pool->RentedObjects().size(), 0u);
    // The released handle does nothing.
    h->Play();
    h->SetVolume(0.5f);
    EXPECT_FALSE(h->IsPlaying());
    rs::test::LogCapture log;
    EXPECT_EQ(h->ClipLength(), 0.0f);
    EXPECT_TRUE(log.Contains("No clip found!"));
}

TEST(GlobalAudioManagerTest, PausedAudioTimeHoldsTheTimedRelease)
{
    AudioScene s;
    auto h = s.Play("Short"); // no such leaf
    EXPECT_EQ(h, nullptr);
    h = s.Play("Wind"); // 0.3 s clip
    s.manager->SetPaused(true);
    // Far longer than the 0.4 s after which Wind would normally be released. The 0.5 s after
    // resuming is enough to reach it.
    s.Run(1.0f);
    EXPECT_TRUE(h->HasPlayer());
    s.manager->SetPaused(false);
    s.Run(0.5f);
    EXPECT_FALSE(h->HasPlayer());
}

TEST(GlobalAudioManagerTest, LoopingSoundIsOnlyReleasedByHand)
{
    AudioScene s;
    auto h = s.Play("Loop");
    // Two and a half times the length of the 2 s clip, so a timed release would have struck.
    s.Run(5.0f);
    EXPECT_TRUE(h->IsPlaying());
    h->StopAndRelease();
    EXPECT_FALSE(h->HasPlayer());
}

TEST(GlobalAudioManagerTest, FadeInAndFadeOutFollowTheirCurves)
{
    AudioScene s;
    auto h = s.Play("Fade"); // 3 s clip, 0.5 s fades
    ASSERT_NE(h, nullptr);
    engine::AudioSource* source = h->UnsafeAudioSource();
    EXPECT_NEAR(source->Volume(), 0.0f, 1e-4);
    // 0.2 s into a 0.5 s fade. The wide bounds only ask for a value in between and leave the exact
    // shape of the curve open.
    s.Run(0.2f);
    const float rising = source->Volume();
    EXPECT_GT(rising, 0.05f);
    EXPECT_LT(rising, 0.95f);
    s.Run(0.5f);
    EXPECT_NEAR(source->Volume(), 1.0f, 1e-4);
    // The fade-out belongs to the last 0.5 s of the 3 s clip and so starts at 2.5 s.
    s.Run(1.7f); // 2.4 s: the fade-out has not begun
    EXPECT_NEAR(source->Volume(), 1.0f, 1e-4);
    s.Run(0.3f); // 2.7 s
    EXPECT_LT(source->Volume(), 0.9f);
    EXPECT_GT(source->Volume(), 0.1f);
}

// A fade's curve scales the sound's authored volume (the pause music is 0.6):
// it must end there, not at full volume.
TEST(GlobalAudioManagerTest, AFadeInEndsAtTheAuthoredVolume)
{
    AudioScene s;
    auto h = s.Play("QuietFade");
    ASSERT_NE(h, nullptr);
    engine::AudioSource* source = h->UnsafeAudioSource();
    EXPECT_NEAR(source->Volume(), 0.0f, 1e-4);
    s.Run(0.2f);
    // The bounds are 5% and 95% of the authored volume of 0.6.
    EXPECT_GT(source->Volume(), 0.03f);
    EXPECT_LT(source->Volume(), 0.57f);
    s.Run(0.6f);
    EXPECT_NEAR(source->Volume(), 0.6f, 1e-4);
}

TEST(GlobalAudioManagerTest, PausingTheAudioTimeHoldsAFade)
{
    AudioScene s;
    auto h = s.Play("Fade");
    engine::AudioSource* source = h->UnsafeAudioSource();
    s.Run(0.2f);
    s.manager->SetPaused(true);
    const float held = source->Volume();
    s.Run(1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), held);
    s.manager->SetPaused(false);
    // Fade time goes on from 0.2 s to 0.3 s, still short of 0.5 s, so the volume rises but does
    // not reach 1. Had the paused second counted, the fade would be over.
    s.Run(0.1f);
    EXPECT_GT(source->Volume(), held);
    EXPECT_LT(source->Volume(), 1.0f);
}

TEST(GlobalAudioManagerTest, ChangeVolumeWithoutDurationReleasesOnlyWhenAsked)
{
    AudioScene s;
    auto h = s.Play("Loop");
    const auto curve = fw::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    // With no duration the change is finished within the call, so the last argument alone decides
    // whether the player is released.
    h->ChangeVolume(&curve, 0.0f, false);
    EXPECT_TRUE(h->HasPlayer());
    h->ChangeVolume(&curve, 0.0f, true);
    EXPECT_FALSE(h->HasPlayer());
}

TEST(GlobalAudioManagerTest, StartedWaitAfterTheStartDoesNotWait)
{
    AudioScene s;
    fw::PlayConfig c;
    c.SoundID = "Hit";
    c.Delay = 0.5f;
    auto h = s.manager->PlayAudio(c);
    // A wait taken before the delayed start holds until the sound begins at 0.5 s; one taken
    // afterwards is over from the outset.
    auto early = h->WaitForAudioClipStarted();
    EXPECT_TRUE(early->KeepWaiting());
    s.Run(0.6f);
    EXPECT_FALSE(early->KeepWaiting());
    auto late = h->WaitForAudioClipStarted();
    EXPECT_FALSE(late->KeepWaiting());
    auto finished = h->WaitForAudioClipFinished();
    EXPECT_TRUE(finished->KeepWaiting());
    h->StopAndRelease();
    // Stopping by hand ends the wait too, although the 2 s clip has not played through. Otherwise
    // a waiting caller would hang.
    EXPECT_FALSE(finished->KeepWaiting());
}

TEST(GlobalAudioManagerTest, ReRentedPlayerHasNoFiltersUntilItsLeafEnablesThem)
{
    AudioScene s;
    auto h = s.Play("LowPassed");
    auto* player = h->Player();
    ASSERT_NE(player, nullptr);
    // The pointer stays usable after the release because the pool keeps the player and its source
    // for the next play.
    auto* lowPass = h->UnsafeAudioSource()->GetFilter<engine::AudioLowPassFilter>();
    ASSERT_NE(lowPass, nullptr);
    EXPECT_TRUE(lowPass->Enabled());
    EXPECT_FLOAT_EQ(lowPass->CutoffFrequency(), 800.0f);
    h->StopAndRelease();
    auto again = s.Play("Hit");
    ASSERT_EQ(again->Player(), player) << "the pool hands out the same player";
    // The filter object is still there from LowPassed, but Hit does not enable it, so it must be
    // switched off on reuse.
    EXPECT_FALSE(lowPass->Enabled());
    again->StopAndRelease();
    auto third = s.Play("LowPassed");
    EXPECT_TRUE(lowPass->Enabled());
    EXPECT_EQ(h->Player(), nullptr) << "an old handle never answers for a reused player";
}

TEST(GlobalAudioManagerTest, QueuePlaysOneAfterTheOtherAndSkipsWhatCannotPlay)
{
    AudioScene s;
    rs::test::LogCapture log;
    for (const char* id : {"Wind", "Nope", "Voice_Cats"}) {
        fw::PlayConfig c;
        c.SoundID = id;
        s.manager->PlayQueuedAudio(c);
    }
    // Only Wind has a player; the other two wait in the queue without renting one.
    ASSERT_EQ(s.pool->RentedObjects().size(), 1u);
    EXPECT_EQ(s.pool->RentedObjects()[0]->GetComponent<fw::AudioClipPlayer>()->ClipID, "Short");
    s.Run(0.3f);
    EXPECT_EQ(s.pool->RentedObjects()[0]->GetComponent<fw::AudioClipPlayer>()->ClipID, "Short");
    s.Run(0.3f); // Wind released at 0.4 s; Nope skipped; Cats plays
    ASSERT_EQ(s.pool->RentedObjects().size(), 1u);
    EXPECT_EQ(s.pool->RentedObjects()[0]->GetComponent<fw::AudioClipPlayer>()->ClipID, "Cats");
    EXPECT_TRUE(log.Contains("Missing trigger: Nope"));
    // Cats needs 1.0 s plus 0.1 s and started before 0.6 s, so at 2.1 s it has been released and
    // the queue is empty.
    s.Run(1.5f);
    EXPECT_EQ(s.manager->QueuedCount(), 0u);
    EXPECT_TRUE(s.pool->RentedObjects().empty());
}

TEST(GlobalAudioManagerTest, StopAllReleasesEveryPlayerAndGroupsPauseByBus)
{
    AudioScene s;
    auto sfx = s.Play("Loop");
    auto master = s.Play("Voice_Cats");
    s.Frame();
    const std::vector<engine::AudioMixerGroup*> only{s.sfx};
    // Only sounds routed to the SFX bus pause; Voice_Cats plays on Master and goes on. With both
    // lists null, the later call reaches the paused sound again.
    s.manager->SetAudioGroupsPaused(true, &only, nullptr);
    s.Frame();
    EXPECT_FALSE(sfx->IsPlaying());
    EXPECT_TRUE(master->IsPlaying());
    s.manager->SetAudioGroupsPaused(false, nullptr, nullptr);
    s.Frame();
    EXPECT_TRUE(sfx->IsPlaying());
    s.manager->StopsAllCips(false);
    EXPECT_FALSE(sfx->HasPlayer());
    EXPECT_FALSE(master->HasPlayer());
    // Both players are back and ready for reuse.
    EXPECT_EQ(s.pool->AvailableCount(), 2u);
}

TEST(GlobalAudioManagerTest, MixerPassThroughs)
{
    AudioScene s;
    s.manager->SetMixerParameter("SfxVolume", -6.0f);
    EXPECT_FLOAT_EQ(s.manager->GetMixerParameterValue("SfxVolume"), -6.0f);
    // This lookup comes before the snapshot is added on purpose: its miss is remembered, so a
    // snapshot has to exist before it is first asked for.
    EXPECT_EQ(s.manager->GetSnapShot("Nope"), nullptr);
    s.system->Mixer().AddSnapshot("Nope");
    EXPECT_EQ(s.manager->GetSnapShot("Nope"), nullptr) << "a missing snapshot is cached as missing";
    s.manager->SetMainMixer(nullptr);
    rs::test::LogCapture log;
    // Without a mixer the value falls back to 0; the -6 set earlier is not remembered.
    EXPECT_EQ(s.manager->GetMixerParameterValue("SfxVolume"), 0.0f);
    EXPECT_TRUE(log.Contains("GetMixerParameterValue failed as m_MainMixer is null, returning 0f as default"));
}

TEST(GlobalAudioManagerTest, PreloadLoadsTheClipsOfAPrefix)
{
    AudioScene s;
    std::vector<std::string> raised;
    // Subscribe first, since the event is raised inside the synchronous preload call.
    s.manager->AudioPreloadedEvent.Subscribe([&](const std::string& p) { raised.push_back(p); });
    rs::test::LogCapture log;
    // The prefix is given in lower case and matched in upper case, which is also how the event
    // reports it.
    s.manager->PreloadAudioSync("voice");
    EXPECT_TRUE(s.assets->IsAssetPreloaded("Vo/Cats"));
    EXPECT_TRUE(log.Contains("Preloading audio with prefix VOICE"));
    EXPECT_TRUE(log.Contains("Preloaded audio with prefix VOICE"));
    EXPECT_EQ(raised, std::vector<std::string>{"VOICE"});
}

TEST(GlobalAudioManagerTest, PoolAtItsCapPlaysNothingAndSaysSo)
{
    AudioScene s(rs::test::audio::StandardTree(), 1);
    auto first = s.Play("Loop");
    ASSERT_NE(first, nullptr);
    rs::test::LogCapture log;
    // Loop holds the only player, and a new sound does not take it away.
    EXPECT_EQ(s.Play("Hit"), nullptr);
    EXPECT_TRUE(log.Contains("No free AudioClipPlayer for Hit"));
}

TEST(GlobalAudioManagerTest, TrackedPlayerFollowsItsTargetUntilItIsGone)
{
    AudioScene s;
    engine::GameObject* target = s.scene.CreateGameObject("Target");
    target->GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
    fw::PlayConfig c;
    c.SoundID = "Loop";
    c.TrackTransform = target;
    auto h = s.manager->PlayAudio(c);
    // The position is copied when a frame runs, so moving the target shows only after the next
    // Frame().
    s.Frame();
    EXPECT_FLOAT_EQ(h->UnsafeAudioSource()->Position().x, 3.0f);
    target->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    s.Frame();
    EXPECT_FLOAT_EQ(h->UnsafeAudioSource()->Position().x, 5.0f);
    s.scene.Destroy(target);
    // Losing the target neither stops the sound nor releases its player.
    s.Run(0.3f);
    EXPECT_TRUE(h->HasPlayer());
}

} // namespace
