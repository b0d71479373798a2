#pragma once

#include "AudioBuffer.h"

#include <cstddef>
#include <vector>

namespace sfxgen {

class Reverb;

// The stereo mix of one music loop of an exact number of frames. Notes are
// added at a start frame and everything that rings past the end of the loop
// is wrapped round into its start, so the rendered loop joins itself without
// a click. A reverb send is kept apart and run over two passes of the loop;
// only the second pass is used, which already carries the tail of the end.
// The composer owns the mixer for one loop; it never resizes the loop.
class LoopMixer {
public:
    explicit LoopMixer(std::size_t loopFrames);

    std::size_t LoopFrames() const { return m_Left.size(); }
    // pan: -1 left .. 1 right (equal power); send: level into the reverb.
    void Add(std::size_t start, const std::vector<float>& note, float gain, float pan, float send);
    AudioBuffer Render(Reverb& reverb, float wet) const;

private:
    std::vector<float> m_Left;
    std::vector<float> m_Right;
    std::vector<float> m_Send;
};

} // namespace sfxgen
