#pragma once

#include "AudioBuffer.h"

namespace sfxgen {

// The one-shot effects and faction voices, mono, each trimmed, faded at both
// ends and peak-normalised to `peakDb`. `variant` picks one of the audible
// variations of a sound (0-based); every variant has its own fixed seed.

AudioBuffer WinFight(int variant, float peakDb);
AudioBuffer LoseFight(int variant, float peakDb);
AudioBuffer TownCaptured(float peakDb);
AudioBuffer TownLost(float peakDb);
AudioBuffer Victory(float peakDb);
AudioBuffer Defeat(float peakDb);
AudioBuffer ButtonClick(int variant, float peakDb);
AudioBuffer TownSelected(int variant, float peakDb);
AudioBuffer TownDeselected(int variant, float peakDb);
AudioBuffer SelectedEnemyTown(int variant, float peakDb);
AudioBuffer UnitSent(float peakDb);
AudioBuffer StarGained(float peakDb);
AudioBuffer VoiceCats(float peakDb);
AudioBuffer VoiceZombies(float peakDb);
AudioBuffer VoiceToasters(float peakDb);
AudioBuffer VoiceFrogs(float peakDb);

} // namespace sfxgen
