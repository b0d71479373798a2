#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

namespace engine {

// A seedable random stream. The program has three, each drawn from by one
// side only: the battle's (tornado timing), the presentation's (figure
// variations) and the sound's (clip choice, pitch randomisation, audio data
// ids). Whether a sound played or a figure was shown therefore never moves the
// battle's stream, so a battle runs the same in the game and in battle-sim,
// and a replay of its orders reproduces it. The streams live for the whole
// program; Seed gives all three one seed, and RestartBattle winds the battle's
// back to that seed when a level is loaded, so each level's battle depends on
// the seed alone, not on what was played before it.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_Engine(seed) {}

    // A float in [min, max] (max inclusive, as for ranges of authored values).
    float Range(float min, float max)
    {
        std::uniform_real_distribution<float> d(min, max);
        return std::min(d(m_Engine), max);
    }
    // An int in [min, max) (max exclusive).
    int Range(int min, int max)
    {
        if (max <= min) {
            return min;
        }
        std::uniform_int_distribution<int> d(min, max - 1);
        return d(m_Engine);
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Engine() { return m_Engine; }

    static constexpr std::uint64_t DEFAULT_SEED = 0x5EED;

    static Random& Battle()
    {
        static Random stream(DEFAULT_SEED);
        return stream;
    }
    static Random& Presentation()
    {
        static Random stream(DEFAULT_SEED);
        return stream;
    }
    static Random& Sound()
    {
        static Random stream(DEFAULT_SEED);
        return stream;
    }

    // Seeds every stream and keeps the seed for the battles to come.
    static void Seed(std::uint64_t seed)
    {
        BattleSeedSlot() = seed;
        Battle().m_Engine.seed(seed);
        Presentation().m_Engine.seed(seed);
        Sound().m_Engine.seed(seed);
    }
    // The seed the battle's stream restarts from at each level (a replay
    // sets its own before loading its level).
    static std::uint64_t BattleSeed() { return BattleSeedSlot(); }
    static void SetBattleSeed(std::uint64_t seed) { BattleSeedSlot() = seed; }
    static void RestartBattle() { Battle().m_Engine.seed(BattleSeedSlot()); }

private:
    static std::uint64_t& BattleSeedSlot()
    {
        static std::uint64_t seed = DEFAULT_SEED;
        return seed;
    }

    std::mt19937_64 m_Engine;
};

} // namespace engine
