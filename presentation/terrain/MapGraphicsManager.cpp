/*
 * Shows the level's background picture and lays its roads whenever the running game's map reloads.
 * Awake subscribes to the reload event, and the handler then works in a fixed order: keep the new
 * towns, set the picture, clear the pooled roads, build new ones from the kept towns. The town
 * pointers are only borrowed from the model and are replaced at each reload.
 */
#include "presentation/terrain/MapGraphicsManager.h"

#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/pool/Pool.h"
#include "presentation/terrain/GroundMesh.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/config/MapSave.h"

namespace pres {

void MapGraphicsManager::Awake()
{
    auto& reload = sim::Game::Instance().Map().onMapReload;
    reloadSubscription = engine::Subscription(
        reload, reload.Subscribe([this](const std::vector<sim::Town*>& towns) { OnMapReload(towns); }));
}

void MapGraphicsManager::OnDestroy()
{
    reloadSubscription.Reset();
}

void MapGraphicsManager::OnMapReload(const std::vector<sim::Town*>& towns)
{
    allTowns = towns;
    SetSprite();
    Pool::Instance().RemoveRoads();
    CreateRoads();
}

void MapGraphicsManager::SetSprite()
{
    const sim::MapSave* save = sim::Game::Instance().CurrentMapSave();
    // With no current save the name stays empty, which leads to the fallback picture just as an
    // unknown name does.
    std::string picture = save != nullptr ? save->mapSprite : std::string();
    if (picture.empty() || !ArtCatalogue::Instance().Contains(picture)) {
        picture = fallbackPicture;
    }
    shownPicture = picture;
    if (mapSprite != nullptr) {
        mapSprite->SetSprite(ArtCatalogue::Instance().Get(picture));
        // The picture covers the field and its margin.
        const engine::Vector2 m = sim::Configs::MapSize().Value();
        const engine::Vector2 world = mapSprite->GetSprite().WorldSize();
        if (world.x > 0.0f && world.y > 0.0f) {
            // MapSize counts from the centre to the edge, so it is doubled, and 3 adds the margin
            // of 1.5 on both sides. A value of 10 gives 23 units; a picture 11.5 units wide is
            // then scaled by 2.
            mapSprite->GetTransform().SetLocalScale(
                {(2.0f * m.x + 3.0f) / world.x, (2.0f * m.y + 3.0f) / world.y, 1.0f});
        }
    }
}

void MapGraphicsManager::CreateRoads()
{
    roads = GroundMesh::BuildRoadList(allTowns);
    Pool::Instance().CreateRoads(roads);
}

} // namespace pres
