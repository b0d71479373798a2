#pragma once

#include <cstdint>
#include <string>

namespace sim {

class Map;
class Town;

// Issues the orders of players without a pointer (battle-sim's orders file,
// the built-in bot) by town id: finds the towns, checks what a press, drag
// and release on the battlefield would need, gives the order through the
// shared PlayerCommands and spells out the reason of a refusal for reports.
// Stateless; it changes the model only through PlayerCommands and the
// town's selection state that a press and release leave behind.
class ScriptedOrders {
public:
    // Sends from `fromId` to `toId`: the game must be running, FROM must be a
    // town-like entity of the player and TO an entity linked to it by a road.
    // Returns an empty text when the order was given, else why it was refused
    // (nothing changed then).
    static std::string SendTo(Map& map, std::int32_t fromId, std::int32_t toId);
    // Cancels the standing target of the player's town `fromId`
    // (PlayerCommands::CancelTarget), as tapping the town to arm it and
    // pressing it again does, and lets go of it. Returns why it was refused,
    // or an empty text (also when the town had no target).
    static std::string CancelTarget(Map& map, std::int32_t fromId);

    // The town-like entity with this id (any of the four lists), or null.
    static Town* FindEntity(const Map& map, std::int32_t id);
};

} // namespace sim
