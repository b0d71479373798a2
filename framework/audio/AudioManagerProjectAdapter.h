#pragma once

#include "engine/di/IInjectable.h"
#include "framework/QelObject.h"
#include "framework/audio/IAudioManager.h"

namespace fw {

class GlobalAudioManager;
class IAssetManager;
class IAudioManagerHelper;

// The single game-facing audio service, on the audio scene object: it turns a
// sound number into a leaf ID through the sound-number map, builds a
// PlayConfig and hands it to the global audio manager found among its child
// objects. Reached by game code through Instance() (the adapter made last).
// Keeps no state of its own beyond its links; never plays anything itself.
class AudioManagerProjectAdapter : public QelObject, public IAudioManager, public engine::IInjectable {
public:
    ~AudioManagerProjectAdapter() override;

    // The adapter created last; nullptr (with an error) before there is one.
    static AudioManagerProjectAdapter* Instance();
    static void ResetClassWide();

    void Inject(engine::Container& container) override;
    void Construct(IAudioManagerHelper* helper) { _audioManagerHelper = helper; }
    // The manager, when set by hand instead of found among the children.
    void SetGlobalAudioManager(GlobalAudioManager* manager) { _gam = manager; }
    GlobalAudioManager* GetGlobalAudioManager() const { return _gam; }

    AudioClipHandlePtr PlayAudio(std::int32_t number) override;
    AudioClipHandlePtr PlayAudio(const HelperPlayConfig& config) override;
    AudioClipHandlePtr PlayAudio(const std::string& leafId) override;
    AudioClipHandlePtr PlayAudio(std::int32_t number, const AudioClipHandlePtr& oldHandle) override;
    void PlayAudioQueued(std::int32_t number) override;
    AudioClipHandlePtr GetAudio(std::int32_t number) override;
    AudioClipHandlePtr GetAudio(std::int32_t number, engine::GameObject* target) override;
    AudioClipHandlePtr PlayAudio(const PlayConfig& config) override;
    AudioClipHandlePtr StopAudio(const AudioClipHandlePtr& handle) override;
    AudioClipHandlePtr StopAudioFadeout(const AudioClipHandlePtr& handle, float fadeSeconds) override;
    void StopAllAudio() override;
    void SetMixerParameter(const std::string& name, float value) override;

protected:
    void Awake() override;

private:
    std::string IdOf(std::int32_t number) const;

    IAudioManagerHelper* _audioManagerHelper = nullptr;
    IAssetManager* _assetManager = nullptr;
    GlobalAudioManager* _gam = nullptr;
};

} // namespace fw
