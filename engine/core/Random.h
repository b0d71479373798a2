#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The program's one seedable random source. With a fixed seed and frame time a
// battle runs the same every time.
class Random {
public:
    static void Seed(std::uint64_t seed) { Engine().seed(seed); }
    // A float in [min, max] (max inclusive, as for ranges of authored values).
    static float Range(float min, float max)
    {
        std::uniform_real_distribution<float> d(min, max);
        return std::min(d(Engine()), max);
    }
    // An int in [min, max) (max exclusive).
    static int Range(int min, int max)
    {
        if (max <= min) {
            return min;
        }
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& Engine()
    {
        static std::mt19937_64 engine(0x5EED);
        return engine;
    }
};

} // namespace engine
