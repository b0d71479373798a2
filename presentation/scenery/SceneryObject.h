#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace sim {
class Map;
class SceneryPiece;
} // namespace sim

namespace pres {

// The view of one scenery piece (a tree, a rock): its configuration's picture
// at the piece's position, the piece's scale on the sprite's own object (the
// depth placer on the root sets the root's scale). Made by the scene pool at a
// level load and by the editor's scenery brush; it destroys its object when
// the piece is destroyed (a reload, a deletion). The map owns the piece and
// keeps it alive until then. In the editor it writes its position back into
// the piece before a save; in the battle it never changes the model.
class SceneryObject : public engine::Component {
public:
    // Authoring data: the renderer on the object that carries the piece's scale.
    engine::SpriteRenderer* sprite = nullptr;

    void Init(sim::SceneryPiece& scenery);
    void InitForEditor(sim::SceneryPiece& scenery, sim::Map& editedMap);
    // Writes the view's position back into the piece.
    void OnSave();
    // The piece was destroyed: the view goes too.
    void Destroy();

    sim::SceneryPiece* Piece() const { return sceneryPiece; }
    sim::Map* EditedMap() const { return map; }

protected:
    void OnDestroy() override;

private:
    sim::SceneryPiece* sceneryPiece = nullptr;
    sim::Map* map = nullptr;
    engine::Subscription destroySubscription;
    engine::Subscription saveSubscription;
};

} // namespace pres
