#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace editor {

class LevelEditor;

// The marker of the level's camera start position (the map's
// baseCameraPosition). It moves to the position of every map put in place;
// pressed and dragged with the left button it follows the mouse and writes
// its place into the map, one edit per drag.
class CameraInitPosition : public engine::Component {
public:
    // Half the side of the square the press must land in, in map units.
    static constexpr float GRAB_RADIUS = 0.45f;

    LevelEditor* levelEditor = nullptr;
    bool selected = false;

    // Whether a press at the map point `at` takes the marker.
    bool Grabs(engine::Vector2 at) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Subscription m_MapChange;
};

} // namespace editor
