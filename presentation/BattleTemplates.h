#pragma once

#include "engine/scene/Template.h"

namespace pres {

// The authoring data of the battlefield views: one builder per template the
// scene pool and the town views copy (object trees with their components and
// authored values: sorting layers, sizes, anchor points, colours). Stateless;
// the objects it builds belong to the scene.
class BattleTemplates {
public:
    static engine::Template Town();
    static engine::Template Bridge();
    static engine::Template NarrowPassage();
    static engine::Template Unit();
    static engine::Template UnitModule();
    static engine::Template Road();
    static engine::Template RoadUseHighlight();
    static engine::Template Tornado();
    static engine::Template UnitCountLabel();
    static engine::Template GrowthBar();
    // A scenery piece's view: SceneryObject and SceneryZPlacer on the root
    // (layer "Scenery"), the picture on a child that carries the piece's
    // scale, drawn on the ground above the terrain and under the border and
    // the roads, in the world pass's cached backdrop.
    static engine::Template Scenery();
    // Where the scenery pictures sort in the "Ground" layer: above the
    // terrain mesh's three layers, below the border.
    static constexpr int SCENERY_ORDER = 3;
};

} // namespace pres
