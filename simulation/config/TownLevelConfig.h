#pragma once

#include "simulation/config/AssetField.h"

#include <cstdint>
#include <string>

namespace sim {

// The tuning of one town level: how fast it grows, how long it resists capture,
// its pictures and its size. A plain record held by the configuration assets
// (by value) and pointed to by towns; it never changes after loading.
struct TownLevelConfig {
    std::int32_t level = 0;
    // Growth ticks per growth interval; at least 1 (the interval is divided by it).
    std::int32_t popPerTick = 1;
    // Seconds of game time a town with no defenders resists before it changes hands.
    std::int32_t timeToCapture = 0;
    std::string baseSprite;
    std::string damagedSprite;
    std::string buildSprite;
    // Town radius scale; units start this far out from the centre.
    float size = 1.0f;

    // Reads the fields of this record from an object (also the first part of
    // every record derived from it).
    static TownLevelConfig Read(const AssetField& object);
    void ReadInto(const AssetField& object);
};

} // namespace sim
