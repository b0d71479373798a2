/*
 * Builds a JSON snapshot of a battle from the map, its paths manager, the level clock and the
 * level statistics. Write gathers the town-like entities and the active units into two arrays,
 * then places them beside the result text it was given and the statistics.
 */
#include "simulation/sim_tools/BattleStateJson.h"

#include "simulation/Bridge.h"
#include "simulation/Dungeon.h"
#include "simulation/Map.h"
#include "simulation/NarrowPassage.h"
#include "simulation/PathsManager.h"
#include "simulation/Stats.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <string>

namespace sim {

namespace {

// Takes the Town base, so dungeons, bridges and passages share one layout and differ only in the
// kind the caller passes.
nlohmann::json TownJson(const Town& town, const char* kind)
{
    return {{"id", town.Id()},
            {"kind", kind},
            {"owner", RaceName(town.Owner())},
            {"soldiers", town.SoldierCount()},
            {"level", town.level},
            {"state", TownStateName(town.TownState())}};
}

// Starts from an explicit object so that an empty map is written as {} and not null. A race
// without an entry in the map gets no key.
nlohmann::json ByRace(const std::map<ERace, std::int32_t>& values)
{
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [race, value] : values) {
        out[RaceName(race)] = value;
    }
    return out;
}

} // namespace

nlohmann::json BattleStateJson::Write(const Map& map, std::string_view result)
{
    // An explicit array keeps an empty list as [] instead of null. Entries are grouped by kind, in
    // the order of the loops below.
    nlohmann::json towns = nlohmann::json::array();
    // The kind is the list an entity sits in: a dungeon's TownType stays Town.
    for (const auto& town : map.Towns()) {
        towns.push_back(TownJson(*town, "Town"));
    }
    for (const auto& dungeon : map.Dungeons()) {
        towns.push_back(TownJson(*dungeon, "Dungeon"));
    }
    for (const auto& bridge : map.Bridges()) {
        towns.push_back(TownJson(*bridge, "Bridge"));
    }
    for (const auto& passage : map.NarrowPassages()) {
        towns.push_back(TownJson(*passage, "NarrowPassage"));
    }

    nlohmann::json units = nlohmann::json::array();
    // A unit without a source or destination gets -1 for it, so both keys are present in every
    // entry.
    for (const Unit* unit : map.GetPathsManager().GetAllActiveUnits()) {
        units.push_back({{"id", unit->Id()},
                         {"owner", RaceName(unit->Owner())},
                         {"soldiers", unit->SoldierCount()},
                         {"source", unit->Source() ? unit->Source()->Id() : -1},
                         {"destination", unit->Destination() ? unit->Destination()->Id() : -1},
                         {"x", unit->Position().x},
                         {"y", unit->Position().y}});
    }

    const LevelStats stats = Stats::CurrentLevelStats();
    // The nested braces become objects because every inner pair starts with a string key; an
    // element without one would turn the whole level into an array.
    return {{"result", std::string(result)},
            {"levelTime", TimeEvents::LevelTime()},
            {"towns", std::move(towns)},
            {"units", std::move(units)},
            {"stats",
             {{"soldiersGenerated", ByRace(stats.soldiersGenerated)},
              {"soldiersKilled", ByRace(stats.soldiersKilled)},
              {"townsCaptured", ByRace(stats.townsCaptured)},
              {"levelFinishTime", stats.levelFinishTime},
              {"starsAchieved", stats.starsAchieved}}}};
}

} // namespace sim
