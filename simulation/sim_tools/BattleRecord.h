#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// A run of equal battle steps: `count` late steps of `frameTime` engine
// seconds at scheduler speed `speed`.
struct RecordedSteps {
    float frameTime = 0.0f;
    float speed = 0.0f;
    std::uint64_t count = 0;
};

// A command of the player's side, given before late step number `step` (0 is
// before the first step) at level time `levelTime`.
struct RecordedOrder {
    std::uint64_t step = 0;
    double levelTime = 0.0;
    bool byBot = false;
    bool cancel = false;
    std::int32_t fromId = 0;
    std::int32_t toId = 0;
};

// What makes one battle: the level (index, name and a digest of its text, so
// a changed level file is noticed), the seed of the battle's random stream,
// every late step that ran (frame time and speed; steps at speed 0 change
// nothing and are left out) and the player's side's commands in step order.
// A finished battle also keeps its result, level time and a digest of the
// final state (BattleStateJson), which a playback must reach bit for bit.
// Written and read by ReplayFile; a plain value.
struct BattleRecord {
    int level = -1;
    std::string levelName;
    std::string levelDigest;
    std::uint64_t seed = 0;
    // The bot played the player's side (from step `botFirstStep` on, seeded
    // with `botSeed`); its commands are among `orders`, marked byBot.
    bool bot = false;
    std::uint64_t botSeed = 0;
    std::uint64_t botFirstStep = 0;
    std::vector<RecordedSteps> steps;
    std::vector<RecordedOrder> orders;
    // "running" while the battle goes on, then "victory" or "defeat".
    std::string result = "running";
    double levelTime = 0.0;
    std::string finalDigest;

    std::uint64_t StepCount() const;
    // Appends one step, joining it to the last run when it is the same.
    void AddStep(float frameTime, float speed);
    bool Finished() const { return result != "running"; }

    // A 64-bit FNV-1a digest of `text` in 16 hexadecimal digits.
    static std::string Digest(std::string_view text);
};

} // namespace sim
