/*
 * Captures the volume of each group the mixer has at construction, keyed by group index, then lets
 * the values be edited and hands itself to the mixer for the transition. Edits by parameter name
 * resolve to a group first and then take the same clamped path.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"

#include <algorithm>

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer& mixer, std::string name) : m_Mixer(mixer), m_Name(std::move(name))
{
    for (const auto& group : mixer.Groups()) {
        m_Values[group->Index()] = group->VolumeDb();
    }
}

void AudioMixerSnapshot::SetGroupVolumeDb(const AudioMixerGroup& group, float db)
{
    // Indices are unique only within one mixer, so a foreign group with index 2 would otherwise
    // overwrite this mixer's group 2.
    if (&group.Mixer() != &m_Mixer) {
        throw ArgumentOutOfRangeError("snapshot '" + m_Name + "': group '" + group.Name() +
                                      "' belongs to another mixer");
    }
    // The subscript inserts, so editing a group created after the capture adds it to the snapshot.
    m_Values[group.Index()] = std::clamp(db, AudioMixer::MIN_DB, AudioMixer::MAX_DB);
}

bool AudioMixerSnapshot::TryGetGroupVolumeDb(const AudioMixerGroup& group, float& db) const
{
    if (&group.Mixer() != &m_Mixer) {
        return false;
    }
    const auto it = m_Values.find(group.Index());
    if (it == m_Values.end()) {
        return false;
    }
    db = it->second;
    return true;
}

bool AudioMixerSnapshot::SetFloat(const std::string& parameter, float value)
{
    AudioMixerGroup* group = m_Mixer.ParameterGroup(parameter);
    if (group == nullptr) {
        return false;
    }
    SetGroupVolumeDb(*group, value);
    return true;
}

void AudioMixerSnapshot::TransitionTo(float seconds)
{
    m_Mixer.TransitionToSnapshot(*this, seconds);
}

} // namespace engine
