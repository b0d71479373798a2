#pragma once

#include <map>
#include <string>

namespace engine {

class AudioMixer;
class AudioMixerGroup;

// A named set of group volumes (dB) of one mixer. Made by AudioMixer::AddSnapshot,
// which records every group's volume at that moment; values can then be edited
// per group or per exposed parameter. Groups added to the mixer later are not in
// the snapshot and a transition leaves them alone. Owned by its mixer; it never
// changes the mixer until TransitionTo.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(AudioMixer& mixer, std::string name);
    AudioMixerSnapshot(const AudioMixerSnapshot&) = delete;
    AudioMixerSnapshot& operator=(const AudioMixerSnapshot&) = delete;

    const std::string& Name() const { return m_Name; }
    AudioMixer& Mixer() const { return m_Mixer; }

    void SetGroupVolumeDb(const AudioMixerGroup& group, float db);
    // The stored value; false when the group is not in the snapshot.
    bool TryGetGroupVolumeDb(const AudioMixerGroup& group, float& db) const;
    // Sets the value of an exposed parameter in the snapshot; false for an
    // unknown name.
    bool SetFloat(const std::string& parameter, float value);
    // Moves the mixer to this snapshot over `seconds` of audio time.
    void TransitionTo(float seconds);

    // Group index → volume in dB.
    const std::map<int, float>& Values() const { return m_Values; }

private:
    AudioMixer& m_Mixer;
    std::string m_Name;
    std::map<int, float> m_Values;
};

} // namespace engine
