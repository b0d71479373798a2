#pragma once

#include "engine/core/OrderedMap.h"

#include <cstddef>
#include <string>
#include <vector>

namespace sim {

class Town;
class Unit;

// The road registry of a level: one entry per road, keyed by the two towns'
// ids (smaller first), holding the units walking on it. One registry lives with
// the map for the whole program; Init empties it at every level load and the
// map registers the new level's roads. It holds plain pointers and never owns
// a town or a unit.
class PathsManager {
public:
    PathsManager() = default;
    PathsManager(const PathsManager&) = delete;
    PathsManager& operator=(const PathsManager&) = delete;

    // Empties the registry for a new level.
    void Init();
    // Adds an empty entry for the road (a, b) unless one exists: a road listed
    // by both of its towns is registered once.
    void RegisterPath(const Town& a, const Town& b);
    // The smaller id in decimal, "_", the larger: the same for (a, b) and (b, a).
    static std::string GetKey(const Town& a, const Town& b);

    bool HasPath(const std::string& key) const { return unitsOnPath.Contains(key); }
    std::size_t PathCount() const { return unitsOnPath.Count(); }
    // Every road key, in registry order.
    std::vector<std::string> PathKeys() const;

private:
    engine::OrderedMap<std::string, std::vector<Unit*>> unitsOnPath;
    bool firstInit = true;
};

} // namespace sim
