#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioStreamReader.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// How a 3D source's gain falls with distance d from the listener, with d
// clamped to minDistance..maxDistance: Logarithmic = minDistance / d (full
// volume inside minDistance, the value at maxDistance beyond it); Linear = 1 at
// minDistance falling in a straight line to 0 at maxDistance.
enum class EAudioRolloffMode { Logarithmic = 0, Linear = 1 };

// What a source asks of its voice; copied whole to the mixing side on change.
struct AudioVoiceSettings {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    EAudioRolloffMode rolloffMode = EAudioRolloffMode::Logarithmic;
    Vector3 position;
    int group = 0;
    std::vector<std::shared_ptr<AudioFilter>> filters;
    // The source's reader of a streamed clip; null for a clip in memory.
    std::shared_ptr<AudioStreamReader> stream;
};

enum class EAudioVoiceCommand { Play = 0, PlayDelayed, Stop, Pause, UnPause, Seek };

struct AudioVoiceCommand {
    EAudioVoiceCommand type = EAudioVoiceCommand::Play;
    double value = 0.0; // PlayDelayed: seconds; Seek: seconds into the clip
};

enum class EAudioVoiceState { Stopped = 0, Waiting = 1, Playing = 2 };

// The play state that commands change: the same rules run on the main thread
// (to answer at once) and on the mixing side (to play).
struct AudioVoicePlayState {
    EAudioVoiceState state = EAudioVoiceState::Stopped;
    bool paused = false;
    double position = 0.0;        // frames into the clip, at the clip's rate
    std::int64_t delayFrames = 0; // output frames still to wait while Waiting

    // Applies one command; `clip` may be null, `outputRate` is the device rate.
    void Apply(const AudioVoiceCommand& command, const AudioClip* clip, int outputRate);
    bool IsPlaying() const { return state == EAudioVoiceState::Playing && !paused; }
};

// The mixing-side half of one AudioSource: the settings and commands the source
// hands over (guarded by the AudioSystem's control mutex), the state the mixer
// publishes back (same mutex), and the render state only the mixing thread
// touches. Shared by the source and the system (either may go first); it never
// calls back into either.
class AudioVoice {
public:
    // Guarded by the control mutex.
    AudioVoiceSettings settings;
    bool settingsDirty = true;
    std::vector<AudioVoiceCommand> commands;
    std::uint64_t sequence = 0; // commands issued so far
    AudioVoicePlayState published;
    std::uint64_t publishedSequence = 0; // commands the published state includes

    // Mixing thread only.
    void TakeOver(int outputRate); // settings and commands → render side; under the mutex
    void Publish();                // render state → published; call under the mutex

    struct MixContext {
        int outputRate = 48000;
        Vector3 listener;
        const float* groupGainStart = nullptr; // effective linear gain per group
        const float* groupGainEnd = nullptr;
        int groupCount = 0;
        std::vector<float>* scratch = nullptr; // stereo work buffer
    };
    // Adds this voice's next `frames` stereo frames into `out`.
    void Mix(float* out, int frames, const MixContext& context);

private:
    void TargetGains(const MixContext& context, const float* groupGain, float& left, float& right) const;
    // The Playing part of Mix for a streamed clip, into `scratch` from frame
    // `offset`; false when its first frames are not read yet (the block stays
    // silent and the clip starts, or goes on, once they are).
    bool RenderStream(float* scratch, int offset, int frames, const MixContext& context);
    // A natural end: the filters' tail runs on.
    void EndNaturally(const MixContext& context);

    AudioVoiceSettings m_Render;
    AudioVoicePlayState m_State;
    std::uint64_t m_RenderSequence = 0;
    std::int64_t m_TailFrames = 0; // filter tail still to run after a natural end
    float m_LastGain[2] = {0.0f, 0.0f};
    bool m_GainValid = false;
    // Streamed clips: the reader restarts at the play position after any
    // command; m_StreamBase counts the frames of the passes looped so far.
    bool m_StreamRestart = true;
    std::int64_t m_StreamBase = 0;
    std::vector<float> m_StreamFrames;
};

} // namespace engine
