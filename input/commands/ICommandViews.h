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
// running level. It also shows that a town cannot be reached from the
// selected one (views that cannot show it ignore the calls). Never changes
// the model.
class ICommandViews {
public:
    virtual ~ICommandViews() = default;
    virtual sim::Town* TownOfObject(engine::GameObject& hitObject) = 0;
    virtual IRoadHighlight* GetRoadViewBetween(sim::Town& town1, sim::Town& town2) = 0;
    // Marks `town` (null: none) as a target a drag aims at but cannot reach;
    // the mark of the town marked before goes.
    virtual void MarkRefusedTarget(sim::Town* town) { (void)town; }
    // Shows the mark on `town` for a moment (a release on it).
    virtual void FlashRefusedTarget(sim::Town& town) { (void)town; }
};

} // namespace controls
