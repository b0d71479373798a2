#pragma once

#include "presentation/town/TownObject.h"

namespace engine {
class SpriteRenderer;
}

namespace pres {

// The view of a narrow passage: two identical rock sprites, one on each side
// of the road, turned to the road's exact direction. It has no label, ring or
// repository entry. Made by the scene pool; destroys itself on its site's
// Removed state. Never changes the model.
class NarrowPassageObject : public TownObject {
public:
    engine::SpriteRenderer* topSprite = nullptr;
    engine::SpriteRenderer* botSprite = nullptr;

    void Init(sim::Town& town) override;
    void SetSprite(const std::string& picture) override;

    // The clockwise turn applied after the nearest picture was chosen.
    float AngleOffset() const { return angleOffset; }

private:
    float angleOffset = 0.0f;
};

} // namespace pres
