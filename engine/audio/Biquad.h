#pragma once

#include <array>

namespace engine {

// One second-order IIR section (the RBJ cookbook low- and high-pass shapes) with
// its own history for up to MAX_CHANNELS channels. A value type owned by the
// filter that runs it; it is not thread-safe.
class Biquad {
public:
    static constexpr int MAX_CHANNELS = 8;
    enum class EShape { LowPass = 0, HighPass = 1 };

    // Recomputes the coefficients; cutoff is clamped below the Nyquist rate, q to
    // 0.1..100.
    void Configure(EShape shape, float cutoffHz, float q, int sampleRate);
    // Filters interleaved frames in place (channels above MAX_CHANNELS pass
    // through).
    void Process(float* interleaved, int frames, int channels);
    void Clear();

private:
    double m_B0 = 1.0, m_B1 = 0.0, m_B2 = 0.0, m_A1 = 0.0, m_A2 = 0.0;
    struct History {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };
    std::array<History, MAX_CHANNELS> m_History{};
};

} // namespace engine
