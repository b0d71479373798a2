/*
 * Builds clips from samples already in memory or from a streaming source, and makes copies at
 * another sample rate. Both factories go through the constructor, so its checks cover the two
 * kinds alike. A streamed clip is the same object with an empty sample vector, with its source and
 * frame count filled in before it is handed out as const.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : m_Name(std::move(name)), m_Data(std::move(samples)), m_Channels(channels), m_SampleRate(sampleRate)
{
    // The channel count has to pass before the frame check below divides by it. Messages use
    // m_Name because the name parameter has been moved from by now.
    if (channels != 1 && channels != 2) {
        throw ArgumentOutOfRangeError("audio clip '" + m_Name + "': " + std::to_string(channels) +
                                      " channels (1 or 2 are supported)");
    }
    if (sampleRate <= 0) {
        throw ArgumentOutOfRangeError("audio clip '" + m_Name + "': sample rate " + std::to_string(sampleRate));
    }
    // Five samples in two channels are refused, for instance. An empty vector passes, which
    // streamed clips rely on.
    if (m_Data.size() % static_cast<std::size_t>(channels) != 0) {
        throw ArgumentOutOfRangeError("audio clip '" + m_Name + "': sample count is not a whole number of frames");
    }
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate)
{
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::CreateStreamed(std::string name,
                                                           std::shared_ptr<const AudioStreamSource> source,
                                                           int channels, int sampleRate, std::size_t frames)
{
    // Checked before the name is moved into the clip, since the message still needs it.
    if (!source) {
        throw ArgumentOutOfRangeError("audio clip '" + name + "': a streamed clip needs its source");
    }
    // Made non-const so that the two stream fields can be set; callers only receive the const
    // view.
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, channels, sampleRate);
    clip->m_Stream = std::move(source);
    clip->m_StreamFrames = frames;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Resampled(int sampleRate) const
{
    if (m_Stream) {
        throw ArgumentOutOfRangeError("audio clip '" + m_Name + "': a streamed clip cannot be resampled");
    }
    if (sampleRate <= 0) {
        throw ArgumentOutOfRangeError("audio clip '" + m_Name + "': resample rate " + std::to_string(sampleRate));
    }
    if (sampleRate == m_SampleRate) {
        return std::make_shared<const AudioClip>(*this);
    }
    const int inFrames = Samples();
    // Source frames advanced per output frame. From 22050 to 44100 Hz the ratio is 0.5, so 100
    // frames become 200 and output frame 3 reads position 1.5.
    const double ratio = static_cast<double>(m_SampleRate) / static_cast<double>(sampleRate);
    const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / ratio));
    std::vector<float> out(outFrames * static_cast<std::size_t>(m_Channels));
    auto at = [&](long long frame, int ch) {
        // Repeats the first or last frame where the four-point window reaches past the clip. An
        // empty clip gives no output frames, so the upper bound never becomes -1 here.
        frame = std::clamp<long long>(frame, 0, inFrames - 1);
        return Sample(static_cast<int>(frame), ch);
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * ratio;
        const auto i1 = static_cast<long long>(pos);
        const auto t = static_cast<float>(pos - static_cast<double>(i1));
        for (int ch = 0; ch < m_Channels; ++ch) {
            // Catmull-Rom between the two neighbours of pos.
            const float p0 = at(i1 - 1, ch), p1 = at(i1, ch), p2 = at(i1 + 1, ch), p3 = at(i1 + 2, ch);
            // At t = 0 the cubic yields p1 exactly. At t = 0.5 the weights are -1/16, 9/16, 9/16
            // and -1/16, so the result can overshoot its neighbours and no clamp follows.
            const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
            const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
            const float c = -0.5f * p0 + 0.5f * p2;
            out[i * static_cast<std::size_t>(m_Channels) + static_cast<std::size_t>(ch)] =
                ((a * t + b) * t + c) * t + p1;
        }
    }
    if (inFrames == 0) {
        out.clear();
    }
    return std::make_shared<const AudioClip>(m_Name, std::move(out), m_Channels, sampleRate);
}

} // namespace engine
