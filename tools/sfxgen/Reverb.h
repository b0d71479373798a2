#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace sfxgen {

// A small stereo room (four damped feedback combs and two all-passes per side,
// the right side's lines a little longer for width). Mono in, stereo out,
// wet signal only. The loop renderer runs it over two passes of a loop so the
// tail of the end is already in the start; one-shot clips run it once with
// room for the tail.
class Reverb {
public:
    Reverb(float roomSize, float damping);

    void Process(float in, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t index = 0;
    };
    static float Run(Comb& c, float in, float feedback, float damp);
    static float Run(AllPass& a, float in);

    std::array<Comb, 8> m_Combs;
    std::array<AllPass, 4> m_AllPasses;
    float m_Feedback;
    float m_Damp;
};

} // namespace sfxgen
