#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/MathTypes.h"

#include <memory>
#include <vector>

namespace engine {

class AudioMixerGroup;
class AudioSystem;

// A sound emitter: a clip with volume, pitch, loop, stereo pan, 3D settings,
// an output mixer group and a chain of filters, played, paused and stopped from
// the main thread. A plain object owned by whoever holds it (a component, a
// pooled player); it must not outlive its AudioSystem. Each setter hands its
// state to the mixing side at once; the answers of IsPlaying and Time follow the
// rendered audio (between a command and the next mixed block they answer what
// the command will do). Destroying the source silences it. Main thread only.
//
// Stereo pan is a balance: 0 leaves both channels at full gain, ±1 silences
// the opposite channel. Spatial blend 0 is plain 2D, 1 full 3D: the gain then
// falls with the distance to the listener (EAudioRolloffMode) and the pan
// follows the source's x offset from the listener.
class AudioSource {
public:
    explicit AudioSource(AudioSystem& system);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source. A streamed clip gets a reader of
    // its own here (a file that cannot be opened is logged and stays silent).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Settings.clip; }

    float Volume() const { return m_Settings.volume; }
    void SetVolume(float volume); // clamped to 0..1
    float Pitch() const { return m_Settings.pitch; }
    // Playback rate factor, clamped to 0..3 (2 plays an octave up and twice as fast).
    void SetPitch(float pitch);
    bool Loop() const { return m_Settings.loop; }
    void SetLoop(bool loop);
    float PanStereo() const { return m_Settings.panStereo; }
    void SetPanStereo(float pan); // clamped to -1..1
    float SpatialBlend() const { return m_Settings.spatialBlend; }
    void SetSpatialBlend(float blend); // clamped to 0..1
    float MinDistance() const { return m_Settings.minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return m_Settings.maxDistance; }
    void SetMaxDistance(float distance);
    EAudioRolloffMode RolloffMode() const { return m_Settings.rolloffMode; }
    void SetRolloffMode(EAudioRolloffMode mode);
    Vector3 Position() const { return m_Settings.position; }
    void SetPosition(Vector3 position);
    // nullptr routes to Master. A group of another system's mixer is an
    // ArgumentOutOfRangeError.
    AudioMixerGroup* OutputAudioMixerGroup() const { return m_Group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // Starts the clip (from the time set while stopped, else from 0; a playing
    // or paused source starts over).
    void Play();
    // As Play, after `seconds` of audio time.
    void PlayDelayed(float seconds);
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip sounds: not stopped, not paused, not waiting out a
    // delay.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);

    // Filters run in the order added, on the source's signal before volume and
    // pan.
    template <class T> T& AddFilter()
    {
        auto filter = std::make_shared<T>();
        T& ref = *filter;
        AddFilterShared(filter);
        return ref;
    }
    // The first filter of type T, or nullptr.
    template <class T> T* GetFilter() const
    {
        for (const auto& f : m_Settings.filters) {
            if (auto* typed = dynamic_cast<T*>(f.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // False when the filter is not on this source.
    bool RemoveFilter(const AudioFilter& filter);
    const std::vector<std::shared_ptr<AudioFilter>>& Filters() const { return m_Settings.filters; }

private:
    void AddFilterShared(std::shared_ptr<AudioFilter> filter);
    void PushSettings();
    void Command(EAudioVoiceCommand type, double value = 0.0);
    AudioVoicePlayState CurrentState() const;

    AudioSystem& m_System;
    std::shared_ptr<AudioVoice> m_Voice;
    AudioVoiceSettings m_Settings;
    AudioMixerGroup* m_Group = nullptr;
    // What the commands issued so far make of the state; answered until the
    // mixing side has caught up with them.
    AudioVoicePlayState m_Predicted;
    std::uint64_t m_Sequence = 0;
};

} // namespace engine
