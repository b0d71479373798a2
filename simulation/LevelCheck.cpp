#include "simulation/LevelCheck.h"

#include "engine/core/Errors.h"
#include "simulation/Bridge.h"
#include "simulation/Configs.h"
#include "simulation/Dungeon.h"
#include "simulation/Enums.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"
#include "simulation/NarrowPassage.h"
#include "simulation/Town.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <set>
#include <string>

namespace sim {

namespace {

[[noreturn]] void Fail(std::string_view sourceName, const std::string& fault)
{
    throw engine::DataError((sourceName.empty() ? std::string("level") : std::string(sourceName)) + ": " + fault);
}

std::string Describe(const Town& town)
{
    return "town " + std::to_string(town.id) + " (" + RaceName(town.owner) + ", level " + std::to_string(town.level) +
           ")";
}

void CheckNumbers(std::string_view sourceName, const Town& entity)
{
    const std::string what = "town or site " + std::to_string(entity.id);
    const auto owner = static_cast<std::int32_t>(entity.owner);
    if (owner < static_cast<std::int32_t>(ERace::Neutral) || owner > static_cast<std::int32_t>(ERace::Beast)) {
        Fail(sourceName, what + " has the owner " + std::to_string(owner) + ", which is no faction (0 to 5)");
    }
    if (entity.basePopulation < 0 || entity.basePopulation > MAX_BASE_POPULATION) {
        Fail(sourceName, what + " has the garrison " + std::to_string(entity.basePopulation) + " (0 to " +
                             std::to_string(MAX_BASE_POPULATION) + " allowed)");
    }
    if (entity.level < 0 || entity.level > MAX_TOWN_LEVEL) {
        Fail(sourceName, what + " has the level " + std::to_string(entity.level) + " (0 to " +
                             std::to_string(MAX_TOWN_LEVEL) + " allowed)");
    }
    for (const float c : {entity.position.x, entity.position.y}) {
        if (!std::isfinite(c) || std::fabs(c) > MAX_COORDINATE) {
            Fail(sourceName, what + " lies outside the map (coordinates within " +
                                 std::to_string(static_cast<int>(MAX_COORDINATE)) + " of the centre allowed)");
        }
    }
}

} // namespace

void CheckLevelCanBeBuilt(std::string_view json, std::string_view sourceName)
{
    const std::unique_ptr<Map> level = LevelFile::Parse(json, sourceName);
    // Ids name roads, events and units; two entities with one id would build
    // half a level and then fail on the second one's events.
    std::set<std::int32_t> ids;
    std::set<ERace> factions;
    for (const Town* entity : level->GetAllTownLikeEntities()) {
        if (!ids.insert(entity->id).second) {
            Fail(sourceName, "the id " + std::to_string(entity->id) + " is used by more than one town or site");
        }
        CheckNumbers(sourceName, *entity);
    }
    // The factions that send soldiers: the owners of ordinary towns.
    for (const auto& town : level->Towns()) {
        if (town->owner != ERace::Neutral) {
            factions.insert(town->owner);
        }
    }
    for (const auto& town : level->Towns()) {
        try {
            bool canLevelUp = false;
            const int key = town->owner == ERace::Neutral ? town->basePopulation : town->level;
            Configs::GetTownConfig(key, town->owner, canLevelUp);
        } catch (const engine::KeyNotFoundError&) {
            Fail(sourceName, Describe(*town) + " has no town configuration for its owner and level");
        } catch (const engine::IndexOutOfRangeError&) {
            Fail(sourceName, Describe(*town) + " has no town configuration for its owner and level");
        }
        // A captured town keeps its level under its new owner; a neutral one
        // then goes up one level.
        const int levelAfterCapture = town->owner == ERace::Neutral ? town->level + 1 : town->level;
        for (const ERace faction : factions) {
            try {
                Configs::GetTownConfig(levelAfterCapture, faction);
            } catch (const engine::KeyNotFoundError&) {
                Fail(sourceName, Describe(*town) + " could not be captured by " + RaceName(faction) + ": " +
                                     RaceName(faction) + " has no town configuration for level " +
                                     std::to_string(levelAfterCapture));
            }
        }
    }
    for (const auto& dungeon : level->Dungeons()) {
        try {
            Configs::GetDungeonConfig(dungeon->type);
        } catch (const engine::KeyNotFoundError&) {
            Fail(sourceName, "dungeon " + std::to_string(dungeon->id) + " is of a kind (" +
                                 std::to_string(static_cast<int>(dungeon->type)) + ") without a dungeon configuration");
        }
    }
    // Bridges and passages share one configuration each; the lookups fail only
    // with a broken configuration, which Configs reports by itself.
    if (!level->Bridges().empty()) {
        Configs::GetSpecialTownConfig(ETownType::Bridge);
    }
    // A bridge joins the towns its own list names (building it takes their two
    // roads down and lays one between them); with fewer than two it fails once
    // a battle walks over it. A town that lists a bridge the bridge does not
    // list would keep a road to the built bridge that nothing takes down.
    for (const auto& bridge : level->Bridges()) {
        std::set<std::int32_t> joined;
        for (const std::int32_t id : bridge->attachedTownsIds) {
            if (ids.count(id) > 0 && id != bridge->id) {
                joined.insert(id);
            }
        }
        if (joined.size() < 2) {
            Fail(sourceName, "bridge " + std::to_string(bridge->id) +
                                 " must be joined to the two towns of its road (it is joined to " +
                                 std::to_string(joined.size()) + ")");
        }
        for (const Town* entity : level->GetAllTownLikeEntities()) {
            if (entity->id != bridge->id && joined.count(entity->id) == 0 &&
                std::find(entity->attachedTownsIds.begin(), entity->attachedTownsIds.end(), bridge->id) !=
                    entity->attachedTownsIds.end()) {
                Fail(sourceName, "town or site " + std::to_string(entity->id) + " lists bridge " +
                                     std::to_string(bridge->id) + ", which does not list it back");
            }
        }
    }
    for (const auto& passage : level->NarrowPassages()) {
        Configs::GetSpecialTownConfig(ETownType::NarrowPassage);
        // Loading joins an entity to every entity whose id it lists, once each;
        // ids that match nothing are skipped.
        std::set<std::int32_t> joined;
        for (const std::int32_t id : passage->attachedTownsIds) {
            if (ids.count(id) > 0) {
                joined.insert(id);
            }
        }
        if (joined.size() < 2) {
            Fail(sourceName, "narrow passage " + std::to_string(passage->id) +
                                 " must be joined to the two towns of its road (it is joined to " +
                                 std::to_string(joined.size()) + ")");
        }
    }
}

} // namespace sim
