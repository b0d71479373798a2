/*
 * Assembles the battlefield's object tree under one root and returns pointers to its main parts.
 * Art is loaded first, then come the holder objects, the ground, the border, the pool and the
 * count labels. The holders must exist before the pool, which is handed them as parents for the
 * views it makes. Components that need their fields on waking are added to an inactive object,
 * filled in, and only then activated.
 */
#include "presentation/BattleViews.h"

#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/BattleTemplates.h"
#include "presentation/pool/CountLabelLayout.h"
#include "presentation/pool/Pool.h"
#include "presentation/terrain/Border.h"
#include "presentation/terrain/GroundMesh.h"
#include "presentation/terrain/MapGraphicsManager.h"

namespace pres {

BattleViews InstallBattleViews(engine::Scene& scene, SDL_Renderer* renderer, const std::filesystem::path& artDir,
                               EGround groundKind)
{
    // The catalogue is one shared instance, so once it is loaded a later call keeps the art in
    // memory and ignores its artDir.
    if (renderer != nullptr && !ArtCatalogue::Instance().Loaded()) {
        ArtCatalogue::Instance().Load(renderer, artDir.empty() ? ArtCatalogue::DefaultArtDir() : artDir);
    }
    BattleViews views;
    views.root = scene.CreateGameObject("Battlefield");
    engine::GameObject* towns = scene.CreateGameObject("Towns", views.root);
    engine::GameObject* units = scene.CreateGameObject("Units", views.root);
    engine::GameObject* deadMen = scene.CreateGameObject("DeadMen", views.root);
    engine::GameObject* canvas = scene.CreateGameObject("InSceneCanvas", views.root);
    engine::GameObject* scenery = scene.CreateGameObject("Scenery", views.root);

    // The ground first: its map-reload handler lays the roads, which the
    // pool's own reload handler does not touch.
    engine::GameObject* ground = scene.CreateGameObject("Ground", views.root);
    // One branch runs, so exactly one of views.ground and views.picture is set and the other stays
    // null; callers must check before using either.
    if (groundKind == EGround::TerrainMesh) {
        views.ground = ground->AddComponent<GroundMesh>();
        views.ground->terrainParent = ground;
    } else {
        // Built inactive so that the manager wakes with its picture set.
        ground->SetActive(false);
        engine::GameObject* pictureObject = scene.CreateGameObject("LevelPicture", ground);
        pictureObject->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
        auto* sprite = pictureObject->AddComponent<engine::SpriteRenderer>();
        sprite->SetSortingLayerName("Ground");
        views.picture = ground->AddComponent<MapGraphicsManager>();
        views.picture->mapSprite = sprite;
        ground->SetActive(true);
    }

    engine::GameObject* border = scene.CreateGameObject("Border", views.root);
    border->GetTransform().SetPosition({0.0f, 0.0f, 7.0f});
    auto* frame = border->AddComponent<engine::LineRenderer>();
    frame->SetSortingLayerName("Ground");
    // Order 5 is above BattleTemplates::SCENERY_ORDER (3) in the same layer, so the frame covers
    // scenery pictures that reach the edge.
    frame->SetSortingOrder(5);
    frame->SetBackdrop(true);
    frame->SetWidth(0.12f);
    frame->SetColor({0.32f, 0.24f, 0.16f, 0.9f});
    views.border = border->AddComponent<Border>();

    // Built inactive so that the pool wakes with its templates set.
    engine::GameObject* poolObject = scene.CreateGameObject("Pool", views.root);
    poolObject->SetActive(false);
    Pool* pool = poolObject->AddComponent<Pool>();
    pool->unitTemplate = BattleTemplates::Unit();
    pool->unitModuleTemplate = BattleTemplates::UnitModule();
    pool->unitsHolder = units;
    pool->deadMenHolder = deadMen;
    // Keyed by dungeon type; Tornado is the single entry, so a further kind of beast needs its own
    // pair here.
    pool->beasts = {{sim::EDungeonType::Tornado, BattleTemplates::Tornado()}};
    pool->townTemplate = BattleTemplates::Town();
    pool->bridgeTemplate = BattleTemplates::Bridge();
    pool->narrowPassageTemplate = BattleTemplates::NarrowPassage();
    pool->sceneryTemplate = BattleTemplates::Scenery();
    pool->sceneryParent = scenery;
    pool->townParent = towns;
    pool->inSceneCanvas = canvas;
    pool->roadUseHighlightTemplate = BattleTemplates::RoadUseHighlight();
    pool->roadTemplate = BattleTemplates::Road();
    // Keep this after the last field assignment: a level that is already loaded gets its views
    // built from these templates and holders.
    poolObject->SetActive(true);
    views.pool = pool;
    // No pointer to the pool is passed on, because the layout looks the pool up again on each run.
    views.labels = scene.CreateGameObject("CountLabels", views.root)->AddComponent<CountLabelLayout>();
    return views;
}

} // namespace pres
