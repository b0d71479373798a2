/*
 * Keeps one level in owning lists of sites and scenery and answers every cross-site question by
 * walking the sites as one list of plain pointers. Load drives the whole sequence: parse into a
 * temporary map, Reset the old level, move the new contents in, Init to resolve ids into pointers
 * and register roads, then let each site initialise itself. Later steps rely on earlier ones,
 * since roads and passages need the attached pointers. Captures feed a recount of the player's
 * towns, which decides whether a win or loss event is raised.
 */
#include "simulation/Map.h"

#include "engine/core/Errors.h"
#include "simulation/Bridge.h"
#include "simulation/Dungeon.h"
#include "simulation/LevelFile.h"
#include "simulation/NarrowPassage.h"
#include "simulation/PathsManager.h"
#include "simulation/SceneryPiece.h"
#include "simulation/Spawner.h"
#include "simulation/TerrainData.h"
#include "simulation/Town.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace sim {

namespace {

// Moves the first entry of `list` with this id out of the list.
template <class T> std::unique_ptr<T> ExtractById(std::vector<std::unique_ptr<T>>& list, std::int32_t id)
{
    auto it = std::find_if(list.begin(), list.end(), [id](const std::unique_ptr<T>& e) { return e->id == id; });
    if (it == list.end()) {
        return nullptr;
    }
    // The entry is moved out before the erase, so erasing destroys only an empty pointer and the
    // entity lives on. Further entries with the same id stay in the list.
    std::unique_ptr<T> found = std::move(*it);
    list.erase(it);
    return found;
}

} // namespace

Map::Map() : terrainData(std::make_unique<TerrainData>()), pathsManager(std::make_unique<PathsManager>()) {}

Map::~Map()
{
    // Units and time events of the level go while the towns they point to
    // are still alive.
    ReleaseEntities();
}

void Map::ReleaseEntities()
{
    pathsManager->ReleaseLevel();
    Spawner::ReleaseLevel();
    for (Town* entity : GetAllTownLikeEntities()) {
        entity->RemoveEvents();
    }
}

void Map::OneTimeInit()
{
    // The callback keeps this map's address, which stays right because a Map can be neither copied
    // nor moved.
    captureSubscription = engine::Subscribe(Town::OnAnyTownCaptured(), [this] { OnTownCapture(); });
}

void Map::Load(std::string_view json, std::string_view sourceName)
{
    // Parsing comes first so that a broken file fails before the current level
    // is touched.
    std::unique_ptr<Map> fresh = LevelFile::Parse(json, sourceName);
    // Reset must run before the new lists are moved in: assigning over the old ones would free
    // towns that units and time events still point to.
    Reset();
    TakeLevelFrom(*fresh);
    Init();
    // Sites initialise themselves only after Init, so their attachedTowns are already resolved
    // here.
    const std::vector<Town*> entities = GetAllTownLikeEntities();
    for (Town* entity : entities) {
        entity->InitFromSave();
    }
    for (const auto& passage : narrowPassages) {
        passage->SetNarrowPassage();
    }
    onMapReload.Raise(GetAllTownLikeEntities());
    onSceneryReload.Raise(SceneryPieces());
}

void Map::TakeLevelFrom(Map& fresh)
{
    // The moves leave the temporary map without entities, so its destructor has no site's events
    // to remove. The player count is not taken over because Init counts afresh.
    towns = std::move(fresh.towns);
    dungeons = std::move(fresh.dungeons);
    bridges = std::move(fresh.bridges);
    narrowPassages = std::move(fresh.narrowPassages);
    scenery = std::move(fresh.scenery);
    // A swap rather than a move keeps the terrain pointer of both maps non-null, as GetTerrainData
    // dereferences it unchecked. The old terrain dies with the temporary map when Load returns, so
    // a reference taken before Load must not be used after it.
    std::swap(terrainData, fresh.terrainData);
    baseCameraPosition = fresh.baseCameraPosition;
}

void Map::Init()
{
    // The registry is emptied before the loop below fills it; the other way round the new roads
    // would be dropped again.
    pathsManager->Init();
    playerTownCount = 0;
    AttachTowns();
    for (Town* entity : GetAllTownLikeEntities()) {
        // Sites of every kind count here, while OnTownCapture looks at ordinary towns only: two
        // towns and one dungeon owned by Nyan give 3 here and 2 there.
        if (entity->owner == ERace::Nyan) {
            ++playerTownCount;
        }
        // A road listed at both of its ends is registered once, because the key puts the smaller
        // id first: sites 3 and 7 both ask for "3_7", and the second request returns early.
        for (Town* attached : entity->attachedTowns) {
            pathsManager->RegisterPath(*entity, *attached);
        }
    }
}

void Map::Reset()
{
    ReleaseEntities();
    // Every site is marked before the first one is freed, so whatever reacts to the change can
    // still follow pointers to the other sites.
    for (Town* entity : GetAllTownLikeEntities()) {
        entity->SetTownInternalState(ETownInternalState::Removed);
    }
    ClearScenery();
    // Every list goes, not only the towns: a dungeon or bridge left behind would
    // still point at the towns dropped here.
    towns.clear();
    dungeons.clear();
    bridges.clear();
    narrowPassages.clear();
}

void Map::AttachTowns()
{
    // Works with positions in the combined list instead of ids. With sites 5, 2, 9 and the id list
    // {9, 5, 5}, the distinct ids 5 and 9 give positions 0 and 2, so the result is site 5, then
    // site 9. Sites that share an id are all attached.
    const std::vector<Town*> all = GetAllTownLikeEntities();
    std::unordered_map<std::int32_t, std::vector<std::size_t>> indicesById;
    for (std::size_t i = 0; i < all.size(); ++i) {
        indicesById[all[i]->id].push_back(i);
    }
    std::vector<std::size_t> matches;
    for (Town* entity : all) {
        matches.clear();
        // Sorting a copy leaves the entity's own id list with its order and repeats.
        std::vector<std::int32_t> ids = entity->attachedTownsIds;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (std::int32_t id : ids) {
            auto it = indicesById.find(id);
            if (it != indicesById.end()) {
                matches.insert(matches.end(), it->second.begin(), it->second.end());
            }
        }
        // Distinct ids never share an entity, so sorting restores the list order
        // without duplicates.
        std::sort(matches.begin(), matches.end());
        std::vector<Town*> attached;
        attached.reserve(matches.size());
        for (std::size_t i : matches) {
            attached.push_back(all[i]);
        }
        // The list is replaced whole, so a repeated call does not pile up entries. Its order
        // matters: narrow passages and finished bridges take the first two entries as the ends of
        // their road.
        entity->attachedTowns = std::move(attached);
    }
}

std::vector<Town*> Map::GetAllTownLikeEntities() const
{
    // Built anew on each call, so a caller may loop over it while the owning lists change, but the
    // pointers keep nothing alive.
    std::vector<Town*> all;
    all.reserve(towns.size() + dungeons.size() + bridges.size() + narrowPassages.size());
    for (const auto& t : towns) {
        all.push_back(t.get());
    }
    for (const auto& d : dungeons) {
        all.push_back(d.get());
    }
    for (const auto& b : bridges) {
        all.push_back(b.get());
    }
    for (const auto& n : narrowPassages) {
        all.push_back(n.get());
    }
    return all;
}

Town* Map::GetTownById(std::int32_t id) const
{
    for (const auto& t : towns) {
        if (t->id == id) {
            return t.get();
        }
    }
    return nullptr;
}

Town& Map::AddTown(std::unique_ptr<Town> town)
{
    // The pointer must not be null, as it is dereferenced at once; the same holds for the other
    // Add methods. The reference survives later growth of the list, which moves only the owning
    // pointers. No roads are resolved or registered here; Init does that.
    return *towns.emplace_back(std::move(town));
}

Dungeon& Map::AddDungeon(std::unique_ptr<Dungeon> dungeon)
{
    return *dungeons.emplace_back(std::move(dungeon));
}

Bridge& Map::AddBridge(std::unique_ptr<Bridge> bridge)
{
    return *bridges.emplace_back(std::move(bridge));
}

NarrowPassage& Map::AddNarrowPassage(std::unique_ptr<NarrowPassage> passage)
{
    return *narrowPassages.emplace_back(std::move(passage));
}

SceneryPiece& Map::AddScenery(std::unique_ptr<SceneryPiece> piece)
{
    return *scenery.emplace_back(std::move(piece));
}

std::unique_ptr<Town> Map::DeleteTown(std::int32_t id)
{
    std::unique_ptr<Town> removed = ExtractById(towns, id);
    if (!removed) {
        removed = ExtractById(dungeons, id);
    }
    if (!removed) {
        removed = ExtractById(bridges, id);
    }
    if (!removed) {
        removed = ExtractById(narrowPassages, id);
    }
    if (removed) {
        // The removed entity has already left the lists, so its own attachedTowns stays as it was.
        ForgetPointersTo(removed.get());
    }
    return removed;
}

std::unique_ptr<Dungeon> Map::DeleteDungeon(const Dungeon* dungeon)
{
    // Matches by address, not id, so the right dungeon goes even when ids repeat; a pointer that
    // is not in the list gives null.
    auto it = std::find_if(dungeons.begin(), dungeons.end(),
                           [dungeon](const std::unique_ptr<Dungeon>& d) { return d.get() == dungeon; });
    if (it == dungeons.end()) {
        return nullptr;
    }
    std::unique_ptr<Dungeon> removed = std::move(*it);
    dungeons.erase(it);
    ForgetPointersTo(removed.get());
    return removed;
}

void Map::ForgetPointersTo(const Town* removed)
{
    for (Town* entity : GetAllTownLikeEntities()) {
        std::erase(entity->attachedTowns, removed);
    }
}

void Map::DeleteScenery(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= scenery.size()) {
        throw engine::IndexOutOfRangeError("DeleteScenery: index " + std::to_string(index) +
                                           " is outside the scenery list of " + std::to_string(scenery.size()) +
                                           " pieces");
    }
    SceneryPiece* piece = scenery[static_cast<std::size_t>(index)].get();
    piece->Destroy();
    // A listener may have changed the list meanwhile; remove this very piece.
    auto it = std::find_if(scenery.begin(), scenery.end(),
                           [piece](const std::unique_ptr<SceneryPiece>& p) { return p.get() == piece; });
    // If a listener erased entry 0 while piece 2 was being destroyed, the piece now sits at 1; if
    // the listener removed the piece itself, nothing is left to erase. The pointer is only
    // compared here, never followed.
    if (it != scenery.end()) {
        scenery.erase(it);
    }
}

void Map::ClearScenery()
{
    // The pieces stay alive until every listener has heard of them, even if a
    // listener edits the list.
    std::vector<std::unique_ptr<SceneryPiece>> old = std::move(scenery);
    // A piece that a listener adds during the loop lands in this new list and survives the
    // clearing.
    scenery.clear();
    for (const auto& piece : old) {
        piece->Destroy();
    }
}

void Map::PreSave()
{
    terrainData->PreSave();
    OnSave.Raise();
}

void Map::OnTownCapture()
{
    // Counts from scratch instead of adjusting the old number, so it does not matter who took what
    // from whom.
    std::int32_t count = 0;
    for (const auto& t : towns) {
        if (t->owner == ERace::Nyan) {
            ++count;
        }
    }
    SetPlayerTownCount(count);
}

void Map::SetPlayerTownCount(std::int32_t count)
{
    // Stored before the events, so a listener that asks for PlayerTownCount sees the new value.
    playerTownCount = count;
    // With four towns, 0 raises the first event, 4 the second and 2 neither. A map without
    // ordinary towns raises both for 0. Nothing compares with the previous count, so the same
    // count raises its event again.
    if (count == 0) {
        OnPlayerOwnsNoTowns.Raise();
    }
    if (count >= 0 && static_cast<std::size_t>(count) == towns.size()) {
        OnPlayerOwnsAllTowns.Raise();
    }
}

void Map::AiDestroyed()
{
    // Neither checks nor changes the count, which may be lower than the number of towns when this
    // is raised.
    OnPlayerOwnsAllTowns.Raise();
}

std::vector<SceneryPiece*> Map::SceneryPieces() const
{
    std::vector<SceneryPiece*> pieces;
    pieces.reserve(scenery.size());
    for (const auto& p : scenery) {
        pieces.push_back(p.get());
    }
    return pieces;
}

} // namespace sim
