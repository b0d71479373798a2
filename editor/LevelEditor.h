#pragma once

#include "editor/ELevelEditorMode.h"
#include "editor/LevelDocument.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "simulation/Enums.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace sim {
class Map;
class Town;
struct DungeonConfig;
struct SpecialLevelConfig;
struct TownLevelConfig;
} // namespace sim

namespace pres {
class GroundMesh;
class TownObject;
} // namespace pres

namespace editor {

// The core of the level editor scene. It owns the level being edited (a Map
// of its own, never the running game's) and the document it comes from,
// builds the town and site views of that level under `townParent`, places
// new towns, dungeons and special sites under the mouse (a half-transparent
// preview follows it; a special site snaps to a road within SNAP_DISTANCE
// and shows red off the roads), moves towns with the right button (the model
// follows on release), links and removes towns, and records every finished
// edit in the document so that it can be undone. Panels, brushes and the
// editor input drive it; it never changes the running battle.
class LevelEditor : public engine::Component {
public:
    static constexpr float SNAP_DISTANCE = 1.5f;
    static constexpr float BUILD_RAY_LENGTH = 500.0f;
    static constexpr float EDIT_RAY_LENGTH = 50.0f;
    static constexpr float PREVIEW_ALPHA = 0.5f;

    LevelEditor();
    ~LevelEditor() override;

    // Authoring data.
    engine::Template townTemplate;
    engine::Template bridgeTemplate;
    engine::Template narrowPassageTemplate;
    engine::GameObject* townParent = nullptr;
    pres::GroundMesh* groundMesh = nullptr;
    // The starting garrison of a town placed from now on (a neutral town's
    // look follows its garrison).
    std::int32_t newTownPopulation = 0;
    // Called when the editor returns to Edit: the panels go back to the main list.
    std::function<void()> onMenuBack;

    // A map has been put in place (loading, undo, redo).
    engine::Event<sim::Map&> OnMapChange;
    // The document changed: an edit was recorded, undone or redone, a level
    // opened or saved.
    engine::Event<> OnDocumentChange;

    sim::Map& Map() { return *m_Map; }
    // Puts a whole map in place: the old one is reset (its views remove
    // themselves), the new one's roads are resolved, every entity is set up
    // for editing and gets its view, and the ground is rebuilt.
    void SetMap(std::unique_ptr<sim::Map> map);

    ELevelEditorMode Mode() const { return m_Mode; }
    // TownBuilding, DungeonBuilding, SpecialBuilding show the preview; None
    // hides it; Edit hides it and calls onMenuBack. Another value fails with
    // ArgumentOutOfRangeError.
    void SetMode(ELevelEditorMode mode);

    // What the building modes place: a town level of the current faction, a
    // dungeon kind, a special site.
    void SetCurrentConfig(const sim::TownLevelConfig& config);
    void SetCurrentDungeon(const sim::DungeonConfig& config);
    void SetCurrentSpecial(const sim::SpecialLevelConfig& config);
    const sim::TownLevelConfig* CurrentConfig() const { return m_CurrentConfig; }
    sim::ERace CurrentRace() const { return m_CurrentRace; }
    void SetCurrentRace(sim::ERace race);

    // Places what the current building mode places at the map point `at`
    // (a special site at the nearest road point, when one is within
    // SNAP_DISTANCE) and records the edit; answers the new entity, or null
    // when nothing was placed (a special site off the roads). The mode is not
    // changed.
    sim::Town* PlaceAt(engine::Vector2 at);
    // Moves a town and records the edit.
    void MoveTown(sim::Town& town, engine::Vector2 to);
    // Links two towns by a road and records the edit; false when they were
    // linked already or are the same town.
    bool LinkTowns(sim::Town& a, sim::Town& b);
    // Unlinks the town from every neighbour (their road lists), deletes it
    // from the map and removes its view, and so for the bridges and narrow
    // passages left with fewer than two towns; records the edit.
    void RemoveTown(sim::Town& town);
    void ClearScenery();

    // The document: the asset and the history of the level text.
    LevelDocument& Document() { return m_Document; }
    // Puts the document's level in place (an empty text: an empty level) and
    // sets the shared map size to the document's.
    void OpenDocument(LevelDocument document);
    // While the level is played the editor's views go (their labels live on
    // the battle's canvas) and the map is emptied; ResumeViews builds both
    // again from the document, which holds every finished edit. Meanwhile
    // CommitEdit records nothing.
    void SuspendViews();
    void ResumeViews();
    // Records the map as it is now as one step (after PreSave, so scenery
    // views write back their positions first). Brushes call it when a stroke
    // ends.
    void CommitEdit();
    void Undo();
    void Redo();
    // The level text of the map as it is now.
    std::string LevelText();

    // The view of an entity of the edited map, or null.
    pres::TownObject* ViewOf(const sim::Town& town) const;
    // The town of a view object hit by a ray (the object or a parent).
    sim::Town* TownOfObject(engine::GameObject& hit) const;
    engine::GameObject* Preview() const { return m_PreviewObject; }
    bool PreviewOnRoad() const { return m_OnRoad; }
    sim::Town* SelectedTown() const { return m_SelectedTown; }
    // Whether the keyboard goes to a text field being edited (a garrison, a
    // map size, a level name): the keys typed there reach the engine's input
    // too, and the editor's shortcuts must not act on them.
    static bool TypingInField();
    // The ground point under the screen point, within `length` of the camera.
    std::optional<engine::Vector2> GroundPoint(engine::Vector2 screen, float length) const;
    sim::Town* TownUnder(engine::Vector2 screen, float length) const;
    // Rebuilds the ground and the road views for the current map.
    void RebuildGround();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateView(sim::Town& town);
    // Unlinks and deletes one entity and removes its view; records nothing.
    void RemoveEntity(sim::Town& town);
    void BuildingStep();
    void EditStep();
    void ApplyDocument();
    void TintPreview(engine::Color color);
    void RefreshPreview();
    // The road nearest to `at`: its distance, nearest point and two towns.
    float NearestRoad(engine::Vector2 at, engine::Vector2& point, std::array<sim::Town*, 2>& towns) const;

    std::unique_ptr<sim::Map> m_Map;
    LevelDocument m_Document = LevelDocument::New("NewLevel", {8.0f, 4.5f});
    ELevelEditorMode m_Mode = ELevelEditorMode::None;
    const sim::TownLevelConfig* m_CurrentConfig = nullptr;
    const sim::DungeonConfig* m_CurrentDungeon = nullptr;
    const sim::SpecialLevelConfig* m_CurrentSpecial = nullptr;
    sim::ERace m_CurrentRace = sim::ERace::Nyan;
    std::unique_ptr<sim::Town> m_PreviewTown;
    engine::GameObject* m_PreviewObject = nullptr;
    bool m_OnRoad = true;
    std::int64_t m_ModeFrame = -1;
    pres::TownObject* m_DraggedView = nullptr;
    sim::Town* m_SelectedTown = nullptr;
    bool m_Suspended = false;
};

} // namespace editor
