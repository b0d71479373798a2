#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/sim_tools/BotProfile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// The settings of one headless battle run, as given on battle-sim's command
// line. A plain value; Parse is the only code that reads argv.
struct BattleRunOptions {
    std::filesystem::path level;
    std::optional<std::filesystem::path> resources;
    float frameTime = 1.0f / 60.0f;
    // Stop after this much level time (seconds) or this many frames; without
    // either the run stops after DEFAULT_SECONDS of level time.
    std::optional<float> seconds;
    std::optional<std::int64_t> frames;
    std::optional<std::filesystem::path> orders;
    bool bot = false;
    // How well the bot plays (--bot=novice|intermediate|full; plain --bot is full).
    EBotSkill botSkill = EBotSkill::Full;
    std::uint64_t seed = 0;
    std::optional<float> speed;
    std::optional<engine::Vector2> mapSize;
    // Plays this replay file back instead of a level: the level, seed, frame
    // times and orders are the file's.
    std::optional<std::filesystem::path> replay;

    static constexpr float DEFAULT_SECONDS = 600.0f;
    // The accepted ranges: below a tenth of a millisecond a frame no longer
    // moves anything, and a day of level time or 10^8 frames is more than
    // any battle needs.
    static constexpr float MIN_FRAME_TIME = 0.0001f;
    static constexpr float MAX_SECONDS = 86400.0f;
    static constexpr std::int64_t MAX_FRAMES = 100000000;

    // Reads "LEVEL [--resources DIR] [--frame-time S] [--seconds T | --frames N]
    // [--orders FILE] [--bot[=SKILL]] [--seed N] [--speed X] [--map-size X,Y]" or
    // "--replay FILE [--resources DIR]".
    // A missing or unknown flag, a missing value or a value out of range fails
    // with engine::ArgumentOutOfRangeError naming the flag.
    static BattleRunOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

} // namespace sim
