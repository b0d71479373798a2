/*
 * Checks how fw::AudioManagerProjectAdapter turns sound numbers and leaf IDs into handles, and how
 * stopping through it gives players back to the pool. Apart from the test that wants no adapter,
 * the tests build their own AudioScene, play through s.adapter and read the outcome from the
 * handle, the pool or the captured log. A LogCapture has to exist before the call whose message it
 * checks. The last test wires the same scene through a container and follows one sound by its
 * signals.
 */
#include "engine/core/AudioList.h"
#include "engine/di/Container.h"
#include "framework/audio/AudioManagerInstaller.h"
#include "framework/audio/AudioSignals.h"
#include "framework/audio/AudioTestScene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using rs::test::audio::AudioScene;
namespace AudioList = engine::AudioList;

TEST(AudioManagerProjectAdapterTest, NoneAndUnlistedNumbersPlayNothing)
{
    AudioScene s;
    rs::test::LogCapture log;
    // The numbers cover NONE, one far from the list and one just past CHARACTERS.
    for (const int number : {static_cast<int>(AudioList::NONE), 12345, static_cast<int>(AudioList::CHARACTERS) + 1}) {
        EXPECT_EQ(s.adapter->PlayAudio(number), nullptr) << number;
    }
    fw::HelperPlayConfig none;
    EXPECT_EQ(s.adapter->PlayAudio(none), nullptr);
    // Four plays were refused above, three by number and one by empty config, yet the expected
    // count of this message is three.
    EXPECT_EQ(log.Count("Null config or sound ID: "), 3);
    EXPECT_TRUE(s.pool->RentedObjects().empty());
    s.adapter->PlayAudioQueued(AudioList::NONE);
    EXPECT_EQ(s.manager->QueuedCount(), 0u);
}

TEST(AudioManagerProjectAdapterTest, ListedNumberPlaysItsLeaf)
{
    AudioScene s;
    auto h = s.adapter->PlayAudio(AudioList::UIBUTTONCLICK);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Player()->Category->UniqueID(), static_cast<int>(AudioList::UIBUTTONCLICK));
    EXPECT_EQ(fw::AudioManagerProjectAdapter::Instance(), s.adapter);
}

TEST(AudioManagerProjectAdapterTest, MissingOldHandleWarnsAndStillPlays)
{
    AudioScene s;
    rs::test::LogCapture log;
    auto h = s.adapter->PlayAudio(AudioList::UIBUTTONCLICK, nullptr);
    EXPECT_NE(h, nullptr);
    EXPECT_TRUE(log.Contains("Trying to stop null AudioClipHandle!"));
    auto next = s.adapter->PlayAudio(AudioList::UIBUTTONCLICK, h);
    EXPECT_FALSE(h->HasPlayer());
    EXPECT_NE(next, nullptr);
}

TEST(AudioManagerProjectAdapterTest, GetAudioIsSilentUntilPlayAndNeverTimedOut)
{
    AudioScene s;
    auto h = s.adapter->GetAudio(AudioList::UIBUTTONCLICK); // a 0.3 s clip
    ASSERT_NE(h, nullptr);
    // 0.5 s outlasts the 0.3 s clip, so a handle that had started by itself would have played out
    // by now.
    s.Run(0.5f);
    EXPECT_FALSE(h->IsPlaying());
    h->Play();
    s.Frame();
    EXPECT_TRUE(h->IsPlaying());
    // A timed one-shot would be released about 0.4 s after its start; 2 s shows that a handle from
    // GetAudio has no such limit.
    s.Run(2.0f);
    EXPECT_TRUE(h->HasPlayer()) << "the caller releases it";
    EXPECT_EQ(s.adapter->StopAudio(h), nullptr);
    EXPECT_FALSE(h->HasPlayer());
}

TEST(AudioManagerProjectAdapterTest, StopAudioFadeoutWithZeroReleasesAtOnceAndOtherwiseFades)
{
    AudioScene s;
    auto h = s.adapter->PlayAudio(std::string("Loop"));
    EXPECT_EQ(s.adapter->StopAudioFadeout(h, 0.0f), nullptr);
    EXPECT_FALSE(h->HasPlayer());

    auto fading = s.adapter->PlayAudio(std::string("Loop"));
    s.adapter->StopAudioFadeout(fading, 1.0f);
    s.Run(0.5f);
    ASSERT_TRUE(fading->HasPlayer());
    // Half of the 1 s fade is over, so about half the volume is left; the tolerance allows for one
    // 0.1 s frame.
    EXPECT_NEAR(fading->UnsafeAudioSource()->Volume(), 0.5f, 0.1f);
    // 1.2 s in total, past the end of the fade, where the player is released.
    s.Run(0.7f);
    EXPECT_FALSE(fading->HasPlayer());

    rs::test::LogCapture log;
    s.adapter->StopAudioFadeout(nullptr, 1.0f);
    EXPECT_TRUE(log.Contains("Trying to stop null AudioClipHandle!"));
}

TEST(AudioManagerProjectAdapterTest, StopAllReleasesWithoutDestroying)
{
    AudioScene s;
    auto a = s.adapter->PlayAudio(std::string("Loop"));
    s.adapter->StopAllAudio();
    EXPECT_FALSE(a->HasPlayer());
    // The player still counts as one of the pool's objects: stopping returns it for reuse.
    EXPECT_EQ(s.pool->AllCount(), 1u);
}

TEST(AudioManagerProjectAdapterTest, InstanceWithoutAnAdapterLogsAnError)
{
    rs::test::LogCapture log;
    EXPECT_EQ(fw::AudioManagerProjectAdapter::Instance(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(AudioInstallerTest, GameSetUpWiresTheAdapterManagerAssetsAndSignals)
{
    AudioScene s;
    auto* installer = s.root->AddComponent<fw::ProjectSpecificAudioManagerInstaller>();
    // Undo what AudioScene wired by hand, so that the checks below pass only if the installer
    // supplies the map and the asset manager.
    s.adapter->Construct(nullptr);
    s.manager->assetManager = nullptr;
    engine::Container container;
    container.Install(*installer);
    container.Build();
    EXPECT_NE(s.manager->signalBus, nullptr);
    ASSERT_NE(s.manager->assetManager, nullptr);
    EXPECT_EQ(&container.Resolve<fw::IAudioManager>(), static_cast<fw::IAudioManager*>(s.adapter));
    EXPECT_NE(dynamic_cast<fw::AssetManager*>(s.manager->assetManager), nullptr);
    // The test's clips come from the test's asset manager.
    s.manager->assetManager = s.assets.get();

    std::vector<std::string> began;
    std::vector<std::string> stopped;
    auto t1 = container.Bus().SubscribeScoped<fw::AudioBeganPlayingSignal>(
        [&](const fw::AudioBeganPlayingSignal& e) { began.push_back(e.clipID); });
    auto t2 = container.Bus().SubscribeScoped<fw::AudioStoppedPlayingSignal>(
        [&](const fw::AudioStoppedPlayingSignal& e) { stopped.push_back(e.clipID); });
    auto h = s.adapter->PlayAudio(AudioList::UIBUTTONCLICK);
    ASSERT_NE(h, nullptr) << "the adapter received the sound-number map";
    // The signals carry the clip's name, not the sound number or leaf ID, and arrive within the
    // call, as no frame is run here.
    EXPECT_EQ(began, std::vector<std::string>{"Short"});
    h->StopAndRelease();
    EXPECT_EQ(stopped, std::vector<std::string>{"Short"});
    EXPECT_TRUE(container.Bus().IsDeclared<fw::AudioPreloadedSignal>());
    EXPECT_TRUE(container.Bus().IsDeclared<fw::AudioUnloadedSignal>());
}

} // namespace
