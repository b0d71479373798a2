#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace sim {

class Bridge;
class Dungeon;
class NarrowPassage;
class PathsManager;
class SceneryPiece;
class TerrainData;
class Town;

// The model of one level: the towns and town-like sites, the roads between
// them (through the road registry), the scenery, the terrain grid and the
// camera's base position. One map lives for the whole program inside Game; every
// Load replaces its contents. The map owns every entity and scenery piece;
// events hand out plain pointers that stay valid until the next Reset (after
// the entities were marked Removed) or deletion. It never draws and never keeps
// a pointer to a view.
class Map {
public:
    Map();
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // Raised at the end of Load with every town-like entity, then with the scenery.
    engine::Event<const std::vector<Town*>&> onMapReload;
    engine::Event<const std::vector<SceneryPiece*>&> onSceneryReload;
    // The player owns every ordinary town (or no computer faction has one left).
    engine::Event<> OnPlayerOwnsAllTowns;
    // The player owns no ordinary town.
    engine::Event<> OnPlayerOwnsNoTowns;
    // Raised by PreSave; scenery views write their positions back.
    engine::Event<> OnSave;

    // Saved in the level file; (0, 0) when made.
    engine::Vector2 baseCameraPosition;

    // Subscribes OnTownCapture to Town::OnAnyTownCaptured; the subscription
    // ends with the map.
    void OneTimeInit();

    // Replaces the level with the one in `json`. The text is parsed in full
    // first: a text that is not a level fails with engine::DataError naming
    // `sourceName` and the fault, and leaves the current level untouched. Then
    // the old level is reset and the new one initialised; a narrow passage with
    // fewer than two attached towns fails afterwards with IndexOutOfRangeError,
    // the new level staying in place and no reload event raised.
    void Load(std::string_view json, std::string_view sourceName = {});
    // Empties the road registry, resolves the roads, registers them and counts
    // the player's entities (raising nothing).
    void Init();
    // Destroys every unit and beast of the level and removes the entities'
    // time events, marks every entity Removed, clears the scenery and drops
    // every entity.
    void Reset();
    // Builds every entity's attachedTowns from its id list, in the order of
    // GetAllTownLikeEntities; ids that match nothing are skipped.
    void AttachTowns();

    // Towns, then dungeons, then bridges, then narrow passages.
    std::vector<Town*> GetAllTownLikeEntities() const;
    // The first ordinary town with this id; dungeons, bridges and passages are
    // not searched.
    Town* GetTownById(std::int32_t id) const;

    Town& AddTown(std::unique_ptr<Town> town);
    Dungeon& AddDungeon(std::unique_ptr<Dungeon> dungeon);
    Bridge& AddBridge(std::unique_ptr<Bridge> bridge);
    NarrowPassage& AddNarrowPassage(std::unique_ptr<NarrowPassage> passage);
    SceneryPiece& AddScenery(std::unique_ptr<SceneryPiece> piece);

    // Removes the first entity with this id (towns, dungeons, bridges, narrow
    // passages, in that order) and hands it back, or null when none matches.
    // The id lists of other entities are not touched; their pointers to it are
    // dropped so that none dangles.
    std::unique_ptr<Town> DeleteTown(std::int32_t id);
    std::unique_ptr<Dungeon> DeleteDungeon(const Dungeon* dungeon);
    // Destroys the piece at `index` and removes it; an index outside the list
    // fails with IndexOutOfRangeError.
    void DeleteScenery(int index);
    // Destroys every piece in order, then empties the list.
    void ClearScenery();
    // Refreshes the terrain's saved form, then raises OnSave.
    void PreSave();

    // After every capture: counts the ordinary towns owned by Nyan.
    void OnTownCapture();
    std::int32_t PlayerTownCount() const { return playerTownCount; }
    // Stores the count; 0 raises OnPlayerOwnsNoTowns, then the number of
    // ordinary towns raises OnPlayerOwnsAllTowns.
    void SetPlayerTownCount(std::int32_t count);
    // Every computer faction is gone: raises OnPlayerOwnsAllTowns.
    void AiDestroyed();

    const std::vector<std::unique_ptr<Town>>& Towns() const { return towns; }
    const std::vector<std::unique_ptr<Dungeon>>& Dungeons() const { return dungeons; }
    const std::vector<std::unique_ptr<Bridge>>& Bridges() const { return bridges; }
    const std::vector<std::unique_ptr<NarrowPassage>>& NarrowPassages() const { return narrowPassages; }
    const std::vector<std::unique_ptr<SceneryPiece>>& Scenery() const { return scenery; }
    std::vector<SceneryPiece*> SceneryPieces() const;
    TerrainData& GetTerrainData() { return *terrainData; }
    const TerrainData& GetTerrainData() const { return *terrainData; }
    PathsManager& GetPathsManager() { return *pathsManager; }
    const PathsManager& GetPathsManager() const { return *pathsManager; }

private:
    // Takes the level contents of `fresh`; the road registry stays this map's.
    void TakeLevelFrom(Map& fresh);
    void ForgetPointersTo(const Town* removed);
    void ReleaseEntities();

    std::vector<std::unique_ptr<Town>> towns;
    std::vector<std::unique_ptr<Dungeon>> dungeons;
    std::vector<std::unique_ptr<Bridge>> bridges;
    std::vector<std::unique_ptr<NarrowPassage>> narrowPassages;
    std::vector<std::unique_ptr<SceneryPiece>> scenery;
    std::unique_ptr<TerrainData> terrainData;
    std::unique_ptr<PathsManager> pathsManager;
    std::int32_t playerTownCount = 0;
    engine::Subscription captureSubscription;
};

} // namespace sim
