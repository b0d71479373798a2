#pragma once

namespace sim {

class Town;

// The player's order path shared by the input layer, the headless simulator's
// scripts and bots, and tests: the checks a drag from one town to another must
// pass, then Town::SetTarget. Holds no state.
class PlayerCommands {
public:
    // Orders `from` to send towards `to`: only from a player (Nyan) town, along
    // a road it has (`to` attached), never to itself. False, with nothing
    // changed, when a check fails.
    static bool IssueOrder(Town& from, Town& to);
    static bool CanOrder(const Town& from, const Town& to);
};

} // namespace sim
