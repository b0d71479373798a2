#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// A group volume moving linearly in dB from one value to another over a span
// of audio time (seconds of rendered output); a fixed value has start == end.
struct GroupVolumeRamp {
    float fromDb = 0.0f;
    float toDb = 0.0f;
    double startTime = 0.0;
    double endTime = 0.0;

    float At(double time) const
    {
        if (time >= endTime || endTime <= startTime) {
            return toDb;
        }
        if (time <= startTime) {
            return fromDb;
        }
        const auto t = static_cast<float>((time - startTime) / (endTime - startTime));
        return fromDb + (toDb - fromDb) * t;
    }
};

// One group (bus) of the audio mixer: a name, a parent (none for Master), its
// children, and a volume in dB that scales every source routed to it and to its
// descendants (the gains of the group and its ancestors multiply). The mixer
// owns its groups; sources and callers hold plain pointers that stay valid
// while the mixer lives. The volume lives in the mixer, so a group never
// changes by itself outside of a snapshot transition.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    AudioMixerGroup* Parent() const { return m_Parent; }
    const std::vector<AudioMixerGroup*>& Children() const { return m_Children; }
    AudioMixer& Mixer() const { return m_Mixer; }
    // Position in the mixer's group table (Master is 0).
    int Index() const { return m_Index; }

    // Volume in dB (−80 is silence, 0 unity, at most +20), at the current audio
    // time (a running snapshot transition moves it).
    float VolumeDb() const;
    // Sets the volume at once, ending any transition of this group.
    void SetVolumeDb(float db);
    // Linear gain, 0..10 (0 ↔ −80 dB, 1 ↔ 0 dB).
    float VolumeLinear() const;
    void SetVolumeLinear(float gain);

private:
    friend class AudioMixer;
    AudioMixer& m_Mixer;
    std::string m_Name;
    AudioMixerGroup* m_Parent;
    std::vector<AudioMixerGroup*> m_Children;
    int m_Index;
};

} // namespace engine
