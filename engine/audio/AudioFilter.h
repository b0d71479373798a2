#pragma once

#include <atomic>

namespace engine {

// Base of the DSP filters an AudioSource runs on its signal (low-pass,
// high-pass, echo, distortion, reverb, chorus). Parameters are atomics: the main
// thread sets them at any time while the mixing thread reads them once per
// block. The filter's signal state (delay lines, biquad history) belongs to the
// thread that calls Process and must never be touched from another; a reset
// asked for from the main thread (Reset, or enabling a disabled filter) is
// carried out at the start of the next block. A disabled filter passes the
// signal through unchanged. The owner is the source (or the caller, for a filter
// used on its own).
class AudioFilter {
public:
    virtual ~AudioFilter() = default;
    AudioFilter(const AudioFilter&) = delete;
    AudioFilter& operator=(const AudioFilter&) = delete;

    // Filters `frames` interleaved frames of `channels` channels in place.
    void Process(float* interleaved, int frames, int channels, int sampleRate);

    bool Enabled() const { return m_Enabled.load(std::memory_order_relaxed); }
    // Enabling a disabled filter also clears its state, so an old tail never
    // sounds again.
    void SetEnabled(bool enabled);
    // Clears the signal state (delay lines, history) before the next block.
    void Reset() { m_ResetRequested.store(true, std::memory_order_release); }
    // How long the filter keeps sounding after its input falls silent (an echo's
    // repeats, a reverb's tail); a source that reaches the end of its clip keeps
    // running its filters on silence that long.
    virtual double TailSeconds() const { return 0.0; }

protected:
    AudioFilter() = default;
    // Called with the current sample rate and channel count; state must be
    // (re)sized when either changes.
    virtual void ProcessBlock(float* interleaved, int frames, int channels, int sampleRate) = 0;
    virtual void ClearState() = 0;

    static float Load(const std::atomic<float>& v) { return v.load(std::memory_order_relaxed); }
    static void Store(std::atomic<float>& v, float value) { v.store(value, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_Enabled{true};
    std::atomic<bool> m_ResetRequested{false};
};

} // namespace engine
