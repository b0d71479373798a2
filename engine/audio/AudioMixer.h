#pragma once

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The audio mixer: a tree of groups under "Master", exposed parameters and
// snapshots.
// - Group volumes are in dB (−80 = silence, 0 = unity, up to +20); a source's
//   gain is multiplied by the linear gain of its group and of every ancestor.
// - An exposed parameter is a name bound to one group's volume: SetFloat and
//   GetFloat read and write that volume in dB ("MusicVolume" → Music).
// - A snapshot is a named set of group volumes; TransitionTo moves every group
//   it holds linearly in dB from its current value to the snapshot's over the
//   given seconds of audio time (the rendered sample count, through the clock
//   that AudioSystem installs). TransitionToSnapshots blends several snapshots
//   by weight first.
// Main thread only. Every change calls the change hook, through which the
// AudioSystem hands a copy of the group table (RenderTable) to the mixing
// callback; the mixer never talks to the callback itself. Owned by the
// AudioSystem (or a test).
class AudioMixer {
public:
    static constexpr float MIN_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;

    struct RenderGroup {
        int parent = -1;
        GroupVolumeRamp ramp;
    };

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& Master() { return *m_Groups.front(); }
    // Adds a group below `parent`, which must belong to this mixer. Group names
    // are unique in the mixer: a second group of a name is a DuplicateKeyError.
    AudioMixerGroup& AddGroup(const std::string& name, AudioMixerGroup& parent);
    // The group of that name, or nullptr.
    AudioMixerGroup* FindGroup(const std::string& name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return m_Groups; }

    // Binds `name` to the volume of `group`; a name already exposed is a
    // DuplicateKeyError.
    void ExposeParameter(const std::string& name, AudioMixerGroup& group);
    // False (and nothing changes) for a name that is not exposed. The value is
    // the group volume in dB, clamped to MIN_DB..MAX_DB; setting it ends a
    // running transition of that group.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    // The group bound to a parameter, or nullptr.
    AudioMixerGroup* ParameterGroup(const std::string& name) const;

    // Records every group's current volume under `name`; a second snapshot of a
    // name is a DuplicateKeyError.
    AudioMixerSnapshot& AddSnapshot(const std::string& name);
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
    // Each group held by at least one snapshot with a positive weight moves to
    // the weighted mean (in dB) of those snapshots' values. Lists of unequal
    // length are an ArgumentOutOfRangeError.
    void TransitionToSnapshots(const std::vector<const AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float seconds);

    float GroupVolumeDb(const AudioMixerGroup& group) const;
    void SetGroupVolumeDb(const AudioMixerGroup& group, float db);

    // Audio time in seconds; 0 until a clock is installed.
    double Time() const { return m_Clock ? m_Clock() : 0.0; }
    void SetClock(std::function<double()> clock) { m_Clock = std::move(clock); }
    void SetChangeHook(std::function<void()> hook) { m_OnChanged = std::move(hook); }

    std::vector<RenderGroup> RenderTable() const;

    static float DbToLinear(float db);
    static float LinearToDb(float gain);

private:
    void Changed();
    void CheckOwn(const AudioMixerGroup& group) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> m_Groups;
    std::vector<GroupVolumeRamp> m_Volumes; // by group index
    std::unordered_map<std::string, int> m_Parameters;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> m_Snapshots;
    std::function<double()> m_Clock;
    std::function<void()> m_OnChanged;
};

} // namespace engine
