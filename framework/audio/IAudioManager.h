#pragma once

#include "framework/audio/AudioClipHandle.h"
#include "framework/audio/HelperPlayConfig.h"
#include "framework/audio/PlayConfig.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace fw {

// The game-facing audio service: sounds by number, by leaf ID or by full
// request, and their stopping. Answers a handle or nullptr; never throws.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual AudioClipHandlePtr PlayAudio(std::int32_t number) = 0;
    virtual AudioClipHandlePtr PlayAudio(const HelperPlayConfig& config) = 0;
    virtual AudioClipHandlePtr PlayAudio(const std::string& leafId) = 0;
    virtual AudioClipHandlePtr PlayAudio(std::int32_t number, const AudioClipHandlePtr& oldHandle) = 0;
    virtual void PlayAudioQueued(std::int32_t number) = 0;
    virtual AudioClipHandlePtr GetAudio(std::int32_t number) = 0;
    virtual AudioClipHandlePtr GetAudio(std::int32_t number, engine::GameObject* target) = 0;
    virtual AudioClipHandlePtr PlayAudio(const PlayConfig& config) = 0;
    virtual AudioClipHandlePtr StopAudio(const AudioClipHandlePtr& handle) = 0;
    virtual AudioClipHandlePtr StopAudioFadeout(const AudioClipHandlePtr& handle, float fadeSeconds) = 0;
    virtual void StopAllAudio() = 0;
    virtual void SetMixerParameter(const std::string& name, float value) = 0;
};

} // namespace fw
