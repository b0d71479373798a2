/*
 * Forwards group volume reads and writes to the owning mixer, which answers in dB; the linear pair
 * only converts and then goes through the dB pair, so both forms share one path.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, int index)
    : m_Mixer(mixer), m_Name(std::move(name)), m_Parent(parent), m_Index(index)
{
}

float AudioMixerGroup::VolumeDb() const
{
    return m_Mixer.GroupVolumeDb(*this);
}
void AudioMixerGroup::SetVolumeDb(float db)
{
    m_Mixer.SetGroupVolumeDb(*this, db);
}
float AudioMixerGroup::VolumeLinear() const
{
    return AudioMixer::DbToLinear(VolumeDb());
}
void AudioMixerGroup::SetVolumeLinear(float gain)
{
    SetVolumeDb(AudioMixer::LinearToDb(gain));
}

} // namespace engine
