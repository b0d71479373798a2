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

} // namespace sim
