/*
 * Renders one playing source: queued commands drive a small play state, and the clip is resampled,
 * filtered and added to the output with moving gains. AudioSystem calls TakeOver and Publish under
 * its control lock, before and after a Mix that runs without it on m_Render and m_State, the
 * mixing side's own copies. Mix reads a clip in memory itself and leaves a streamed one to
 * RenderStream, which follows the same steps. Position is a fractional frame within the current
 * pass of the clip, and m_StreamBase turns it into the reader's unwrapped count.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioVoicePlayState::Apply(const AudioVoiceCommand& command, const AudioClip* clip, int outputRate)
{
    switch (command.type) {
    case EAudioVoiceCommand::Play:
    case EAudioVoiceCommand::PlayDelayed: {
        if (clip == nullptr) {
            *this = AudioVoicePlayState{};
            return;
        }
        // A stopped source starts where its time was set (0 unless set while
        // stopped); a playing or paused one starts over.
        const double start = state == EAudioVoiceState::Stopped ? position : 0.0;
        const double delay = command.type == EAudioVoiceCommand::PlayDelayed ? command.value : 0.0;
        paused = false;
        position = start;
        delayFrames = delay > 0.0 ? static_cast<std::int64_t>(std::llround(delay * outputRate)) : 0;
        state = delayFrames > 0 ? EAudioVoiceState::Waiting : EAudioVoiceState::Playing;
        return;
    }
    case EAudioVoiceCommand::Stop:
        *this = AudioVoicePlayState{};
        return;
    case EAudioVoiceCommand::Pause:
        // Pausing is a flag beside the state, so UnPause goes back to waiting with the delay that
        // was left, or to playing.
        if (state != EAudioVoiceState::Stopped) {
            paused = true;
        }
        return;
    case EAudioVoiceCommand::UnPause:
        paused = false;
        return;
    case EAudioVoiceCommand::Seek:
        if (clip == nullptr || !(command.value > 0.0)) {
            position = 0.0;
        } else {
            // Counted at the clip's own rate, not the output's: 2.5 s at 44100 Hz is frame 110250.
            // At the length itself a playing voice ends or wraps.
            position = std::min(command.value * clip->Frequency(), static_cast<double>(clip->Samples()));
        }
        return;
    }
}

void AudioVoice::TakeOver(int outputRate)
{
    if (settingsDirty) {
        // Compared before m_Render is overwritten. Settings come before commands, so a clip set
        // together with a Play is the one that plays.
        const bool clipChanged = m_Render.clip != settings.clip;
        m_Render = settings;
        settingsDirty = false;
        if (clipChanged) {
            m_State = AudioVoicePlayState{};
            m_TailFrames = 0;
            m_StreamRestart = true;
        }
    }
    if (!commands.empty()) {
        // Any command ends a running filter tail: a new play starts afresh, a
        // stop cuts at once.
        m_TailFrames = 0;
        m_StreamRestart = true;
    }
    for (const AudioVoiceCommand& c : commands) {
        m_State.Apply(c, m_Render.clip.get(), outputRate);
        if (c.type == EAudioVoiceCommand::Play || c.type == EAudioVoiceCommand::PlayDelayed) {
            // A new play begins at its own gain instead of sliding from the last sound's.
            m_GainValid = false;
        }
    }
    commands.clear();
    m_RenderSequence = sequence;
}

void AudioVoice::Publish()
{
    published = m_State;
    publishedSequence = m_RenderSequence;
}

void AudioVoice::TargetGains(const MixContext& context, const float* groupGain, float& left, float& right) const
{
    const int group = (m_Render.group >= 0 && m_Render.group < context.groupCount) ? m_Render.group : 0;
    float gain = m_Render.volume * (context.groupCount > 0 ? groupGain[group] : 1.0f);
    float pan = m_Render.panStereo;
    const float blend = m_Render.spatialBlend;
    if (blend > 0.0f) {
        const Vector3 offset = m_Render.position - context.listener;
        const float d = offset.Magnitude();
        // The lower bound keeps the division by distance finite, and maxD is held at or above minD
        // because std::clamp needs its bounds in order.
        const float minD = std::max(m_Render.minDistance, 1e-4f);
        const float maxD = std::max(m_Render.maxDistance, minD);
        const float clamped = std::clamp(d, minD, maxD);
        float attenuation;
        if (m_Render.rolloffMode == EAudioRolloffMode::Linear) {
            // From 1 to 11 units, a distance of 6 gives 0.5. With both limits equal there is no
            // slope to divide by.
            attenuation = maxD > minD ? 1.0f - (clamped - minD) / (maxD - minD) : (d <= minD ? 1.0f : 0.0f);
        } else {
            attenuation = minD / clamped;
        }
        // An offset of (3, 0, 4) has length 5 and pans 0.6 to the right; at the listener itself
        // there is no direction, so 0.
        const float pan3d = d > 1e-6f ? std::clamp(offset.x / d, -1.0f, 1.0f) : 0.0f;
        gain *= 1.0f + (attenuation - 1.0f) * blend;
        pan += (pan3d - pan) * blend;
    }
    // Balance law: the centre leaves both channels at full gain; panning
    // towards one side lowers the other linearly to silence at ±1.
    left = gain * std::min(1.0f, 1.0f - pan);
    right = gain * std::min(1.0f, 1.0f + pan);
}

// The state is reset but the filters may ring on: Mix feeds them silence for the longest enabled
// tail. Tails of 0.5 s and 1.5 s at 48000 Hz give 72000 frames, counted from the next block.
void AudioVoice::EndNaturally(const MixContext& context)
{
    m_State = AudioVoicePlayState{};
    double tail = 0.0;
    for (const auto& f : m_Render.filters) {
        if (f && f->Enabled()) {
            tail = std::max(tail, f->TailSeconds());
        }
    }
    m_TailFrames = static_cast<std::int64_t>(tail * context.outputRate);
}

bool AudioVoice::RenderStream(float* scratch, int offset, int frames, const MixContext& context)
{
    AudioStreamReader* reader = m_Render.stream.get();
    const AudioClip& clip = *m_Render.clip;
    if (reader == nullptr || reader->Channels() != clip.Channels()) {
        m_State = AudioVoicePlayState{};
        return false;
    }
    const int clipFrames = clip.Samples();
    const auto length = static_cast<double>(clipFrames);
    const bool loop = m_Render.loop;
    const bool stereo = clip.Channels() == 2;
    const auto channels = static_cast<std::size_t>(clip.Channels());
    // Clip frames per output frame: 44100 Hz at 48000 Hz and pitch 1 steps by 0.91875. A negative
    // pitch counts as 0 and holds the position.
    const double step = std::max(0.0f, m_Render.pitch) * clip.Frequency() / context.outputRate;
    // Several commands in one block cost one restart. With the base at 0, reader frames equal clip
    // frames in the first pass.
    if (m_StreamRestart) {
        m_StreamRestart = false;
        m_StreamBase = 0;
        reader->Restart(static_cast<std::int64_t>(m_State.position), loop);
    }
    // The same steps as a clip in memory, in pieces that fit the reader's
    // window; frame u of the reader is clip frame u - m_StreamBase of the
    // current pass.
    constexpr int PIECE = 2048;
    bool first = true;
    for (int from = offset; from < frames && m_State.state == EAudioVoiceState::Playing; from += PIECE) {
        const int to = std::min(frames, from + PIECE);
        // Which frames this piece touches.
        double pos = m_State.position;
        std::int64_t base = m_StreamBase;
        std::int64_t lowest = -1;
        std::int64_t highest = -1;
        // A trial run of the render loop below; both must step and wrap alike, or the indices
        // leave the frames fetched. Positions 10.5, 11.5 and 12.5 need frames 10 to 13.
        for (int i = from; i < to; ++i) {
            if (pos >= length) {
                if (!loop) {
                    break;
                }
                const double wrapped = std::fmod(pos, length);
                // With 1000 frames, 2300.5 wraps to 300.5 and moves the base by 2 * 1000; rounding
                // takes out what the division left inexact.
                base += static_cast<std::int64_t>(std::llround((pos - wrapped) / length)) * clipFrames;
                pos = wrapped;
            }
            const auto i0 = static_cast<std::int64_t>(pos);
            const std::int64_t u0 = base + i0;
            // The frame to blend with: past the last one a loop relies on the reader to wrap to
            // the clip's start; otherwise the last frame stands for both.
            const std::int64_t u1 = i0 + 1 < clipFrames || loop ? u0 + 1 : u0;
            if (lowest < 0) {
                lowest = u0;
            }
            highest = std::max(highest, u1);
            pos += step;
        }
        // Still -1 when the clip is over before this piece's first step; nothing is fetched then,
        // and the loop below ends the voice.
        if (lowest >= 0) {
            m_StreamFrames.resize(static_cast<std::size_t>(highest - lowest + 1) * channels);
            // On a miss, position and base still stand at the last finished piece, so play resumes
            // there without skipping. With no piece done, false tells Mix to add nothing.
            if (!reader->Read(lowest, highest - lowest + 1, m_StreamFrames.data())) {
                // Not read yet: the rest waits for the next block.
                return !first;
            }
        }
        first = false;
        pos = m_State.position;
        base = m_StreamBase;
        const float* window = m_StreamFrames.data();
        for (int i = from; i < to; ++i) {
            if (pos >= length) {
                if (!loop) {
                    EndNaturally(context);
                    break;
                }
                const double wrapped = std::fmod(pos, length);
                base += static_cast<std::int64_t>(std::llround((pos - wrapped) / length)) * clipFrames;
                pos = wrapped;
            }
            const auto i0 = static_cast<std::int64_t>(pos);
            const auto frac = static_cast<float>(pos - static_cast<double>(i0));
            const std::int64_t u0 = base + i0;
            const std::int64_t u1 = i0 + 1 < clipFrames || loop ? u0 + 1 : u0;
            const float* a = window + static_cast<std::size_t>(u0 - lowest) * channels;
            const float* b = window + static_cast<std::size_t>(u1 - lowest) * channels;
            float* o = scratch + static_cast<std::size_t>(i) * 2u;
            if (stereo) {
                for (int c = 0; c < 2; ++c) {
                    o[c] = a[c] + (b[c] - a[c]) * frac;
                }
            } else {
                o[0] = o[1] = a[0] + (b[0] - a[0]) * frac;
            }
            pos += step;
        }
        // EndNaturally has reset the state by now if the clip ended; storing the old position
        // would make the next Play start at the end.
        if (m_State.state == EAudioVoiceState::Playing) {
            m_State.position = pos;
            m_StreamBase = base;
        }
    }
    return true;
}

void AudioVoice::Mix(float* out, int frames, const MixContext& context)
{
    if (frames <= 0) {
        return;
    }
    std::vector<float>& scratch = *context.scratch;
    scratch.assign(static_cast<std::size_t>(frames) * 2u, 0.0f);

    int offset = 0;
    if (m_State.paused) {
        m_GainValid = false;
        return;
    }
    if (m_State.state == EAudioVoiceState::Waiting) {
        // A delay of 3000 in blocks of 1024 passes two blocks, and the third starts at offset 3000
        // - 2048 = 952.
        if (m_State.delayFrames >= frames) {
            m_State.delayFrames -= frames;
            return;
        }
        offset = static_cast<int>(m_State.delayFrames);
        m_State.delayFrames = 0;
        m_State.state = EAudioVoiceState::Playing;
        m_GainValid = false;
    }

    const AudioClip* clip = m_Render.clip.get();
    if (m_State.state == EAudioVoiceState::Playing) {
        if (clip == nullptr || clip->Samples() == 0) {
            m_State = AudioVoicePlayState{};
            return;
        }
        if (clip->Streamed()) {
            if (!RenderStream(scratch.data(), offset, frames, context)) {
                m_GainValid = false;
                return;
            }
        } else {
            const int clipFrames = clip->Samples();
            const auto length = static_cast<double>(clipFrames);
            const bool stereo = clip->Channels() == 2;
            const double step = std::max(0.0f, m_Render.pitch) * clip->Frequency() / context.outputRate;
            const float* data = clip->Data().data();
            double pos = m_State.position;
            for (int i = offset; i < frames; ++i) {
                // Tested before the samples are read, so a position the last block left past the
                // end is dealt with here. The wrap keeps the fraction: 1000.4 of 1000 goes on at
                // 0.4.
                if (pos >= length) {
                    if (m_Render.loop) {
                        pos = std::fmod(pos, length);
                    } else {
                        EndNaturally(context);
                        break;
                    }
                }
                const auto i0 = static_cast<int>(pos);
                const auto frac = static_cast<float>(pos - i0);
                int i1 = i0 + 1;
                if (i1 >= clipFrames) {
                    i1 = m_Render.loop ? 0 : i0;
                }
                float* o = scratch.data() + static_cast<std::size_t>(i) * 2u;
                if (stereo) {
                    for (int c = 0; c < 2; ++c) {
                        const float a = data[i0 * 2 + c];
                        const float b = data[i1 * 2 + c];
                        o[c] = a + (b - a) * frac;
                    }
                } else {
                    const float a = data[i0];
                    const float b = data[i1];
                    o[0] = o[1] = a + (b - a) * frac;
                }
                pos += step;
            }
            if (m_State.state == EAudioVoiceState::Playing) {
                m_State.position = pos;
            }
        }
    } else if (m_TailFrames > 0) {
        // The scratch stays silent here, and the filters below turn it into the rest of their
        // tail.
        m_TailFrames = std::max<std::int64_t>(0, m_TailFrames - frames);
    } else {
        m_GainValid = false;
        return;
    }

    for (const auto& f : m_Render.filters) {
        if (f) {
            f->Process(scratch.data(), frames, 2, context.outputRate);
        }
    }

    float endL, endR;
    TargetGains(context, context.groupGainEnd, endL, endR);
    // Starting where the last block ended keeps the gain continuous; without a valid last gain the
    // block starts from the groups' gains at its start.
    float startL = m_LastGain[0], startR = m_LastGain[1];
    if (!m_GainValid) {
        TargetGains(context, context.groupGainStart, startL, startR);
    }
    // Gains move linearly across the block, so a volume change never clicks.
    const float inv = 1.0f / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        // Over four frames this is 0.25, 0.5, 0.75 and 1, so the last frame reaches the end gain
        // that the next block starts from.
        const float t = static_cast<float>(i + 1) * inv;
        const float gl = startL + (endL - startL) * t;
        const float gr = startR + (endR - startR) * t;
        out[i * 2] += scratch[static_cast<std::size_t>(i) * 2u] * gl;
        out[i * 2 + 1] += scratch[static_cast<std::size_t>(i) * 2u + 1u] * gr;
    }
    m_LastGain[0] = endL;
    m_LastGain[1] = endR;
    m_GainValid = true;
}

} // namespace engine
