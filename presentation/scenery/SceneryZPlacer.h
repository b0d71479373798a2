#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace pres {

// Gives its scenery object a depth and a size by the object's height on the
// map: the lower on the screen, the nearer (z from 3 at the top edge of the
// field to 1 at the bottom) and the larger (0.8 to 1). Objects lower on the
// screen are so drawn in front of the ones above them, and all of them behind
// the towns and units at z = 0. It places its object again whenever the
// object moves, or the screen height changes (the height is class-wide: the
// height at the last initialisation of any placer). It sets the scale of its
// own object only, so the piece's scale belongs on a child (the sprite).
class SceneryZPlacer : public engine::Component {
public:
    // The object's depth and size factor at height `y` on a field of half
    // height `mapHalfHeight` (the shared map size's y).
    struct Placement {
        float z;
        float scale;
    };
    static Placement PlacementAt(float y, float mapHalfHeight);

    // Records the position and the screen height, then SetPosition.
    void Init(bool multiplyScale);
    // Sets the depth by the object's height; the scale is multiplied by the
    // size factor (multiplyScale) or set to it.
    void SetPosition(bool multiplyScale);

    bool Inited() const { return inited; }
    engine::Vector3 SavedTransform() const { return savedTransform; }
    // The screen height when the placers last initialised.
    static int ScreenHeight();

protected:
    void Update() override;

private:
    bool inited = false;
    engine::Vector3 savedTransform;
};

} // namespace pres
