#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace pres {

class Border;
class CountLabelLayout;
class GroundMesh;
class MapGraphicsManager;
class Pool;

// Which ground a battle scene draws under the towns, chosen when the scene is
// authored: the terrain mesh blending the level's terrain weights, or the
// level's own background picture.
enum class EGround {
    TerrainMesh,
    LevelPicture,
};

// What InstallBattleViews built, for the app and tests. The objects belong to
// the scene.
struct BattleViews {
    Pool* pool = nullptr;
    // The terrain mesh, or null when the scene shows the level picture.
    GroundMesh* ground = nullptr;
    // The level picture ground, or null when the scene uses the terrain mesh.
    MapGraphicsManager* picture = nullptr;
    Border* border = nullptr;
    // Sizes and separates the count labels after every battle step.
    CountLabelLayout* labels = nullptr;
    engine::GameObject* root = nullptr;
};

// Builds the battlefield views of a battle scene: the scene pool with its
// templates and holders (the model's unit spawner and road-use display from
// now on), the ground (the terrain mesh, or the level picture) with the road
// views, the border and the count-label layout. With a
// renderer the art atlases are loaded first from `artDir` (the default: see
// ArtCatalogue::DefaultArtDir); a missing art folder fails with
// engine::DataError naming the path. Without a renderer (tests) the views
// are built without pictures. Call once per scene, before or after the first
// level load: the pool builds the views of a level already loaded.
BattleViews InstallBattleViews(engine::Scene& scene, SDL_Renderer* renderer = nullptr,
                               const std::filesystem::path& artDir = {}, EGround groundKind = EGround::TerrainMesh);

} // namespace pres
