#pragma once

#include <string_view>

namespace sim {

// Checks, before anything of the running game changes, that a level file can
// be loaded and built: it must parse, ids must be unique over all towns and
// sites, every town's owner must have a
// configuration for its level (a neutral town's is chosen by its garrison),
// every dungeon kind, bridge and narrow passage must have one, and every
// narrow passage must name the two towns of its road. A level that fails any
// of these would otherwise fail half-way through building, after the old level
// was already taken down. Throws engine::DataError naming the level and the
// fault; touches no class-wide state.
void CheckLevelCanBeBuilt(std::string_view json, std::string_view sourceName);

} // namespace sim
