#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "presentation/terrain/Road.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Mesh;
} // namespace engine

namespace sim {
class Map;
class SharedVector2;
class TerrainData;
class Town;
} // namespace sim

namespace pres {

// The ground of a battle: a regular grid mesh over the playing field (one
// world unit and a half beyond it on every side) with the tiling coordinates
// in its first texture channel and the level's two terrain weights per vertex
// in its third. It is drawn as the base tile with the two weighted tiles
// blended over it (vertex alpha = weight). At every map reload it rebuilds
// the mesh and lays the road views through the scene pool; it answers
// distance-to-road queries. It owns the "Terrain" object it makes and never
// changes the model.
class GroundMesh : public engine::Component {
public:
    static constexpr float ROAD_SIZE = 0.0f;

    // Authoring data.
    int resolutionMultiplier = 2;
    int repeatAfterPixels = 4;
    engine::GameObject* terrainParent = nullptr;
    // Base tile and the tiles of the first and second weight: the levels paint
    // river banks with the first and rivers with the second (tools/levels).
    std::string baseTexture = "terrain/grass";
    std::array<std::string, 2> weightTextures{"terrain/dirt", "terrain/water"};
    // The level editor's ground: it draws the editor's map (editorMap, set by
    // the editor), not the running game's, ignores the game's map reloads and
    // is rebuilt on every change of the map size while it is shown.
    bool editorGround = false;
    sim::Map* editorMap = nullptr;

    void SetSizeAndResolution();
    void Set(const std::vector<sim::Town*>& towns);
    void SetTerrain(const sim::TerrainData& terrainData);
    void ConstructMesh();

    float FindDistanceToClosestRoad(engine::Vector2 point) const;
    float FindDistanceToClosestRoadAndGetRoadPoint(engine::Vector2 point, engine::Vector2& closestPointOnRoad,
                                                   std::array<const sim::Town*, 2>& townsConnectedByRoad) const;
    static void FindDistanceToSegment(engine::Vector2 pt, engine::Vector2 p1, engine::Vector2 p2,
                                      engine::Vector2& closest);
    // One line per (town, linked town) pair, in the towns' order.
    static std::vector<Road> BuildRoadList(const std::vector<sim::Town*>& towns);

    engine::Vector2Int Size() const { return size; }
    engine::Vector2Int Resolution() const { return resolution; }
    const std::vector<Road>& Roads() const { return roads; }
    engine::GameObject* MeshObject() const { return meshObject; }
    // The base mesh (null before the first build).
    const engine::Mesh* GetMesh() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    sim::Map& ShownMap() const;

    engine::Vector2Int size;
    engine::Vector2Int resolution;
    engine::GameObject* meshObject = nullptr;
    std::vector<sim::Town*> allTowns;
    std::vector<Road> roads;
    engine::Subscription mapSizeSubscription;
    engine::Subscription reloadSubscription;
    engine::Subscription terrainSubscription;
};

} // namespace pres
