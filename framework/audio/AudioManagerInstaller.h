#pragma once

#include "engine/di/MonoInstaller.h"

namespace fw {

// The audio binding set-up on the audio scene object: binds IAudioManager to
// the adapter on its own object, the global audio manager found among its
// children (for the adapter only), IAssetManager to one AssetManager unless
// something provides it already, and declares the four audio signals (each
// allowed to have no subscriber). Holds nothing; never resolves.
class AudioManagerInstaller : public engine::MonoInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};

// The game's own set-up: the above, the sound-number map
// (ProjectSpecificAudioHelper) and the event bus itself.
class ProjectSpecificAudioManagerInstaller : public AudioManagerInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};

} // namespace fw
