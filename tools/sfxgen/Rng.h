#pragma once

#include <cstdint>

namespace sfxgen {

// A small seedable pseudo-random source (splitmix64) for noise and
// humanisation. Every instrument owns or borrows one with a fixed seed so that
// the generated files are byte-identical between runs; it must never be seeded
// from the clock.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_State(seed) {}

    std::uint64_t NextU64();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(Unit() * 2.0 - 1.0); }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t m_State;
};

} // namespace sfxgen
