/*
 * Ties a scene object to one scenery piece: Init sets picture, scale and position from the piece
 * and listens for its destruction. Editor views also listen for the map's save and push their
 * position back. Destroy and OnDestroy both end the subscriptions, whose handlers capture this
 * object.
 */
#include "presentation/scenery/SceneryObject.h"

#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "presentation/ArtCatalogue.h"
#include "simulation/Configs.h"
#include "simulation/Map.h"
#include "simulation/SceneryPiece.h"

namespace pres {

void SceneryObject::Init(sim::SceneryPiece& scenery)
{
    sceneryPiece = &scenery;
    destroySubscription = engine::Subscription(scenery.onDestroy, scenery.onDestroy.Subscribe([this] { Destroy(); }));
    if (sprite != nullptr) {
        sprite->SetSprite(ArtCatalogue::Instance().Get(sim::Configs::GetSceneryConfig(scenery.sceneryName).sprite));
        engine::Transform& pictureTransform = sprite->GetTransform();
        const engine::Vector3 local = pictureTransform.LocalScale();
        const engine::Vector2 scale = scenery.Scale();
        // Multiplies the authored scale, so 0.5 with a piece scale of 2 gives 1. A second Init on
        // the same view would multiply again.
        pictureTransform.SetLocalScale({local.x * scale.x, local.y * scale.y, 0.0f});
    }
    GetTransform().SetPosition(scenery.Position());
}

void SceneryObject::InitForEditor(sim::SceneryPiece& scenery, sim::Map& editedMap)
{
    Init(scenery);
    map = &editedMap;
    saveSubscription = engine::Subscription(editedMap.OnSave, editedMap.OnSave.Subscribe([this] { OnSave(); }));
}

void SceneryObject::OnSave()
{
    if (sceneryPiece != nullptr) {
        sceneryPiece->ActualizePosition(GetTransform().Position());
    }
}

void SceneryObject::Destroy()
{
    if (map != nullptr) {
        saveSubscription.Reset();
        map = nullptr;
    }
    destroySubscription.Reset();
    // Cleared so that a later OnSave or Piece call cannot reach the destroyed piece.
    sceneryPiece = nullptr;
    GetScene().Destroy(&GetGameObject());
}

void SceneryObject::OnDestroy()
{
    // Removed with the scene while its piece lives on in the map.
    destroySubscription.Reset();
    saveSubscription.Reset();
}

} // namespace pres
