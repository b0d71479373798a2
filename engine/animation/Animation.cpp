/*
 * Plays named clips: curve values at the running time go to setters bound by property name, and a
 * clip's events are raised as time passes them. Play picks a clip and applies its start; after
 * that Update feeds the frame time to Advance, which moves m_Time, applies the curves and raises
 * the events. Event handlers may call back into Play, Stop or AddClip, so the playback state is
 * written before events are raised, or checked again after them. The current clip is held as an
 * index because m_Clips can grow.
 */
#include "engine/animation/Animation.h"

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation::Animation()
{
    // The transform is reached through the component at each call: the
    // component does not know its object before it is attached.
    BindVector3("scale", [this](Vector3 v) { GetTransform().SetLocalScale(v); });
    BindVector3("position", [this](Vector3 v) { GetTransform().SetLocalPosition(v); });
}

void Animation::AddClip(AnimationClip clip)
{
    for (auto& existing : m_Clips) {
        if (existing.Name() == clip.Name()) {
            // Replaced in its slot, so the other clips keep their indices and m_Current still
            // refers to the same name.
            existing = std::move(clip);
            return;
        }
    }
    m_Clips.push_back(std::move(clip));
}

// The pointer leads into m_Clips, and a later AddClip may invalidate it.
const AnimationClip* Animation::GetClip(const std::string& name) const
{
    for (const auto& clip : m_Clips) {
        if (clip.Name() == name) {
            return &clip;
        }
    }
    return nullptr;
}

void Animation::Bind(const std::string& property, Setter setter)
{
    // One setter per property: a later binding replaces the earlier one, including the
    // constructor's "scale" and "position".
    m_Setters[property] = std::move(setter);
}

void Animation::BindFloat(const std::string& property, std::function<void(float)> setter)
{
    Bind(property, [setter = std::move(setter)](const AnimationValue& v) {
        // A value of another type is ignored without a message; the other typed bindings do the
        // same.
        if (const float* f = std::get_if<float>(&v)) {
            setter(*f);
        }
    });
}

void Animation::BindInt(const std::string& property, std::function<void(int)> setter)
{
    Bind(property, [setter = std::move(setter)](const AnimationValue& v) {
        if (const float* f = std::get_if<float>(&v)) {
            // Integer properties are driven by float curves. Rounding to the nearest keeps 2.9999
            // from becoming 2; halves go away from zero, so 2.5 gives 3.
            setter(static_cast<int>(std::lround(*f)));
        }
    });
}

void Animation::BindVector3(const std::string& property, std::function<void(Vector3)> setter)
{
    Bind(property, [setter = std::move(setter)](const AnimationValue& v) {
        if (const Vector3* vec = std::get_if<Vector3>(&v)) {
            setter(*vec);
        }
    });
}

void Animation::BindString(const std::string& property, std::function<void(const std::string&)> setter)
{
    Bind(property, [setter = std::move(setter)](const AnimationValue& v) {
        if (const std::string* s = std::get_if<std::string>(&v)) {
            setter(*s);
        }
    });
}

void Animation::SetEventHandler(const std::string& eventName, std::function<void()> handler)
{
    m_Handlers[eventName] = std::move(handler);
}

// Starts from 0 even if the clip is already running. An unknown name leaves the present playback
// as it was.
bool Animation::Play(const std::string& name)
{
    for (std::size_t i = 0; i < m_Clips.size(); ++i) {
        if (m_Clips[i].Name() == name) {
            m_Current = static_cast<int>(i);
            m_Time = 0.0f;
            m_Playing = true;
            const AnimationClip& clip = m_Clips[i];
            Apply(clip, 0.0f);
            // The range is the single moment 0 with its start included; otherwise events placed at
            // time 0 would be missed.
            RaiseEvents(clip, 0.0f, 0.0f, true);
            return true;
        }
    }
    Log::Warning("The animation state '" + name + "' could not be played because it couldn't be found");
    return false;
}

bool Animation::Play()
{
    if (m_Clips.empty()) {
        Log::Warning("The animation has no clip to play");
        return false;
    }
    return Play(m_Clips.front().Name());
}

void Animation::Stop()
{
    // The clip, its time and the values already applied stay; a later Play starts over from 0.
    m_Playing = false;
}

bool Animation::IsPlaying(const std::string& name) const
{
    const AnimationClip* clip = CurrentClip();
    return m_Playing && clip != nullptr && clip->Name() == name;
}

const AnimationClip* Animation::CurrentClip() const
{
    if (m_Current >= 0 && m_Current < static_cast<int>(m_Clips.size())) {
        return &m_Clips[static_cast<std::size_t>(m_Current)];
    }
    // Before anything has been played the first clip stands in, so Sample works at once; the
    // answer is null only when there are no clips.
    return m_Clips.empty() ? nullptr : &m_Clips.front();
}

// Sets the values only: the playback time does not move and no events are raised.
void Animation::Sample(float time)
{
    if (const AnimationClip* clip = CurrentClip()) {
        Apply(*clip, std::clamp(time, 0.0f, clip->Length()));
    }
}

void Animation::Sample(const std::string& clipName, float time)
{
    if (const AnimationClip* clip = GetClip(clipName)) {
        Apply(*clip, std::clamp(time, 0.0f, clip->Length()));
    } else {
        Log::Warning("The animation clip '" + clipName + "' could not be sampled because it couldn't be found");
    }
}

void Animation::Update()
{
    Advance(Time::DeltaTime());
}

void Animation::Advance(float dt)
{
    if (!m_Playing || m_Current < 0 || dt <= 0.0f) {
        return;
    }
    // Remembered so that a switch of clips made by an event handler can be noticed below.
    const int current = m_Current;
    const AnimationClip& clip = m_Clips[static_cast<std::size_t>(current)];
    const float length = clip.Length();
    const float from = m_Time;
    float to = from + dt * speed;
    if (clip.WrapMode() == EWrapMode::Loop && length > 0.0f) {
        // With length 1, a step from 0.9 to 1.2 raises the events in (0.9, 1], wraps to 0.2, then
        // raises those in [0, 0.2]. Landing exactly on the end does not wrap until the next step.
        if (to > length) {
            // Crosses the end: the events up to the end, then from the start.
            RaiseEvents(clip, from, length, false);
            to = std::fmod(to, length);
            if (m_Current != current || !m_Playing) {
                return; // a handler switched clips or stopped playback
            }
            // A handler may have added clips: look the clip up again.
            const AnimationClip& again = m_Clips[static_cast<std::size_t>(current)];
            m_Time = to;
            Apply(again, to);
            RaiseEvents(again, 0.0f, to, true);
            return;
        }
        m_Time = to;
        Apply(clip, to);
        RaiseEvents(clip, from, to, false);
        return;
    }
    // Reached by clips that do not loop and by looping ones of zero length. Playback is marked as
    // ended before the last events, so a handler may start the next clip without it being stopped
    // here.
    if (to >= length) {
        m_Time = length;
        m_Playing = false;
        Apply(clip, length);
        RaiseEvents(clip, from, length, false);
        return;
    }
    m_Time = to;
    Apply(clip, to);
    RaiseEvents(clip, from, to, false);
}

void Animation::Apply(const AnimationClip& clip, float time)
{
    for (const auto& curve : clip.Curves()) {
        const auto it = m_Setters.find(curve.property);
        // Curves whose property has no setter are skipped; an empty function is tested for as
        // well, since calling one throws.
        if (it != m_Setters.end() && it->second) {
            it->second(curve.Evaluate(time));
        }
    }
}

void Animation::RaiseEvents(const AnimationClip& clip, float from, float to, bool inclusiveFrom)
{
    // Copy: a handler may replace the clip.
    const std::vector<AnimationEvent> events = clip.Events();
    for (const auto& e : events) {
        // The start is normally left out and the end included, so steps 0 to 0.1 and 0.1 to 0.2
        // raise an event at 0.1 once, in the first of them.
        const bool after = inclusiveFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) {
            // Subscribers hear each event before the handler of that name does. The warning
            // appears only when there is neither.
            m_OnEvent.Raise(e.name);
            const auto h = m_Handlers.find(e.name);
            if (h != m_Handlers.end() && h->second) {
                h->second();
            } else if (!m_OnEvent.HasSubscribers()) {
                Log::Warning("AnimationEvent '" + e.name + "' on clip '" + clip.Name() + "' has no receiver");
            }
        }
    }
}

} // namespace engine
