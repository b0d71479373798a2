#pragma once

#include "engine/scene/Component.h"
#include "simulation/Enums.h"

namespace sim {
class Dungeon;
}

namespace pres {

// The base of the views of what a dungeon releases; `beastType` is the key
// under which the scene pool files the template. Made by the scene pool's
// SpawnBeast; each kind decides its own lifetime. Never changes the model.
class BeastObject : public engine::Component {
public:
    sim::EDungeonType beastType = sim::EDungeonType::Tornado;

    virtual void Init(sim::Dungeon& origin);
};

} // namespace pres
