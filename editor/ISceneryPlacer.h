#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

namespace editor {

// Where a scenery brush plugs into the editor. The editor's scenery tab
// calls it; the brush itself (its choice of pieces, their weights, the
// spacing rules and the pictures) lives with the scenery views. The brush
// finishes an edit with LevelEditor::CommitEdit, so that it can be undone.
class ISceneryPlacer {
public:
    virtual ~ISceneryPlacer() = default;
    // Fills the scenery tab's list (the entries with their weights) once,
    // when the panels are built.
    virtual void FillSceneryList(engine::GameObject& list) = 0;
    // The scenery tab opened (true) or closed (false).
    virtual void SetPlacing(bool placing) = 0;
    // Every frame while the tab is open and the right button is held over
    // the ground: `groundPoint` is the mouse on the map (map units);
    // `deleteMode` removes the pieces under the brush instead of adding.
    virtual void PaintAt(engine::Vector2 groundPoint, bool deleteMode) = 0;
};

} // namespace editor
