#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/MathTypes.h"

#include <optional>
#include <string>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace fw {

// One play request for the global audio manager. Only SoundID is required;
// an unset field means the default the manager documents (mostly the leaf's
// own setting). A plain value; the objects it points at must live until the
// request has been handled (TrackTransform for as long as it is tracked, which
// the player checks).
struct PlayConfig {
    std::string SoundID;
    std::optional<float> Volume;
    std::optional<float> Delay;
    std::optional<bool> In3D;
    std::optional<engine::Vector3> Position;
    std::optional<float> MinDistance;
    std::optional<float> MaxDistance;
    std::optional<engine::EAudioRolloffMode> VolumeRolloffMode;
    std::optional<float> PitchRandomisation;
    std::optional<bool> Loop;
    std::optional<bool> StartPaused;
    engine::GameObject* TrackTransform = nullptr;
    engine::AudioSource* ReferenceAudioSource = nullptr;
};

} // namespace fw
