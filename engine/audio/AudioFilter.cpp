/*
 * Runs the steps shared by the filters around ProcessBlock.
 */
#include "engine/audio/AudioFilter.h"

namespace engine {

void AudioFilter::Process(float* interleaved, int frames, int channels, int sampleRate)
{
    if (interleaved == nullptr || frames <= 0 || channels <= 0 || sampleRate <= 0) {
        return;
    }
    // Taking the flag clears it, so one request resets once. This precedes the enabled test, so a
    // disabled filter is cleared too.
    if (m_ResetRequested.exchange(false, std::memory_order_acq_rel)) {
        ClearState();
    }
    if (!Enabled()) {
        return;
    }
    ProcessBlock(interleaved, frames, channels, sampleRate);
}

void AudioFilter::SetEnabled(bool enabled)
{
    const bool was = m_Enabled.exchange(enabled, std::memory_order_relaxed);
    if (enabled && !was) {
        Reset();
    }
}

} // namespace engine
