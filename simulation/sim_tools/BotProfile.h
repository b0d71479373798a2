#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

// How well a bot plays, from a newcomer's pace to the full strategy.
enum class EBotSkill : std::int32_t { Novice = 0, Intermediate = 1, Full = 2 };

// What a bot of one skill may do: how often it decides, how many orders one
// decision may give, and which parts of the strategy it uses. A plain value
// that BattleBot reads; the graded bots exist to measure how hard a level is,
// so each step down removes something a real player learns late.
struct BotProfile {
    EBotSkill skill = EBotSkill::Full;
    // Level time between two decisions.
    float thinkInterval = 0.25f;
    // Soldiers more than the estimate that an attack must bring.
    std::int32_t margin = 2;
    // Orders (sends and cancels) one decision may give; 0 for no limit.
    std::int32_t maxOrders = 0;
    // Whether towns send their soldiers to an own neighbour that an incoming
    // stack would take.
    bool reinforceThreatened = true;
    // Whether the bot reads the tornadoes: from the moment one starts to form
    // (its two towns and its road are chosen then) until its sweep ends, the
    // bot empties those towns and sends nothing into them or along the road.
    bool avoidTornadoes = true;
    // Whether the soldiers gathered next to a siege that its owner keeps
    // feeding (each soldier walked in restarts the capture timer) go to
    // another front instead of waiting there.
    bool leaveFedSieges = true;

    static BotProfile For(EBotSkill skill);
    // "novice", "intermediate" or "full"; nothing for any other name.
    static std::optional<EBotSkill> Parse(std::string_view name);
    static const char* Name(EBotSkill skill);
};

} // namespace sim
