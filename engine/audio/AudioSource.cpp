/*
 * Main-thread side of a sound, linked to the mixing side by one shared AudioVoice that is written
 * under the system's control lock. Setters change the local settings and then copy the whole set
 * to the voice, while play commands are queued under a rising sequence number. Queries answer with
 * the state published on the voice once its sequence has caught up, and with a locally predicted
 * state until then.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN compares false with both bounds, so std::clamp alone would pass it through; callers filter
// here first.
float Finite(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}

} // namespace

AudioSource::AudioSource(AudioSystem& system) : m_System(system), m_Voice(std::make_shared<AudioVoice>())
{
    m_System.AddVoice(m_Voice);
}

AudioSource::~AudioSource()
{
    m_System.RemoveVoice(m_Voice);
}

// Copies the whole struct under the lock, so a reader holding the same lock cannot see half of a
// change.
void AudioSource::PushSettings()
{
    auto lock = m_System.LockControl();
    m_Voice->settings = m_Settings;
    m_Voice->settingsDirty = true;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Setting the same clip again leaves playback running.
    if (clip == m_Settings.clip) {
        return;
    }
    m_Settings.clip = std::move(clip);
    // The old reader belongs to the old clip. Dropping it first also leaves the stream empty if
    // opening the new one fails.
    m_Settings.stream.reset();
    if (m_Settings.clip && m_Settings.clip->Streamed()) {
        // Each source reads a streamed clip through its own window; the null
        // device reads as it mixes, so a headless run never depends on the
        // worker.
        try {
            m_Settings.stream = AudioStreamReader::Open(m_Settings.clip->StreamSource(), m_System.IsNullDevice());
        } catch (const DataError& e) {
            Log::Error(e.what());
        }
    }
    // The mixing side stops on a new clip; so does the prediction.
    {
        // The settings and the Stop go in under one lock, so the new clip is not seen without its
        // stop. The raised sequence makes queries use the reset prediction until the mixing side
        // catches up.
        auto lock = m_System.LockControl();
        m_Voice->settings = m_Settings;
        m_Voice->settingsDirty = true;
        m_Voice->commands.push_back({EAudioVoiceCommand::Stop, 0.0});
        m_Voice->sequence = ++m_Sequence;
        m_Predicted = AudioVoicePlayState{};
    }
}

void AudioSource::SetVolume(float volume)
{
    m_Settings.volume = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f);
    PushSettings();
}

void AudioSource::SetPitch(float pitch)
{
    m_Settings.pitch = std::clamp(Finite(pitch, 1.0f), 0.0f, 3.0f);
    PushSettings();
}

void AudioSource::SetLoop(bool loop)
{
    m_Settings.loop = loop;
    PushSettings();
}

void AudioSource::SetPanStereo(float pan)
{
    m_Settings.panStereo = std::clamp(Finite(pan, 0.0f), -1.0f, 1.0f);
    PushSettings();
}

void AudioSource::SetSpatialBlend(float blend)
{
    m_Settings.spatialBlend = std::clamp(Finite(blend, 0.0f), 0.0f, 1.0f);
    PushSettings();
}

void AudioSource::SetMinDistance(float distance)
{
    m_Settings.minDistance = std::max(Finite(distance, 1.0f), 0.0f);
    PushSettings();
}

void AudioSource::SetMaxDistance(float distance)
{
    m_Settings.maxDistance = std::max(Finite(distance, 500.0f), 0.0f);
    PushSettings();
}

void AudioSource::SetRolloffMode(EAudioRolloffMode mode)
{
    m_Settings.rolloffMode = mode;
    PushSettings();
}

void AudioSource::SetPosition(Vector3 position)
{
    m_Settings.position = position;
    PushSettings();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group)
{
    if (group != nullptr && &group->Mixer() != &m_System.Mixer()) {
        throw ArgumentOutOfRangeError("audio source: group '" + group->Name() +
                                      "' belongs to another audio system's mixer");
    }
    m_Group = group;
    // Only the index goes to the voice, with 0 for Master; the pointer stays here for the getter.
    m_Settings.group = group ? group->Index() : 0;
    PushSettings();
}

void AudioSource::AddFilterShared(std::shared_ptr<AudioFilter> filter)
{
    m_Settings.filters.push_back(std::move(filter));
    PushSettings();
}

bool AudioSource::RemoveFilter(const AudioFilter& filter)
{
    auto& filters = m_Settings.filters;
    // Matches by address, so of two filters of the same type only the given one is removed.
    const auto it = std::find_if(filters.begin(), filters.end(), [&](const auto& f) { return f.get() == &filter; });
    if (it == filters.end()) {
        return false;
    }
    filters.erase(it);
    PushSettings();
    return true;
}

// With 5 commands issued and 4 published the prediction answers; at 5 published the rendered state
// takes over.
AudioVoicePlayState AudioSource::CurrentState() const
{
    // Called under the control lock.
    return m_Voice->publishedSequence >= m_Sequence ? m_Voice->published : m_Predicted;
}

void AudioSource::Command(EAudioVoiceCommand type, double value)
{
    auto lock = m_System.LockControl();
    // Starts from the rendered state if the mixing side has caught up, otherwise stacks on the
    // earlier prediction. This must come before m_Sequence rises, because CurrentState compares
    // against it.
    m_Predicted = CurrentState();
    const AudioVoiceCommand command{type, value};
    m_Predicted.Apply(command, m_Settings.clip.get(), m_System.SampleRate());
    m_Voice->commands.push_back(command);
    m_Voice->sequence = ++m_Sequence;
}

void AudioSource::Play()
{
    Command(EAudioVoiceCommand::Play);
}

void AudioSource::PlayDelayed(float seconds)
{
    // A negative or non-finite delay becomes 0.
    Command(EAudioVoiceCommand::PlayDelayed, std::max(0.0, static_cast<double>(Finite(seconds, 0.0f))));
}

void AudioSource::Pause()
{
    Command(EAudioVoiceCommand::Pause);
}
void AudioSource::UnPause()
{
    Command(EAudioVoiceCommand::UnPause);
}
void AudioSource::Stop()
{
    Command(EAudioVoiceCommand::Stop);
}

void AudioSource::SetTime(float seconds)
{
    Command(EAudioVoiceCommand::Seek, Finite(seconds, 0.0f));
}

bool AudioSource::IsPlaying() const
{
    auto lock = m_System.LockControl();
    return CurrentState().IsPlaying();
}

bool AudioSource::IsPaused() const
{
    auto lock = m_System.LockControl();
    return CurrentState().paused;
}

float AudioSource::Time() const
{
    if (!m_Settings.clip) {
        return 0.0f;
    }
    auto lock = m_System.LockControl();
    // Dividing by the clip's own frequency gives seconds into the clip whatever the output rate:
    // position 22050 in a 44100 Hz clip is 0.5 s.
    return static_cast<float>(CurrentState().position / m_Settings.clip->Frequency());
}

} // namespace engine
