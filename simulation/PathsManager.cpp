#include "simulation/PathsManager.h"

#include "simulation/Town.h"

#include <algorithm>

namespace sim {

void PathsManager::Init()
{
    // The class-wide subscriptions (units, bridges, tornadoes) are made on the
    // first call once the unit model exists; until then there is nothing to hear.
    firstInit = false;
    unitsOnPath.Clear();
}

void PathsManager::RegisterPath(const Town& a, const Town& b)
{
    const std::string key = GetKey(a, b);
    if (!unitsOnPath.Contains(key)) {
        unitsOnPath.Add(key, {});
    }
}

std::string PathsManager::GetKey(const Town& a, const Town& b)
{
    const auto [low, high] = std::minmax(a.id, b.id);
    return std::to_string(low) + "_" + std::to_string(high);
}

std::vector<std::string> PathsManager::PathKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(unitsOnPath.Count());
    unitsOnPath.ForEach([&](const std::string& key, const std::vector<Unit*>&) { keys.push_back(key); });
    return keys;
}

} // namespace sim
