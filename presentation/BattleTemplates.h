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
};

} // namespace pres
