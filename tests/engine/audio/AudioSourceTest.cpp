/*
 * Plays generated clips through a source and judges the result by the rendered samples and by the
 * source's reported time and state. Each test builds its own system on the null device, sets up a
 * source, calls a play method and then pulls audio with RenderSeconds or Render. Rendering is what
 * moves playback on, so the amounts rendered act as the test's clock and state is read after them.
 * Levels are compared with the square root of 0.5, the RMS of a full-scale sine.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace rs::test::audio;
using engine::AudioSource;
using engine::AudioSystem;
using engine::AudioSystemSettings;
using engine::EAudioDeviceMode;

constexpr int RATE = 48000;

// The limiter is off because it could alter full-scale sines and spoil the exact levels expected
// below.
AudioSystemSettings NullDevice(int rate = RATE)
{
    AudioSystemSettings s;
    s.limitOutput = false; // the mix as it is, full scale included
    s.mode = EAudioDeviceMode::Null;
    s.sampleRate = rate;
    return s;
}

TEST(AudioSourceTest, SineAtFullVolumeRendersUnityRmsAndItsFrequencyOnBothChannels)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 2.0));
    source.Play();
    const auto out = RenderSeconds(system, 1.0);
    for (int ch = 0; ch < 2; ++ch) {
        // At centre pan both sides carry the full signal; there is no 3 dB drop as with an
        // equal-power pan.
        EXPECT_NEAR(Rms(out, ch), std::sqrt(0.5), 0.005) << "channel " << ch;
        EXPECT_NEAR(ZeroCrossingHz(out, ch, RATE), 440.0, 2.0) << "channel " << ch;
    }
}

TEST(AudioSourceTest, ClipAtAnotherRatePlaysAtItsOwnPitch)
{
    // A 44.1 kHz clip on a 48 kHz device must not come out 9 % sharp or flat.
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 2.0, 44100));
    source.Play();
    const auto out = RenderSeconds(system, 1.0);
    // Without rate conversion the tone would come out at 440 * 48000 / 44100, about 479 Hz, far
    // outside the tolerance.
    EXPECT_NEAR(ZeroCrossingHz(out, 0, RATE), 440.0, 2.0);
    EXPECT_NEAR(Rms(out, 0), std::sqrt(0.5), 0.01);
}

TEST(AudioSourceTest, PitchScalesFrequencyAndPlaybackSpeed)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 2.0));
    source.SetPitch(2.0f);
    source.Play();
    const auto out = RenderSeconds(system, 0.5);
    EXPECT_NEAR(ZeroCrossingHz(out, 0, RATE), 880.0, 4.0);
    // Time counts seconds of the clip and not of output: half a second at pitch 2 uses up one
    // second of it.
    EXPECT_NEAR(source.Time(), 1.0f, 0.02f);
}

TEST(AudioSourceTest, VolumeAndPanFollowTheBalanceLaw)
{
    struct Case {
        float volume, pan, left, right;
    };
    // Pan only lowers the side turned away from and never raises the other: pan 0.5 leaves 1 - 0.5
    // = 0.5 on the left and the full 1 on the right.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 0.5f, 0.5f}, {1.0f, -1.0f, 1.0f, 0.0f},
        {1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new system for each case, so no gain ramp from the settings of the last one reaches
        // the measurement.
        AudioSystem system(NullDevice());
        AudioSource source(system);
        source.SetClip(Sine(440.0f, 1.0));
        source.SetVolume(c.volume);
        source.SetPanStereo(c.pan);
        source.Play();
        const auto out = RenderSeconds(system, 0.5);
        EXPECT_NEAR(Rms(out, 0), c.left * std::sqrt(0.5), 0.005) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_NEAR(Rms(out, 1), c.right * std::sqrt(0.5), 0.005) << "volume " << c.volume << " pan " << c.pan;
    }
}

TEST(AudioSourceTest, SpatialBlendAttenuatesByDistanceAndPansByOffset)
{
    struct Case {
        engine::EAudioRolloffMode mode;
        engine::Vector3 position;
        float blend;
        float left, right;
    };
    using engine::EAudioRolloffMode;
    // Positions on the y axis have no sideways offset, so both channels match and show distance
    // alone. For the linear mode with a range from 1 to 100, a distance of 50.5 gives (100 - 50.5)
    // / (100 - 1) = 0.5.
    const Case cases[] = {
        {EAudioRolloffMode::Logarithmic, {0, 10, 0}, 1.0f, 0.1f, 0.1f},   // min / d
        {EAudioRolloffMode::Logarithmic, {0, 0.5f, 0}, 1.0f, 1.0f, 1.0f}, // inside min distance
        {EAudioRolloffMode::Linear, {0, 50.5f, 0}, 1.0f, 0.5f, 0.5f},     // half way from 1 to 100
        {EAudioRolloffMode::Linear, {0, 200, 0}, 1.0f, 0.0f, 0.0f},       // past max distance
        {EAudioRolloffMode::Logarithmic, {10, 0, 0}, 1.0f, 0.0f, 0.1f},   // to the right: right only
        {EAudioRolloffMode::Logarithmic, {0, 10, 0}, 0.5f, 0.55f, 0.55f}, // half 3D: (1 + 0.1) / 2
    };
    for (const Case& c : cases) {
        AudioSystem system(NullDevice());
        system.SetListenerPosition({0, 0, 0});
        AudioSource source(system);
        source.SetClip(Sine(440.0f, 1.0));
        source.SetSpatialBlend(c.blend);
        // The expected levels in the table are worked out for exactly this minimum and maximum
        // distance.
        source.SetMinDistance(1.0f);
        source.SetMaxDistance(100.0f);
        source.SetRolloffMode(c.mode);
        source.SetPosition(c.position);
        source.Play();
        const auto out = RenderSeconds(system, 0.25);
        EXPECT_NEAR(Rms(out, 0), c.left * std::sqrt(0.5), 0.005) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(Rms(out, 1), c.right * std::sqrt(0.5), 0.005) << c.position.x << "," << c.position.y;
    }
}

TEST(AudioSourceTest, PauseHoldsTimeAndSilencesUntilUnPause)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 3.0));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    RenderSeconds(system, 0.5);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    const float pausedAt = source.Time();
    // The reported time may be off by up to one block of 512 frames, about 10.7 ms.
    EXPECT_NEAR(pausedAt, 0.5f, 512.0f / RATE);

    const auto silent = RenderSeconds(system, 1.0);
    // Measured from the first frame on: a pause leaves no faded remainder in the next buffer.
    EXPECT_EQ(Rms(silent, 0), 0.0);
    EXPECT_FLOAT_EQ(source.Time(), pausedAt);

    source.UnPause();
    const auto resumed = RenderSeconds(system, 0.25);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(Rms(resumed, 0), std::sqrt(0.5), 0.01);
    // Playback goes on from where it was held; the second spent paused is not counted.
    EXPECT_NEAR(source.Time(), pausedAt + 0.25f, 0.001f);
}

TEST(AudioSourceTest, DelayedPlayStartsAfterTheDelayToWithinOneBuffer)
{
    const int block = 512;
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 1.0));
    source.PlayDelayed(0.5f);
    // A source waiting out its delay does not count as playing yet.
    EXPECT_FALSE(source.IsPlaying());
    const auto before = RenderSeconds(system, 0.25, block);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Rms(before, 0), 0.0);
    const auto after = RenderSeconds(system, 0.5, block);
    EXPECT_TRUE(source.IsPlaying());

    std::size_t first = 0;
    // Finds the first frame with sound on either side; the size check ends the search if there is
    // none. A sine that begins at zero may be found a frame late, which the tolerance of one block
    // covers.
    while (first < after.size() / 2 && after[first * 2] == 0.0f && after[first * 2 + 1] == 0.0f) {
        ++first;
    }
    const double startSeconds = 0.25 + static_cast<double>(first) / RATE;
    EXPECT_NEAR(startSeconds, 0.5, static_cast<double>(block) / RATE);
    // The clip starts at its beginning, not where the delay left off.
    EXPECT_NEAR(source.Time(), 0.75 - startSeconds, 0.001);
}

TEST(AudioSourceTest, PauseDuringDelayHoldsTheDelay)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 1.0));
    source.PlayDelayed(0.2f);
    RenderSeconds(system, 0.1);
    // Half of the 0.2 s delay has passed by now, and the half second rendered while paused must
    // not use up the rest.
    source.Pause();
    EXPECT_EQ(Rms(RenderSeconds(system, 0.5), 0), 0.0);
    source.UnPause();
    // 0.1 + 0.09 = 0.19 s of the delay, still silent. The next 0.05 s cross the 0.2 s mark, so
    // about 0.04 s of them carry sound.
    EXPECT_EQ(Rms(RenderSeconds(system, 0.09), 0), 0.0);
    EXPECT_GT(Rms(RenderSeconds(system, 0.05), 0), 0.3);
}

TEST(AudioSourceTest, OneShotStopsAtTheEndOfItsClip)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 0.3));
    source.Play();
    RenderSeconds(system, 0.25);
    EXPECT_TRUE(source.IsPlaying());
    const auto out = RenderSeconds(system, 0.25);
    EXPECT_FALSE(source.IsPlaying());
    // Reaching the end rewinds the source as well as stopping it.
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    // The clip ends 0.05 s into this buffer; measuring from 0.06 s leaves a small margin, after
    // which there must be exact silence.
    EXPECT_EQ(Rms(out, 0, static_cast<std::size_t>(0.06 * RATE)), 0.0);
}

TEST(AudioSourceTest, StopAndSetTimeChooseWherePlayStarts)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    source.SetClip(Sine(440.0f, 2.0));
    // A time set while stopped is kept and used by the next Play; the Stop further down resets it
    // to the beginning.
    source.SetTime(1.5f);
    EXPECT_FLOAT_EQ(source.Time(), 1.5f);
    source.Play();
    RenderSeconds(system, 0.25);
    EXPECT_NEAR(source.Time(), 1.75f, 0.001f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(Rms(RenderSeconds(system, 0.1), 0), 0.0);
    source.Play();
    RenderSeconds(system, 0.25);
    EXPECT_NEAR(source.Time(), 0.25f, 0.001f);
    // Play on a playing source starts over.
    source.Play();
    RenderSeconds(system, 0.1);
    EXPECT_NEAR(source.Time(), 0.1f, 0.001f);
}

TEST(AudioSourceTest, LoopWrapsWithoutAClickWhenTheClipEndsMatch)
{
    // 480 Hz at 48 kHz is 100 frames a cycle: 4800 frames end where they
    // began, 4825 end a quarter cycle off (at the peak), which must show as a click.
    struct Case {
        double seconds;
        bool expectClick;
    };
    const Case cases[] = {{0.1, false}, {4825.0 / RATE, true}};
    for (const Case& c : cases) {
        AudioSystem system(NullDevice());
        AudioSource source(system);
        source.SetClip(Sine(480.0f, c.seconds));
        source.SetLoop(true);
        source.Play();
        // 0.35 s are 16800 frames, enough for three wraps in both cases.
        const auto out = RenderSeconds(system, 0.35);
        EXPECT_TRUE(source.IsPlaying());
        // About 0.063 per frame. The clip that ends at the peak jumps from near 1 to 0 at the
        // wrap, some 16 times that, so a limit of 3 tells the two cases apart clearly.
        const double sineStep = 2.0 * std::numbers::pi * 480.0 / RATE; // largest step of the sine itself
        double largest = 0.0;
        for (std::size_t i = 1; i < out.size() / 2; ++i) {
            // Compares neighbouring frames of the left channel; the step of two skips the
            // interleaved right one.
            largest = std::max(largest, static_cast<double>(std::fabs(out[i * 2] - out[(i - 1) * 2])));
        }
        if (c.expectClick) {
            EXPECT_GT(largest, 3.0 * sineStep);
        } else {
            EXPECT_LT(largest, 1.05 * sineStep);
        }
        EXPECT_NEAR(Rms(out, 0), std::sqrt(0.5), 0.02);
    }
}

TEST(AudioSourceTest, VolumeChangeWhilePlayingRampsInsteadOfJumping)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    // A constant signal shows the gain directly.
    source.SetClip(engine::AudioClip::Create("dc", std::vector<float>(RATE, 0.5f), 1, RATE));
    source.Play();
    // Lets playback settle at full gain, so the ramp below starts from a level of 0.5.
    RenderSeconds(system, 0.05);
    source.SetVolume(0.0f);
    const auto out = system.Render(512);
    // Spread over 512 frames, the fall from 0.5 to 0 takes about 0.001 a frame. The first frame is
    // therefore already lower, but still above 0.49, and the last one reaches zero.
    EXPECT_LT(out[0], 0.5f);
    EXPECT_GT(out[0], 0.49f);
    EXPECT_NEAR(out[511 * 2], 0.0f, 1e-6f);
    for (std::size_t i = 1; i < 512; ++i) {
        // The fall must be steady: no frame may be louder than the one before it.
        EXPECT_LE(out[i * 2], out[(i - 1) * 2]);
    }
}

TEST(AudioSourceTest, DestroyedSourceFallsSilent)
{
    AudioSystem system(NullDevice());
    {
        // Goes out of scope while still playing, and the system outlives it. Rendering afterwards
        // must not reach the destroyed source.
        AudioSource source(system);
        source.SetClip(Sine(440.0f, 2.0));
        source.Play();
        RenderSeconds(system, 0.1);
    }
    EXPECT_EQ(Rms(RenderSeconds(system, 0.1), 0), 0.0);
}

TEST(AudioSourceTest, PlayWithoutClipDoesNothing)
{
    AudioSystem system(NullDevice());
    AudioSource source(system);
    // Without a clip Play is a harmless no-op: it does not throw, and the source stays stopped at
    // time 0.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Rms(RenderSeconds(system, 0.05), 0), 0.0);
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

} // namespace
