/*
 * Runs the clock of a clip: Update feeds the frame time to Advance, which moves the position and
 * raises the events at the end.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/app/Time.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VideoPlayer::SetClip(VideoClip clip)
{
    clip.length = std::max(0.0f, clip.length);
    m_Clip = std::move(clip);
    // The position restarts but m_Playing is kept, so a swap during play carries on with the new
    // clip.
    m_Time = 0.0;
}

double VideoPlayer::Length() const
{
    return m_Clip ? static_cast<double>(m_Clip->length) : 0.0;
}

void VideoPlayer::Play()
{
    if (!m_Clip) {
        Log::Warning("VideoPlayer on '" + GetGameObject().Name() + "' has no clip to play");
        return;
    }
    m_Playing = true;
}

void VideoPlayer::Pause()
{
    m_Playing = false;
}

void VideoPlayer::Stop()
{
    m_Playing = false;
    m_Time = 0.0;
}

void VideoPlayer::SetTime(double seconds)
{
    m_Time = std::clamp(seconds, 0.0, Length());
}

void VideoPlayer::Start()
{
    if (playOnAwake && m_Clip) {
        Play();
    }
}

void VideoPlayer::Update()
{
    Advance(Time::DeltaTime());
}

void VideoPlayer::Advance(double dt)
{
    if (!m_Playing || dt <= 0.0) {
        return;
    }
    const double length = Length();
    m_Time += dt;
    if (m_Time < length) {
        return;
    }
    if (isLooping && length > 0.0) {
        // Keeps the overshoot: 1.9 + 0.3 in a 2-second clip gives 0.2. A step over several lengths
        // raises the event once.
        m_Time = std::fmod(m_Time, length);
        loopPointReached.Raise(*this);
        return;
    }
    // Settled before the events, so listeners first see a stopped player at its end.
    m_Time = length;
    m_Playing = false;
    loopPointReached.Raise(*this);
    finished.Raise(*this);
}

} // namespace engine
