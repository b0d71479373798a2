#pragma once

namespace sim {

class Town;

// The player's order path shared by the input layer, the headless simulator's
// scripted orders and bot, and tests: the checks an order must pass, then the
// town's own operation. Holds no state.
class PlayerCommands {
public:
    // Orders `from` to send towards `to` (Town::SetTarget): only from a player
    // (Nyan) town, along a road it has (`to` attached), never to itself. False,
    // with nothing changed, when a check fails.
    static bool IssueOrder(Town& from, Town& to);
    static bool CanOrder(const Town& from, const Town& to);

    // Drops the standing target of a player town, as pressing the armed town
    // again does: the town's rule that highlighting an armed (Editing) town
    // with a target clears the target, which leaves the town Selected. False,
    // with nothing changed, for a town of another faction or one without a
    // target.
    static bool CancelTarget(Town& town);
    static bool CanCancelTarget(const Town& town);
};

} // namespace sim
