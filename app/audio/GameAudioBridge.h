#pragma once

#include "simulation/GameAudio.h"

namespace fw {
class IAudioManager;
}

namespace app {

// Lets the battle model's sounds play through the audio framework: implements
// sim::IGameAudio over the game audio adapter (fw::IAudioManager). Register it
// with sim::SetGameAudio once the audio scene object exists and reset it with
// sim::SetGameAudio(nullptr) before the adapter goes. Owned by the app; holds
// only a pointer to the adapter.
class GameAudioBridge : public sim::IGameAudio {
public:
    explicit GameAudioBridge(fw::IAudioManager& audio) : m_Audio(audio) {}
    sim::AudioClipHandle PlayAudio(int soundNumber) override;

private:
    fw::IAudioManager& m_Audio;
};

} // namespace app
