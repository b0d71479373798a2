#pragma once

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace editor {
class PlayerInputsEditor;
}

namespace app {

// Lays the editor's panels out for the screen's shape: on a wide screen the
// lists at the left, the tool bar at the top and the property panels at the
// right; on an upright one the tool bar at the top and both columns at the
// bottom, the field between them. It tells the editor input what the panels
// cover, so the camera frames the field in the rest. Authoring data of the
// editor scene.
class EditorLayout : public engine::Component {
public:
    engine::RectTransform* lists = nullptr;
    engine::RectTransform* toolBar = nullptr;
    engine::RectTransform* properties = nullptr;
    editor::PlayerInputsEditor* input = nullptr;

    bool Upright() const { return m_Upright; }
    void Apply(bool upright);

protected:
    void Awake() override;
    void Update() override;

private:
    bool m_Upright = false;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace app
