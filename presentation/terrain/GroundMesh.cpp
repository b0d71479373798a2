/*
 * Builds the ground as a grid of vertices carrying tiling, road and terrain weights, with one
 * blend layer above it for each weight texture. A map reload reaches ConstructMesh through Set,
 * which rebuilds the roads, the object and its meshes. A terrain change goes to SetTerrain, which
 * only rewrites weights in the meshes already there. The road list made during a build also
 * answers the distance queries, both for the grid and for outside callers.
 */
#include "presentation/terrain/GroundMesh.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/pool/Pool.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TerrainData.h"
#include "simulation/Town.h"

#include <cmath>

namespace pres {

namespace {

float Distance(engine::Vector2 a, engine::Vector2 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Makes an object with an empty mesh and its texture set; the caller fills the mesh later. The
// scene creates the object and destroys it.
engine::GameObject* MakeMeshObject(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                   const std::string& layer, int order, const std::string& picture)
{
    engine::GameObject* object = scene.CreateGameObject(name, parent);
    object->AddComponent<engine::MeshFilter>();
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    // The ground changes only with the terrain and the camera: the world pass
    // keeps its picture.
    renderer->SetBackdrop(true);
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(order);
    const engine::Sprite sprite = ArtCatalogue::Instance().Get(picture);
    renderer->SetTextureOverride(sprite.texture);
    return object;
}

} // namespace

void GroundMesh::Awake()
{
    sim::SharedVector2& mapSize = sim::Configs::MapSize();
    // In the battle a new map size only updates the grid's dimensions, and the mesh waits for the
    // next reload. The editor's ground rebuilds at once, provided it has a map and is active.
    mapSizeSubscription = engine::Subscription(mapSize.OnValueChange, mapSize.OnValueChange.Subscribe([this] {
        SetSizeAndResolution();
        if (editorGround && editorMap != nullptr && GetGameObject().ActiveInHierarchy()) {
            ConstructMesh();
        }
    }));
    SetSizeAndResolution();
    if (editorGround) {
        auto& terrainChange = sim::TerrainData::onTerrainDataChange();
        terrainSubscription = engine::Subscription(
            terrainChange, terrainChange.Subscribe([this](sim::TerrainData& data) { SetTerrain(data); }));
        // The editor's ground does not follow the battle map's reloads.
        return;
    }
    auto& reload = sim::Game::Instance().Map().onMapReload;
    reloadSubscription =
        engine::Subscription(reload, reload.Subscribe([this](const std::vector<sim::Town*>& towns) { Set(towns); }));
    auto& terrainChange = sim::TerrainData::onTerrainDataChange();
    terrainSubscription = engine::Subscription(
        terrainChange, terrainChange.Subscribe([this](sim::TerrainData& data) { SetTerrain(data); }));
}

void GroundMesh::OnDestroy()
{
    mapSizeSubscription.Reset();
    reloadSubscription.Reset();
    terrainSubscription.Reset();
}

void GroundMesh::SetSizeAndResolution()
{
    const engine::Vector2 mapSize = sim::Configs::MapSize().Value();
    // Half extents of (8, 5) give a ground of 19 by 13, which reaches 1.5 units past the field on
    // each side. Rounding keeps the size whole when the map size is fractional: 8.3 gives 19.6 and
    // so 20.
    size = {static_cast<int>(std::lround(mapSize.x * 2.0f + 3.0f)),
            static_cast<int>(std::lround(mapSize.y * 2.0f + 3.0f))};
    resolution = {size.x * resolutionMultiplier, size.y * resolutionMultiplier};
}

void GroundMesh::Set(const std::vector<sim::Town*>& towns)
{
    allTowns = towns;
    ConstructMesh();
}

// Adds one road per link, so two towns that list each other give two roads, one in each direction.
std::vector<Road> GroundMesh::BuildRoadList(const std::vector<sim::Town*>& towns)
{
    std::vector<Road> list;
    for (const sim::Town* t : towns) {
        for (const sim::Town* u : t->attachedTowns) {
            list.push_back(Road{fw::Line(t->position, u->position), {t, u}});
        }
    }
    return list;
}

// Null until the first build. A rebuild destroys the object behind it, so the pointer must not be
// kept across one.
const engine::Mesh* GroundMesh::GetMesh() const
{
    if (meshObject == nullptr) {
        return nullptr;
    }
    const auto* filter = meshObject->GetComponent<engine::MeshFilter>();
    return filter != nullptr ? &filter->GetMesh() : nullptr;
}

sim::Map& GroundMesh::ShownMap() const
{
    return editorGround && editorMap != nullptr ? *editorMap : sim::Game::Instance().Map();
}

void GroundMesh::ConstructMesh()
{
    sim::TerrainData& terrainData = ShownMap().GetTerrainData();
    // Must come before the grid loop, which measures each vertex against this list.
    roads = BuildRoadList(allTowns);
    // The views of the previous level's roads go back to the pool first, so a
    // reload never leaves old roads on the field.
    Pool::Instance().RemoveRoads();
    Pool::Instance().CreateRoads(roads);

    if (meshObject != nullptr) {
        GetScene().Destroy(meshObject);
        meshObject = nullptr;
    }
    engine::Scene& scene = GetScene();
    meshObject = MakeMeshObject(scene, "Terrain", nullptr, "Ground", 0, baseTexture);
    const int groundLayer = engine::LayerMask::NameToLayer("Ground");
    if (groundLayer >= 0) {
        meshObject->SetLayer(groundLayer);
    }
    // Larger z is farther away, so the ground lies behind the scenery, which SceneryZPlacer puts
    // between 1 and 3.
    meshObject->GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
    const engine::Vector2 mapSize = sim::Configs::MapSize().Value();
    // The collider is smaller than the mesh: for half extents of (8, 5) it covers 17 by 11 of the
    // 19 by 13 ground.
    meshObject->AddComponent<engine::BoxCollider>(
        engine::Vector3{2.0f * mapSize.x + 1.0f, 2.0f * mapSize.y + 1.0f, 0.5f});
    if (terrainParent != nullptr) {
        meshObject->SetParent(terrainParent, true);
    }

    const int n = resolution.x * resolution.y;
    if (n <= 0) {
        return;
    }
    // Stored values fit only a grid with the same number of vertices. With 19 by 13 and a
    // multiplier of 2 that is 38 * 26 = 988; with any other count the terrain is set up anew for
    // this grid.
    if (static_cast<int>(terrainData.intValues.size()) == n) {
        terrainData.LoadValues();
    } else {
        terrainData.InitNew(n, size, resolutionMultiplier);
    }

    engine::Mesh mesh;
    mesh.vertices.resize(static_cast<std::size_t>(n));
    for (auto& channel : mesh.uv) {
        channel.resize(static_cast<std::size_t>(n));
    }
    mesh.triangles.reserve(static_cast<std::size_t>(6 * (resolution.x - 1) * (resolution.y - 1)));
    // Equals one over the resolution multiplier: 19 / 38 gives a step of 0.5.
    const float stepX = static_cast<float>(size.x) / static_cast<float>(resolution.x);
    const float stepY = static_cast<float>(size.y) / static_cast<float>(resolution.y);
    float y = 0.0f;
    for (int i = 0; i < resolution.y; ++i) {
        float x = 0.0f;
        for (int j = 0; j < resolution.x; ++j) {
            const int v = j + i * resolution.x;
            const auto vi = static_cast<std::size_t>(v);
            // Shifts the grid by half its size, so it starts at the lower left corner of a ground
            // centred on the origin.
            const engine::Vector2 position{x - static_cast<float>(size.x) * 0.5f,
                                           y - static_cast<float>(size.y) * 0.5f};
            mesh.vertices[vi] = {position.x, position.y, 0.0f};
            // The texture repeats once every repeatAfterPixels vertices, whatever their distance
            // in world units. The casts keep the fraction.
            mesh.uv[0][vi] = {static_cast<float>(j) / static_cast<float>(repeatAfterPixels),
                              static_cast<float>(i) / static_cast<float>(repeatAfterPixels)};
            mesh.uv[1][vi] = {0.0f, 0.0f};
            const float d = FindDistanceToClosestRoad(position);
            if (d < ROAD_SIZE) {
                // The road weight is full up to a distance of 0.1 and then falls in a straight
                // line: a distance of 0.5, if within ROAD_SIZE, gives 0.6. Beyond ROAD_SIZE it
                // stays at the zero set above.
                mesh.uv[1][vi].y = engine::Clamp01(1.0f - d + 0.1f);
            }
            mesh.uv[2][vi] = vi < terrainData.values.size() ? terrainData.values[vi] : engine::Vector2{};
            // The last column and row start no cell. Elsewhere two triangles make the cell to the
            // upper right of v: with three columns, v = 0 gives 0, 4, 1 and 0, 3, 4.
            if (j != resolution.x - 1 && i != resolution.y - 1) {
                mesh.triangles.insert(mesh.triangles.end(),
                                      {v, v + resolution.x + 1, v + 1, v, v + resolution.x, v + resolution.x + 1});
            }
            x += stepX;
        }
        y += stepY;
    }

    // The weighted tiles: the same grid, the weight as vertex alpha.
    for (std::size_t k = 0; k < weightTextures.size(); ++k) {
        // Sorting orders from 1 upwards put the layers over the base at 0, in the order of the
        // textures. They become the children that SetTerrain later finds by index.
        engine::GameObject* blend = MakeMeshObject(scene, "TerrainBlend" + std::to_string(k), meshObject, "Ground",
                                                   1 + static_cast<int>(k), weightTextures[k]);
        blend->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Each layer works on its own copy, because only the layers carry vertex colours.
        engine::Mesh layer = mesh;
        layer.colors.resize(layer.vertices.size());
        for (std::size_t vi = 0; vi < layer.vertices.size(); ++vi) {
            const engine::Vector2 w = mesh.uv[2][vi];
            layer.colors[vi] = engine::Color::White().WithAlpha(engine::Clamp01(k == 0 ? w.x : w.y));
        }
        blend->GetComponent<engine::MeshFilter>()->SetMesh(std::move(layer));
    }
    // Moved last, since the loop above still copies the mesh and reads its weights.
    meshObject->GetComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
}

void GroundMesh::SetTerrain(const sim::TerrainData& terrainData)
{
    // Only the terrain of the map this ground shows (the editor's brush
    // paints another map than the battle's).
    if (meshObject == nullptr || &terrainData != &ShownMap().GetTerrainData()) {
        return;
    }
    auto* filter = meshObject->GetComponent<engine::MeshFilter>();
    // The weights match vertices by index, so differing counts cannot be applied. This also covers
    // a change that arrives during a build, before the new mesh has been set.
    if (terrainData.values.size() != filter->GetMesh().vertices.size()) {
        return;
    }
    engine::Mesh& mesh = filter->EditMesh();
    // Only the weights change; the first channel keeps the tiling coordinates.
    mesh.uv[2] = terrainData.values;
    // Relies on the blend layers being the first children, in the order they were made: child 0
    // takes the x weight, child 1 the y weight. Another child placed before them would shift the
    // weights.
    for (std::size_t k = 0; k < 2 && k < meshObject->ChildCount(); ++k) {
        auto* blend = meshObject->GetChild(k)->GetComponent<engine::MeshFilter>();
        if (blend == nullptr) {
            continue;
        }
        engine::Mesh& layer = blend->EditMesh();
        for (std::size_t vi = 0; vi < layer.colors.size() && vi < terrainData.values.size(); ++vi) {
            const engine::Vector2 w = terrainData.values[vi];
            layer.colors[vi] = engine::Color::White().WithAlpha(engine::Clamp01(k == 0 ? w.x : w.y));
        }
    }
}

// Gives the nearest point on the segment, not a distance; the caller measures that.
void GroundMesh::FindDistanceToSegment(engine::Vector2 pt, engine::Vector2 p1, engine::Vector2 p2,
                                       engine::Vector2& closest)
{
    const engine::Vector2 d{p2.x - p1.x, p2.y - p1.y};
    // A segment of almost no length counts as a point, which avoids dividing by zero below.
    if (std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f) {
        closest = p1;
        return;
    }
    // The position along the segment, 0 at p1 and 1 at p2. From (0, 0) to (4, 0), the point (1, 2)
    // gives 4 / 16 = 0.25 and so (1, 0), while (6, 1) gives 1.5 and is held to p2.
    const float t = ((pt.x - p1.x) * d.x + (pt.y - p1.y) * d.y) / (d.x * d.x + d.y * d.y);
    if (t < 0.0f) {
        closest = p1;
    } else if (t > 1.0f) {
        closest = p2;
    } else {
        closest = {p1.x + t * d.x, p1.y + t * d.y};
    }
}

float GroundMesh::FindDistanceToClosestRoad(engine::Vector2 point) const
{
    engine::Vector2 closest;
    std::array<const sim::Town*, 2> towns{};
    return FindDistanceToClosestRoadAndGetRoadPoint(point, closest, towns);
}

// Tries every road in turn, so a build costs vertices times roads. With no roads it returns the
// largest float, a point at minus infinity and two null towns, which callers must check before
// using them.
float GroundMesh::FindDistanceToClosestRoadAndGetRoadPoint(engine::Vector2 point, engine::Vector2& closestPointOnRoad,
                                                           std::array<const sim::Town*, 2>& townsConnectedByRoad) const
{
    float best = std::numeric_limits<float>::max();
    closestPointOnRoad = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    townsConnectedByRoad = {nullptr, nullptr};
    for (const Road& road : roads) {
        engine::Vector2 closest;
        FindDistanceToSegment(point, road.line.pointA, road.line.pointB, closest);
        const float d = Distance(point, closest);
        // The strict comparison keeps the first of equally near roads, so for a pair linked both
        // ways the towns come in the order listed first.
        if (d < best) {
            best = d;
            closestPointOnRoad = closest;
            townsConnectedByRoad = road.towns;
        }
    }
    return best;
}

} // namespace pres
