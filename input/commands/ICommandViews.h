#pragma once

namespace engine {
class GameObject;
}

namespace sim {
class Town;
}

namespace controls {

class IRoadHighlight;

// What player commands need of the battle views: the town a ray-cast hit
// object shows (the town view on the object or its parents) and the road view
// between two towns (the pool's GetRoadViewBetween, either order). The scene
// builder gives PlayerInputs one; answers are plain pointers valid for the
// running level. Never changes the model.
class ICommandViews {
public:
    virtual ~ICommandViews() = default;
    virtual sim::Town* TownOfObject(engine::GameObject& hitObject) = 0;
    virtual IRoadHighlight* GetRoadViewBetween(sim::Town& town1, sim::Town& town2) = 0;
};

} // namespace controls
