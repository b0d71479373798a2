/*
 * Holds the sizing, clearing and fractional read of the ring buffer. Resize must come before a
 * read, because the positions wrap modulo m_Frames.
 */
#include "engine/audio/DelayLine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DelayLine::Resize(std::size_t frames, std::size_t channels)
{
    m_Frames = frames;
    m_Channels = channels;
    m_Samples.assign(frames * channels, 0.0f);
    m_Write = 0;
}

void DelayLine::Clear()
{
    std::fill(m_Samples.begin(), m_Samples.end(), 0.0f);
    m_Write = 0;
}

float DelayLine::BehindInterpolated(double delay, std::size_t channel) const
{
    // Adding the line's length keeps the position positive.
    const double readPos = static_cast<double>(m_Write) - delay + static_cast<double>(m_Frames);
    // With 100 frames, writing at 10 and a delay of 2.5, readPos is 107.5: i0 is 7, i1 is 8, and
    // the result lies halfway between them.
    const auto i0 = static_cast<std::size_t>(readPos) % m_Frames;
    const auto i1 = (i0 + 1) % m_Frames;
    const auto frac = static_cast<float>(readPos - std::floor(readPos));
    const float a = m_Samples[i0 * m_Channels + channel];
    const float b = m_Samples[i1 * m_Channels + channel];
    return a + (b - a) * frac;
}

} // namespace engine
