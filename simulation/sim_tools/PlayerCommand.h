#pragma once

#include <cstdint>
#include <string>

namespace sim {

class Map;
class Town;

// The player's command path for players without a pointer (orders files, the
// built-in bot): the same checks and the same calls as a press on an own town,
// a drag to a linked town and a release (PlayerCommands::IssueOrder), with the
// reason of a refusal spelled out for reports. Stateless; it changes the model
// only through that order path and the highlight calls the input makes.
class PlayerCommand {
public:
    // Sends from `fromId` to `toId`: the game must be running, FROM must be a
    // town-like entity of the player and TO an entity linked to it by a road.
    // Returns an empty text when the order was given, else why it was refused
    // (nothing changed then).
    static std::string SendTo(Map& map, std::int32_t fromId, std::int32_t toId);
    // Cancels the standing target of the player's town `fromId`, as pressing an
    // armed town again does. Returns why it was refused, or an empty text.
    static std::string CancelTarget(Map& map, std::int32_t fromId);

    // The town-like entity with this id (any of the four lists), or null.
    static Town* FindEntity(const Map& map, std::int32_t id);
};

} // namespace sim
