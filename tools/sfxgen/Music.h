#pragma once

#include "AudioBuffer.h"

#include <cstddef>

namespace sfxgen {

// Tempo and metre of a loop. The tempo must give a whole number of frames per
// sixteenth note so that every bar, and the loop, is an exact frame count.
struct Tempo {
    double bpm;
    int beatsPerBar;

    // Throws std::logic_error when a sixteenth is not a whole number of frames.
    std::size_t FramesPerSixteenth() const;
    std::size_t FramesPerBeat() const { return FramesPerSixteenth() * 4; }
    std::size_t FramesPerBar() const { return FramesPerBeat() * static_cast<std::size_t>(beatsPerBar); }
    double SecondsPerBeat() const { return 60.0 / bpm; }
};

// The three music loops, stereo, each an exact number of whole bars whose end
// joins its start (see LoopMixer). Peak-normalised to `peakDb`.
AudioBuffer RenderTitleMusic(float peakDb);
AudioBuffer RenderBattleMusic(float peakDb);
AudioBuffer RenderPauseMusic(float peakDb);

} // namespace sfxgen
