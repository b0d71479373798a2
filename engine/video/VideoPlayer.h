#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

#include <optional>

namespace engine {

class VideoPlayer;

// A stand-in for a video player component: it plays a VideoClip's time line
// without decoding anything. Play starts (or resumes) it, Stop rewinds it,
// time advances by the engine frame time while playing. When time reaches
// the clip's length loopPointReached is raised; a looping player wraps and
// goes on, otherwise it stops at the length and raises finished. A
// component of the object that shows the video; never owns its listeners.
// Used by tests until a screen shows a video.
class VideoPlayer : public Component {
public:
    bool isLooping = false;
    // Starts playing at the first frame when a clip is set by then.
    bool playOnAwake = false;

    void SetClip(VideoClip clip);
    const std::optional<VideoClip>& Clip() const { return m_Clip; }
    // The clip's length, 0 without a clip.
    double Length() const;

    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return m_Playing; }
    double time() const { return m_Time; }
    void SetTime(double seconds);

    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&> finished;

    // Advances by dt seconds (what Update does with the frame time).
    void Advance(double dt);

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<VideoClip> m_Clip;
    double m_Time = 0.0;
    bool m_Playing = false;
};

} // namespace engine
