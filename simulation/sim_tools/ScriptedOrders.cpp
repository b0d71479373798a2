/*
 * Gives the player's orders by town id and answers with a text, empty for success. Both commands
 * first pass CheckRunningAndOwned, which also finds the sending town, and then hand over to
 * PlayerCommands. The first check that fails supplies the reason reported.
 */
#include "simulation/sim_tools/ScriptedOrders.h"

#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Town.h"

namespace sim {

Town* ScriptedOrders::FindEntity(const Map& map, std::int32_t id)
{
    for (Town* town : map.GetAllTownLikeEntities()) {
        if (town->Id() == id) {
            return town;
        }
    }
    return nullptr;
}

namespace {

// Callers may use `from` only when the returned text is empty: it stays untouched when the game is
// not running, is null for an unknown id, and is set even for a town of another owner.
std::string CheckRunningAndOwned(const Map& map, std::int32_t fromId, Town*& from)
{
    if (Game::Paused() || Game::State() != EGameState::GameProgress) {
        return "the battle is not running";
    }
    from = ScriptedOrders::FindEntity(map, fromId);
    if (!from) {
        return "there is no town " + std::to_string(fromId);
    }
    if (from->Owner() != ERace::Nyan) {
        return "town " + std::to_string(fromId) + " is not the player's (owner " + RaceName(from->Owner()) + ")";
    }
    return {};
}

} // namespace

std::string ScriptedOrders::SendTo(Map& map, std::int32_t fromId, std::int32_t toId)
{
    Town* from = nullptr;
    if (std::string fault = CheckRunningAndOwned(map, fromId, from); !fault.empty()) {
        return fault;
    }
    Town* to = FindEntity(map, toId);
    if (!to) {
        return "there is no town " + std::to_string(toId);
    }
    // Sending a town to itself is refused with the same text as a missing road.
    if (to == from || !from->IsTownAttached(*to)) {
        return "town " + std::to_string(toId) + " is not linked to town " + std::to_string(fromId);
    }
    // The order path the input's drag and release uses.
    if (!PlayerCommands::IssueOrder(*from, *to)) {
        return "the order from town " + std::to_string(fromId) + " to town " + std::to_string(toId) + " was refused";
    }
    return {};
}

std::string ScriptedOrders::CancelTarget(Map& map, std::int32_t fromId)
{
    Town* from = nullptr;
    if (std::string fault = CheckRunningAndOwned(map, fromId, from); !fault.empty()) {
        return fault;
    }
    // Nothing to cancel counts as success, and the town's selection state is left as it was.
    if (!from->Target()) {
        return {};
    }
    PlayerCommands::CancelTarget(*from);
    // The release: nothing stays selected or armed.
    from->SetTownInternalState(ETownInternalState::None);
    from->StopHighlightAttachedTowns();
    return {};
}

} // namespace sim
