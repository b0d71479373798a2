#pragma once

#include "editor/ISceneryPlacer.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editor {
class Brush;
class LevelEditor;
} // namespace editor

namespace pres {
class GroundMesh;
class SceneryPlacer;
class ScenerySelection;
} // namespace pres

namespace sim {
class Map;
class SceneryPiece;
} // namespace sim

namespace app {

// The editor's scenery tab joined to the scenery brush of the views: the
// editor's brush gives the size and the points, pres::SceneryPlacer chooses,
// spaces and adds or removes the pieces of the edited map, and every piece of
// that map (the loaded ones after each map change, the new ones as they are
// placed) gets an editor view under `sceneryParent`. It owns the placer and
// one weight row (ScenerySelection) per scenery kind; the pieces belong to
// the editor's map, their views to the scene. The editor's UI commits a
// stroke when the button is let go, so a stroke is one undo step.
class EditorSceneryBrush : public engine::Component, public editor::ISceneryPlacer {
public:
    // Pieces keep this far from a road's centre line (a road's half width
    // and a little more, so that no trunk stands on the road).
    static constexpr float ROAD_CLEARANCE = 0.45f;

    // Authoring data.
    editor::LevelEditor* levelEditor = nullptr;
    editor::Brush* brush = nullptr;
    pres::GroundMesh* ground = nullptr;
    engine::GameObject* sceneryParent = nullptr;
    engine::Template sceneryTemplate;
    // The brush circle, shown while the tab is open.
    engine::GameObject* circle = nullptr;
    // Makes row `row` of the scenery list for one kind, bound to its weight.
    std::function<void(engine::GameObject& list, int row, const std::string& caption, pres::ScenerySelection& weight)>
        makeRow;

    EditorSceneryBrush();
    ~EditorSceneryBrush() override;

    void FillSceneryList(engine::GameObject& list) override;
    void SetPlacing(bool placing) override;
    void PaintAt(engine::Vector2 groundPoint, bool deleteMode) override;

    pres::SceneryPlacer& Placer() { return *m_Placer; }
    const std::vector<std::unique_ptr<pres::ScenerySelection>>& Weights() const { return m_Weights; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void MakeView(sim::SceneryPiece& piece, sim::Map& map);
    void OnMapChange(sim::Map& map);

    std::unique_ptr<pres::SceneryPlacer> m_Placer;
    std::vector<std::unique_ptr<pres::ScenerySelection>> m_Weights;
    bool m_Placing = false;
    engine::Subscription m_MapChange;
};

} // namespace app
