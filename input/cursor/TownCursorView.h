#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
} // namespace engine

namespace controls {

class TownCursor;

// Draws the town cursor: a ring in the player's colour, wider than a town's
// own selection ring and beneath it, slowly breathing so that it reads as a
// cursor rather than a town's state. Shown only while the cursor is shown
// and on a town. A component on a child of the cursor's object, made by
// Build; it only reads the cursor and never changes the model.
class TownCursorView : public engine::Component {
public:
    // The ring's size relative to a town's selection ring, and how far it
    // breathes either way (a share of that size).
    static constexpr float RING_SCALE = 1.45f;
    static constexpr float BREATH = 0.06f;
    // The ring's height against a town's ring of the same width.
    static constexpr float HEIGHT_SHARE = 1.35f;
    // Breaths per second, on engine time.
    static constexpr float BREATH_RATE = 1.2f;

    TownCursor* cursor = nullptr;
    engine::SpriteRenderer* ring = nullptr;

    // Makes the ring object under `parent` with its sprite ("ring/cursor"
    // when the art is loaded) and the view.
    static TownCursorView* Build(engine::Scene& scene, engine::GameObject* parent, TownCursor& cursor);

protected:
    void LateUpdate() override;
};

} // namespace controls
