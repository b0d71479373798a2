#include "simulation/PlayerCommands.h"

#include "simulation/Town.h"

namespace sim {

bool PlayerCommands::CanOrder(const Town& from, const Town& to)
{
    return from.Owner() == ERace::Nyan && &from != &to && from.IsTownAttached(to);
}

bool PlayerCommands::IssueOrder(Town& from, Town& to)
{
    if (!CanOrder(from, to)) {
        return false;
    }
    from.SetTarget(&to);
    return true;
}

bool PlayerCommands::CanCancelTarget(const Town& town)
{
    return town.Owner() == ERace::Nyan && town.Target() != nullptr;
}

bool PlayerCommands::CancelTarget(Town& town)
{
    if (!CanCancelTarget(town)) {
        return false;
    }
    // A press on an armed town arrives here already Editing; other callers arm
    // it first, so the highlight takes the cancelling branch.
    town.SetTownInternalState(ETownInternalState::Editing);
    town.HighlightTown();
    return true;
}

} // namespace sim
