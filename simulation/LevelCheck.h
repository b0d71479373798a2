#pragma once

#include <string_view>

namespace sim {

// Checks, before anything of the running game changes, that a level file can
// be loaded and built: it must parse, ids must be unique over all towns and
// sites, every town's owner must have a
// configuration for its level (a neutral town's is chosen by its garrison),
// every dungeon kind, bridge and narrow passage must have one, and every
// narrow passage and bridge must name the two towns of its road (a town that
// lists a bridge must be listed by it). A level that fails any
// of these would otherwise fail half-way through building, after the old level
// was already taken down. Numbers must lie in the ranges below (a garrison near
// the 32-bit limit would overflow as soon as the town grows), an owner must be
// one of the factions, and every town must be capturable by every faction of
// the level: the capturer needs a record for the level the town has after the
// capture (a neutral town goes up one). Throws engine::DataError naming the
// level and the fault; touches no class-wide state.
void CheckLevelCanBeBuilt(std::string_view json, std::string_view sourceName);

// The accepted ranges, inclusive.
inline constexpr int MAX_BASE_POPULATION = 9999;
inline constexpr int MAX_TOWN_LEVEL = 99;
inline constexpr float MAX_COORDINATE = 10000.0f;

} // namespace sim
