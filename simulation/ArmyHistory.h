#pragma once

#include "simulation/Enums.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

class Map;

// The soldiers of every faction over the level being played, for the chart
// on the result screen: one sample at the level start, one each time the
// battle clock passes a whole second of level time (taken by Observe, which
// the app calls after every step of the battle), one at the level end, and
// the moment and new owner of every capture. A faction's soldiers are those
// in its towns and in its units on the roads. It only reads the model: it
// registers no time event and changes nothing, so a battle runs the same with
// or without it. Memory stays bounded: past MAX_SAMPLES the samples are
// thinned to every other one and the interval doubles; past MAX_CAPTURES
// captures are no longer marked. Class-wide; from Init on it listens to the
// game's level start and end and to the captures.
class ArmyHistory {
public:
    static constexpr std::size_t RACE_COUNT = 6;
    static constexpr std::size_t MAX_SAMPLES = 1024;
    static constexpr std::size_t MAX_CAPTURES = 512;

    struct Sample {
        float time = 0.0f; // level time, seconds
        std::array<std::int32_t, RACE_COUNT> soldiers{};
        std::int32_t Soldiers(ERace race) const;
    };
    struct Capture {
        float time = 0.0f;
        ERace newOwner = ERace::Neutral;
        std::int32_t townId = 0;
    };

    // Once per program, from Game after the statistics: subscribes and clears.
    static void Init();
    // After a step of the battle: takes a sample when the level time has
    // reached the next sample time. Nothing is taken between a level's end and
    // the next start.
    static void Observe(const Map& map, double levelTime);

    static const std::vector<Sample>& Samples();
    static const std::vector<Capture>& Captures();
    // The seconds between samples now (1 until the samples were thinned).
    static float Interval();
    // The soldiers of every faction on the map now.
    static Sample Count(const Map& map, double levelTime);

    static void ResetClassWide();

private:
    static void Start();
    static void Finish();
    static void Add(Sample sample);
};

} // namespace sim
