/*
 * Checks the mixer by listening to it as well as by asking it. A looping sine is routed to a
 * group, the system is rendered, and the RMS shows the product of the gains on the way up to the
 * master. Volumes are set directly, through exposed parameters or through snapshots, all of which
 * act on the same group volume in dB. A timed snapshot transition moves on only as audio is
 * rendered, so tests render between starting it and reading it.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSignals.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace rs::test::audio;
using engine::AudioMixer;
using engine::AudioMixerGroup;

constexpr int RATE = 48000;
// RMS of a full-scale sine, the level heard when all gains are 1.
const double UNITY_RMS = std::sqrt(0.5);

// A system with the usual tree Master → Music, SFX → UI and a sine on a group.
class AudioMixerTest : public testing::Test {
protected:
    // The members are initialised in the order of their declaration: the system before the groups
    // taken from its mixer, and sfx before ui, which is its child. Reordering the fields would use
    // objects that do not exist yet.
    AudioMixerTest()
        : system(Settings()), music(system.Mixer().AddGroup("Music", system.Mixer().Master())),
          sfx(system.Mixer().AddGroup("SFX", system.Mixer().Master())), ui(system.Mixer().AddGroup("UI", sfx)),
          source(system)
    {
        // Looped, so no render in these tests can run past the end of the clip.
        source.SetClip(Sine(440.0f, 5.0));
        source.SetLoop(true);
    }
    static engine::AudioSystemSettings Settings()
    {
        engine::AudioSystemSettings s;
        s.limitOutput = false; // the mix as it is, full scale included
        s.mode = engine::EAudioDeviceMode::Null;
        s.sampleRate = RATE;
        return s;
    }
    // Routes the source to the group and starts it from the beginning, then measures the left
    // channel. A null group is allowed. Volumes have to be set before the call, since the
    // measurement starts with the first frame.
    double LevelOn(AudioMixerGroup* group, double seconds = 0.2)
    {
        source.SetOutputAudioMixerGroup(group);
        source.Play();
        return Rms(RenderSeconds(system, seconds), 0);
    }

    engine::AudioSystem system;
    AudioMixerGroup& music;
    AudioMixerGroup& sfx;
    AudioMixerGroup& ui;
    engine::AudioSource source;
};

TEST_F(AudioMixerTest, GroupVolumesMultiplyDownTheTree)
{
    system.Mixer().Master().SetVolumeDb(AudioMixer::LinearToDb(0.5f));
    sfx.SetVolumeLinear(0.5f);
    ui.SetVolumeDb(0.0f);
    music.SetVolumeDb(-80.0f);
    // UI at 0 dB adds nothing: 1 * 0.5 (SFX) * 0.5 (Master) = 0.25. With no group only the
    // master's 0.5 applies. Music at -80 dB is exactly silent, not merely quiet.
    EXPECT_NEAR(LevelOn(&ui), 0.25 * UNITY_RMS, 0.003);
    EXPECT_NEAR(LevelOn(&sfx), 0.25 * UNITY_RMS, 0.003);
    EXPECT_NEAR(LevelOn(nullptr), 0.5 * UNITY_RMS, 0.003);
    EXPECT_EQ(LevelOn(&music), 0.0);
}

TEST_F(AudioMixerTest, ExposedParameterSetsItsGroupVolumeInDb)
{
    AudioMixer& mixer = system.Mixer();
    mixer.ExposeParameter("MusicVolume", music);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -20.0f));
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    EXPECT_FLOAT_EQ(music.VolumeDb(), -20.0f);
    // -20 dB is a factor of 10^(-20/20) = 0.1.
    EXPECT_NEAR(LevelOn(&music), 0.1 * UNITY_RMS, 0.002);

    EXPECT_FALSE(mixer.SetFloat("NoSuchParameter", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("NoSuchParameter", value));
    // A failed GetFloat leaves the output argument as it was.
    EXPECT_FLOAT_EQ(value, -20.0f);
    // An exposed name can be taken only once, even for a different group.
    EXPECT_THROW(mixer.ExposeParameter("MusicVolume", sfx), engine::DuplicateKeyError);
    EXPECT_THROW(mixer.AddGroup("Music", mixer.Master()), engine::DuplicateKeyError);
    // A value out of range is accepted and clamped, so SetFloat still returns true.
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", 500.0f));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, AudioMixer::MAX_DB);
}

TEST_F(AudioMixerTest, SnapshotTransitionMovesInDbOverAudioTime)
{
    AudioMixer& mixer = system.Mixer();
    mixer.ExposeParameter("MusicVolume", music);
    // Gets no value of its own here, yet moving to it at the end brings Music back to 0 dB.
    auto& normal = mixer.AddSnapshot("Normal");
    auto& quiet = mixer.AddSnapshot("Quiet");
    EXPECT_TRUE(quiet.SetFloat("MusicVolume", -20.0f));
    EXPECT_EQ(mixer.FindSnapshot("Quiet"), &quiet);

    source.SetOutputAudioMixerGroup(&music);
    source.Play();
    RenderSeconds(system, 0.1);
    quiet.TransitionTo(1.0f);
    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    // Starting the transition changes nothing yet, as no audio has been rendered since.
    EXPECT_FLOAT_EQ(value, 0.0f);

    // Half way: -10 dB, both in the mixer's answer and in the sound.
    const auto half = RenderSeconds(system, 0.5);
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_NEAR(value, -10.0f, 0.05f);
    // Only the last 10 ms of this half second are measured, where the moving gain is close to -10
    // dB, a factor of about 0.316.
    const auto tail = static_cast<std::size_t>(0.49 * RATE);
    EXPECT_NEAR(Rms(half, 0, tail), std::pow(10.0, -10.0 / 20.0) * UNITY_RMS, 0.01);

    // This brings the total to 1.1 s, past the end of the 1 s transition. Measuring from 0.5 s
    // into the buffer leaves the moving part out.
    const auto end = RenderSeconds(system, 0.6);
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    EXPECT_NEAR(Rms(end, 0, static_cast<std::size_t>(0.5 * RATE)), 0.1 * UNITY_RMS, 0.002);

    // Back at once (after the one block over which every gain change is ramped).
    normal.TransitionTo(0.0f);
    EXPECT_NEAR(Rms(RenderSeconds(system, 0.1), 0, 512), UNITY_RMS, 0.005);
}

TEST_F(AudioMixerTest, SetFloatDuringATransitionEndsIt)
{
    AudioMixer& mixer = system.Mixer();
    mixer.ExposeParameter("MusicVolume", music);
    auto& quiet = mixer.AddSnapshot("Quiet");
    quiet.SetGroupVolumeDb(music, -40.0f);
    quiet.TransitionTo(2.0f);
    RenderSeconds(system, 0.5);
    // After 0.5 s of 2 s the transition stands near -10 dB. Were it to go on, the next second
    // would take it to about -30 dB; the value set by hand must stay instead.
    mixer.SetFloat("MusicVolume", -6.0f);
    RenderSeconds(system, 1.0);
    float value = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0f);
}

TEST_F(AudioMixerTest, WeightedSnapshotsBlendTheirValues)
{
    AudioMixer& mixer = system.Mixer();
    auto& a = mixer.AddSnapshot("A");
    auto& b = mixer.AddSnapshot("B");
    a.SetGroupVolumeDb(music, -30.0f);
    b.SetGroupVolumeDb(music, 0.0f);
    a.SetGroupVolumeDb(sfx, -10.0f);
    b.SetGroupVolumeDb(sfx, -10.0f);
    // Weights are divided by their sum and the blend is made in dB: (1 * -30 + 2 * 0) / 3 = -10.
    // SFX has -10 in both and must keep it, which fails if the weights are not normalised. With a
    // time of zero the values hold at once, without rendering.
    mixer.TransitionToSnapshots({&a, &b}, {1.0f, 2.0f}, 0.0f);
    EXPECT_FLOAT_EQ(music.VolumeDb(), -10.0f);
    EXPECT_FLOAT_EQ(sfx.VolumeDb(), -10.0f);
    // A zero weight leaves that snapshot out.
    mixer.TransitionToSnapshots({&a, &b}, {1.0f, 0.0f}, 0.0f);
    EXPECT_FLOAT_EQ(music.VolumeDb(), -30.0f);
    // Two snapshots with one weight: the lists must have the same length.
    EXPECT_THROW(mixer.TransitionToSnapshots({&a, &b}, {1.0f}, 0.0f), engine::ArgumentOutOfRangeError);
}

TEST_F(AudioMixerTest, GroupOfAnotherMixerIsRefused)
{
    AudioMixer other;
    // Bears the same name as a group in the system's mixer, so a check by name alone would wrongly
    // let it through.
    AudioMixerGroup& foreign = other.AddGroup("Music", other.Master());
    EXPECT_THROW(source.SetOutputAudioMixerGroup(&foreign), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(system.Mixer().ExposeParameter("X", foreign), engine::ArgumentOutOfRangeError);
    // The refused call leaves the earlier routing in place, here none.
    EXPECT_EQ(source.OutputAudioMixerGroup(), nullptr);
}

TEST(AudioMixerConversionTest, DbAndLinearAgree)
{
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(0.0f), 1.0f);
    EXPECT_NEAR(AudioMixer::DbToLinear(-6.0206f), 0.5f, 1e-4f);
    // By the formula -80 dB would be 0.0001, but the bottom of the scale counts as true silence.
    // In the other direction a linear 0 gives -80 and not minus infinity.
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(0.0f), -80.0f);
    EXPECT_NEAR(AudioMixer::LinearToDb(0.1f), -20.0f, 1e-4f);
}

} // namespace
