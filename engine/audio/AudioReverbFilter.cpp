/*
 * Turns interleaved audio into the dry signal plus reverberation. Setters clamp values into
 * atomics that ProcessBlock reads once at the start of a block, so a change is heard from the next
 * block on. Each frame is averaged to mono and written to a shared pre-delay ring, which is read
 * back at two delays: one for the early reflection, one for the comb and all-pass network that
 * each channel owns. Allocate sizes the lines on the first block and when the format changes;
 * ClearState silences them without resizing.
 */
#include "engine/audio/AudioReverbFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Freeverb's tunings in samples at 44.1 kHz; the right channel is spread by 23.
constexpr int COMB_TUNING[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[4] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr float INPUT_GAIN = 0.015f;
constexpr float WET_SCALE = 3.0f;

float MilliBelToGain(float mB)
{
    // Gain is 10^(mB/2000), so −2000 mB gives 0.1. The floor returns a true zero instead of
    // 0.00001, which is how the Off preset mutes the wet signal completely.
    return mB <= -10000.0f ? 0.0f : std::pow(10.0f, mB / 2000.0f);
}

// ValuesOf fills this by position, so the field order must match its initializer lists.
struct PresetValues {
    float room, roomHF, decayTime, decayHFRatio, reflections, reflectionsDelay, reverb, reverbDelay, diffusion, density;
};

// I3DL2 values of the presets.
PresetValues ValuesOf(EAudioReverbPreset preset)
{
    switch (preset) {
    case EAudioReverbPreset::Off:
        return {-10000, -10000, 1.0f, 1.0f, -10000, 0.0f, -10000, 0.0f, 0, 0};
    case EAudioReverbPreset::Room:
        return {-1000, -454, 0.4f, 0.83f, -1646, 0.002f, 53, 0.003f, 100, 100};
    case EAudioReverbPreset::Bathroom:
        return {-1000, -1200, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100, 60};
    case EAudioReverbPreset::Hallway:
        return {-1000, -300, 1.49f, 0.59f, -2219, 0.007f, 441, 0.011f, 100, 100};
    case EAudioReverbPreset::ConcertHall:
        return {-1000, -500, 3.92f, 0.7f, -1230, 0.02f, -2, 0.029f, 100, 100};
    case EAudioReverbPreset::Cave:
        return {-1000, 0, 2.91f, 1.3f, -602, 0.015f, -302, 0.022f, 100, 100};
    case EAudioReverbPreset::Generic:
    case EAudioReverbPreset::User:
    default:
        return {-1000, -100, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100, 100};
    }
}

} // namespace

AudioReverbFilter::AudioReverbFilter() = default;

// Common path of the single-value setters. The preset becomes User even when the new value equals
// the one the preset had loaded.
void AudioReverbFilter::Set(std::atomic<float>& field, float value, float lo, float hi)
{
    Store(field, std::clamp(value, lo, hi));
    m_Preset.store(EAudioReverbPreset::User, std::memory_order_relaxed);
}

void AudioReverbFilter::SetDryLevel(float mB)
{
    Set(m_DryLevel, mB, -10000.0f, 0.0f);
}
void AudioReverbFilter::SetRoom(float mB)
{
    Set(m_Room, mB, -10000.0f, 0.0f);
}
void AudioReverbFilter::SetRoomHF(float mB)
{
    Set(m_RoomHF, mB, -10000.0f, 0.0f);
}
void AudioReverbFilter::SetRoomLF(float mB)
{
    Set(m_RoomLF, mB, -10000.0f, 0.0f);
}
void AudioReverbFilter::SetDecayTime(float seconds)
{
    Set(m_DecayTime, seconds, 0.1f, 20.0f);
}
void AudioReverbFilter::SetDecayHFRatio(float ratio)
{
    Set(m_DecayHFRatio, ratio, 0.1f, 2.0f);
}
void AudioReverbFilter::SetReflectionsLevel(float mB)
{
    Set(m_ReflectionsLevel, mB, -10000.0f, 1000.0f);
}
void AudioReverbFilter::SetReflectionsDelay(float seconds)
{
    Set(m_ReflectionsDelay, seconds, 0.0f, 0.3f);
}
void AudioReverbFilter::SetReverbLevel(float mB)
{
    Set(m_ReverbLevel, mB, -10000.0f, 2000.0f);
}
void AudioReverbFilter::SetReverbDelay(float seconds)
{
    Set(m_ReverbDelay, seconds, 0.0f, 0.1f);
}
void AudioReverbFilter::SetHfReference(float hz)
{
    Set(m_HfReference, hz, 1000.0f, 20000.0f);
}
void AudioReverbFilter::SetLfReference(float hz)
{
    Set(m_LfReference, hz, 20.0f, 1000.0f);
}
void AudioReverbFilter::SetDiffusion(float percent)
{
    Set(m_Diffusion, percent, 0.0f, 100.0f);
}
void AudioReverbFilter::SetDensity(float percent)
{
    Set(m_Density, percent, 0.0f, 100.0f);
}

// Choosing User keeps all current values and changes only the label. Other presets store directly
// instead of through Set, which would relabel the filter as User. The two reference frequencies
// are not part of a preset and keep their values.
void AudioReverbFilter::SetReverbPreset(EAudioReverbPreset preset)
{
    if (preset != EAudioReverbPreset::User) {
        const PresetValues v = ValuesOf(preset);
        Store(m_Room, v.room);
        Store(m_RoomHF, v.roomHF);
        Store(m_RoomLF, 0.0f);
        Store(m_DecayTime, v.decayTime);
        Store(m_DecayHFRatio, v.decayHFRatio);
        Store(m_ReflectionsLevel, v.reflections);
        Store(m_ReflectionsDelay, v.reflectionsDelay);
        Store(m_ReverbLevel, v.reverb);
        Store(m_ReverbDelay, v.reverbDelay);
        Store(m_Diffusion, v.diffusion);
        Store(m_Density, v.density);
        Store(m_DryLevel, 0.0f);
    }
    m_Preset.store(preset, std::memory_order_relaxed);
}

// Rebuilds every delay line for a new format, which drops any tail still ringing.
void AudioReverbFilter::Allocate(int channels, int sampleRate)
{
    const double scale = sampleRate / 44100.0;
    m_Channels.assign(static_cast<std::size_t>(channels), Channel{});
    for (std::size_t c = 0; c < m_Channels.size(); ++c) {
        // Odd channels get slightly longer lines so that left and right do not ring identically;
        // channels 0 and 2 share the same lengths.
        const int spread = (c % 2 == 1) ? STEREO_SPREAD : 0;
        for (int i = 0; i < COMBS; ++i) {
            // Scaling keeps each delay the same in seconds: 1116 samples at 44.1 kHz become 1214
            // at 48 kHz. The minimum of one sample matters because ProcessBlock takes the index
            // modulo the length.
            const auto len = static_cast<std::size_t>(std::max(1.0, (COMB_TUNING[i] + spread) * scale));
            m_Channels[c].combs[static_cast<std::size_t>(i)].buffer.assign(len, 0.0f);
        }
        for (int i = 0; i < ALLPASSES; ++i) {
            const auto len = static_cast<std::size_t>(std::max(1.0, (ALLPASS_TUNING[i] + spread) * scale));
            m_Channels[c].allpasses[static_cast<std::size_t>(i)].buffer.assign(len, 0.0f);
        }
    }
    // Up to 0.3 s of reflections delay plus 0.1 s of reverb delay.
    m_PreDelay.assign(static_cast<std::size_t>(sampleRate * 0.41) + 2u, 0.0f);
    // The new buffer can be shorter than the old one, so the old write position could lie past its
    // end.
    m_PreDelayWrite = 0;
    m_SampleRate = sampleRate;
}

void AudioReverbFilter::ClearState()
{
    for (Channel& ch : m_Channels) {
        for (Line& l : ch.combs) {
            std::fill(l.buffer.begin(), l.buffer.end(), 0.0f);
            l.index = 0;
            l.store = 0.0f;
        }
        for (Line& l : ch.allpasses) {
            std::fill(l.buffer.begin(), l.buffer.end(), 0.0f);
            l.index = 0;
        }
        ch.lowHF = ch.lowLF = 0.0f;
    }
    std::fill(m_PreDelay.begin(), m_PreDelay.end(), 0.0f);
    m_PreDelayWrite = 0;
}

void AudioReverbFilter::ProcessBlock(float* interleaved, int frames, int channels, int sampleRate)
{
    // Also true on the first block, as the stored rate starts at 0.
    if (static_cast<int>(m_Channels.size()) != channels || sampleRate != m_SampleRate) {
        Allocate(channels, sampleRate);
    }
    const float dry = MilliBelToGain(Load(m_DryLevel));
    const float room = Load(m_Room);
    // Adding millibels multiplies gains: Generic gives −1000 + 200 = −800 mB, a gain of about 0.4
    // before WET_SCALE.
    const float lateGain = MilliBelToGain(room + Load(m_ReverbLevel)) * WET_SCALE;
    const float earlyGain = MilliBelToGain(room + Load(m_ReflectionsLevel));
    const float hfGain = MilliBelToGain(Load(m_RoomHF));
    const float lfGain = MilliBelToGain(Load(m_RoomLF));
    const float decayTime = Load(m_DecayTime);
    const float hfRatio = Load(m_DecayHFRatio);
    // A ratio of 1 or more means no damping; Generic's 0.83 gives 0.136 and the lowest ratio, 0.1,
    // gives 0.72.
    const float damp = std::clamp(0.8f * (1.0f - hfRatio), 0.0f, 0.8f);
    const float allpassFeedback = 0.5f * Load(m_Diffusion) / 100.0f;
    const float fs = static_cast<float>(sampleRate);
    const auto earlyDelay = static_cast<std::size_t>(Load(m_ReflectionsDelay) * fs);
    // The reverb delay counts from the early reflection, not from the input: Generic at 48 kHz
    // gives 336 + 528 = 864 samples.
    const auto lateDelay = earlyDelay + static_cast<std::size_t>(Load(m_ReverbDelay) * fs);
    // Coefficients of one-pole low-passes with their corner at the reference frequencies; the
    // shelves below split the bands with them.
    const float hfCoef = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * Load(m_HfReference) / fs);
    const float lfCoef = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * Load(m_LfReference) / fs);

    // Each comb's feedback gives a 60 dB fall over decayTime for its own length.
    float feedback[COMBS][2];
    for (int i = 0; i < COMBS; ++i) {
        for (int s = 0; s < 2; ++s) {
            const float len = (COMB_TUNING[i] + s * STEREO_SPREAD) * fs / 44100.0f;
            // Sound passes a comb fs * decayTime / len times within decayTime, and all passes
            // together must give a factor of 0.001. For 1116 samples at 44.1 kHz and 1.49 s, one
            // pass keeps about 0.889.
            feedback[i][s] = std::pow(10.0f, -3.0f * len / (fs * decayTime));
        }
    }

    const std::size_t preLen = m_PreDelay.size();
    const auto ch = static_cast<std::size_t>(channels);
    for (int i = 0; i < frames; ++i) {
        float* frame = interleaved + static_cast<std::size_t>(i) * ch;
        float mono = 0.0f;
        for (std::size_t c = 0; c < ch; ++c) {
            mono += frame[c];
        }
        // Averaging keeps the reverb input at the same level whatever the channel count.
        mono /= static_cast<float>(ch);
        // Written before the taps are read, so a delay of 0 returns the current sample.
        m_PreDelay[m_PreDelayWrite] = mono;
        // The length is added first because the indices are unsigned and must not go below zero:
        // length 100, position 10 and delay 30 read slot 80.
        const float early = m_PreDelay[(m_PreDelayWrite + preLen - earlyDelay) % preLen];
        const float lateIn = m_PreDelay[(m_PreDelayWrite + preLen - lateDelay) % preLen] * INPUT_GAIN;
        m_PreDelayWrite = (m_PreDelayWrite + 1) % preLen;

        for (std::size_t c = 0; c < ch; ++c) {
            Channel& state = m_Channels[c];
            const int side = static_cast<int>(c % 2);
            float out = 0.0f;
            for (int k = 0; k < COMBS; ++k) {
                Line& comb = state.combs[static_cast<std::size_t>(k)];
                // The oldest sample is taken out before its slot is overwritten, which makes the
                // delay equal to the buffer length.
                const float y = comb.buffer[comb.index];
                comb.store = y * (1.0f - damp) + comb.store * damp;
                // Keeps a fading tail from sinking into denormal floats, which are slow to compute
                // on many processors.
                if (std::fabs(comb.store) < 1e-25f) {
                    comb.store = 0.0f;
                }
                // Only the fed-back part is damped, so high frequencies lose a little more on each
                // pass through the comb.
                comb.buffer[comb.index] = lateIn + comb.store * feedback[k][side];
                comb.index = (comb.index + 1) % comb.buffer.size();
                out += y;
            }
            // The all-passes run in series: each takes the previous one's output through out, so
            // the loop must finish before out is used.
            for (Line& ap : state.allpasses) {
                const float b = ap.buffer[ap.index];
                const float y = -out + b;
                ap.buffer[ap.index] = out + b * allpassFeedback;
                ap.index = (ap.index + 1) % ap.buffer.size();
                out = y;
            }
            // The early reflection skips the combs and all-passes and is the same in each channel.
            float wet = out * lateGain + early * earlyGain;
            // Shelves: scale what lies above hfReference and below lfReference.
            state.lowHF += hfCoef * (wet - state.lowHF);
            // lowHF holds the band below the reference and the remainder is the high band; with a
            // gain of 1 the two add back to the unchanged signal.
            wet = state.lowHF + hfGain * (wet - state.lowHF);
            state.lowLF += lfCoef * (wet - state.lowLF);
            wet = lfGain * state.lowLF + (wet - state.lowLF);
            // The mono sum was taken from the whole frame beforehand, so overwriting channels one
            // by one does not feed wet signal back into the input.
            frame[c] = dry * frame[c] + wet;
        }
    }
}

} // namespace engine

namespace engine {

double AudioReverbFilter::TailSeconds() const
{
    // Decay and both delays plus a 0.1 s margin: Generic gives 1.49 + 0.007 + 0.011 + 0.1 = 1.608
    // s.
    return static_cast<double>(Load(m_DecayTime)) + Load(m_ReflectionsDelay) + Load(m_ReverbDelay) + 0.1;
}

} // namespace engine
