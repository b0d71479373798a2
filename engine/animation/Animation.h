#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Plays named AnimationClips on its scene object. Each property of a clip is
// applied through a setter bound under the property's name ("scale" and
// "position" are bound to the object's local scale and position; drawing
// components bind "alpha", "sprite" and so on), so it works with any drawing
// component. Playback advances by the engine frame time (times `speed`);
// a Once clip stops at its length with its final pose applied, a Loop clip
// wraps. Named events of the clip are raised (OnAnimationEvent and the
// handler set for the name) when playback crosses their time; Sample applies
// a pose without raising events. Owns copies of its clips; never calls a
// setter outside Update, Play and Sample. Used by tests until a view plays
// animation clips.
class Animation : public Component {
public:
    using Setter = std::function<void(const AnimationValue&)>;

    Animation();

    float speed = 1.0f;

    // Adds or replaces the clip under its name; the first clip is the default.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(const std::string& name) const;

    void Bind(const std::string& property, Setter setter);
    void BindFloat(const std::string& property, std::function<void(float)> setter);
    // Numbers rounded to the nearest whole number (sprite indices).
    void BindInt(const std::string& property, std::function<void(int)> setter);
    void BindVector3(const std::string& property, std::function<void(Vector3)> setter);
    void BindString(const std::string& property, std::function<void(const std::string&)> setter);
    void SetEventHandler(const std::string& eventName, std::function<void()> handler);

    // Starts the clip from its beginning (applying its first pose and the
    // events at time 0); false with a warning for an unknown name.
    bool Play(const std::string& name);
    bool Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    bool IsPlaying(const std::string& name) const;
    // The clip playing or last played (or the default clip), or nullptr.
    const AnimationClip* CurrentClip() const;
    float CurrentTime() const { return m_Time; }

    // Applies the pose of the current clip at `time` (clamped to the clip).
    void Sample(float time);
    void Sample(const std::string& clipName, float time);

    Event<const std::string&>& OnAnimationEvent() { return m_OnEvent; }

    // Advances playback by dt seconds (what Update does with the frame time).
    void Advance(float dt);

protected:
    void Update() override;

private:
    void Apply(const AnimationClip& clip, float time);
    // Raises the events with from < time <= to (from inclusive when
    // `inclusiveFrom`).
    void RaiseEvents(const AnimationClip& clip, float from, float to, bool inclusiveFrom);

    std::vector<AnimationClip> m_Clips;
    std::map<std::string, Setter> m_Setters;
    std::map<std::string, std::function<void()>> m_Handlers;
    Event<const std::string&> m_OnEvent;
    int m_Current = -1;
    float m_Time = 0.0f;
    bool m_Playing = false;
};

} // namespace engine
