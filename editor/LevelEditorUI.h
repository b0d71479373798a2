#pragma once

#include "editor/LevelLibrary.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "simulation/Enums.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class InputField;
class Text;
} // namespace engine

namespace editor {

class ISceneryPlacer;
class LevelEditor;
class MapEditUI;
class TerrainEditor;
class TownEditUI;

// The editor's panels: the main list (the factions, then the Dungeons,
// Special, Scenery and Terrain tabs), each faction's town levels, the
// dungeon, special-site, scenery and terrain lists, the load form (every
// level asset of the library) and the save form, the status line and the
// layout warnings. It switches the lists, turns what is chosen into the
// editor's mode and configuration, and loads and saves levels through the
// editor. The entries themselves are made by the scene builder.
class LevelEditorUI : public engine::Component {
public:
    enum class ETab { Main, Towns, Dungeons, Special, Scenery, Terrain };

    // Authoring data.
    LevelEditor* levelEditor = nullptr;
    TerrainEditor* terrainEditor = nullptr;
    MapEditUI* mapEditUI = nullptr;
    TownEditUI* townEditUI = nullptr;
    engine::GameObject* raceSelection = nullptr;
    engine::GameObject* townSelection = nullptr;
    engine::GameObject* dungeonSelection = nullptr;
    engine::GameObject* specialSelection = nullptr;
    engine::GameObject* scenerySelection = nullptr;
    engine::GameObject* terrainSelection = nullptr;
    engine::GameObject* brushEditUI = nullptr;
    engine::GameObject* terrainBrushEditUI = nullptr;
    engine::GameObject* saveForm = nullptr;
    engine::GameObject* loadForm = nullptr;
    engine::GameObject* loadFormContent = nullptr;
    engine::InputField* saveName = nullptr;
    engine::Text* status = nullptr;
    engine::Text* warnings = nullptr;
    engine::Text* saveWarnings = nullptr;
    // Characters per line of the warnings panel (the save form's are twice as long).
    std::size_t warningsLineLength = 31;
    // Makes one entry of the load list under `list`.
    std::function<void(engine::GameObject& list, int index, const std::string& label, std::function<void()> onClick)>
        makeLoadEntry;
    // Each faction's town-level entries, shown while that faction is chosen.
    std::map<sim::ERace, std::vector<engine::GameObject*>> townSelections;

    // A level was saved (the file).
    engine::Event<const std::filesystem::path&> OnSaved;

    sim::ERace CurrentRace() const { return m_CurrentRace; }
    ETab Tab() const { return m_Tab; }
    void ShowTab(ETab tab);

    void OnSelectRace(sim::ERace race);
    void OnSelectTown(int level);
    void OnSelectDungeon(sim::EDungeonType type);
    void OnSelectSpecial(sim::ETownType type);
    // The placement lists close and the main list comes back.
    void MenuBack();

    void SetSceneryPlacer(ISceneryPlacer* placer);
    ISceneryPlacer* SceneryPlacer() const { return m_SceneryPlacer; }
    bool sceneryDeleteMode = false;

    // Opening another level or a new one drops the edits not saved. While
    // there are some, the first click only says so; a second click on the
    // same thing, with no edit in between, goes ahead. Answers whether to.
    bool ConfirmDiscard(const std::string& what);
    // The tool bar's New: an empty level of 8 x 4.5 called NewLevel.
    void button_new();

    // The load form.
    void RefreshSaveFiles();
    const std::vector<LevelLibrary::Entry>& MapSaves() const { return m_MapSaves; }
    // Opens the listed asset i (after ConfirmDiscard); an asset that cannot
    // be read is reported and the current level stays. Answers whether it
    // was opened.
    bool LoadMap(int i);
    // The same for a level asset file, listed or not.
    bool LoadFile(const std::filesystem::path& file);
    void button_refreshMap();
    void button_openLoadForm();
    void button_closeLoadForm();
    // The save form: saving under the name of a listed asset rewrites it
    // (its other fields kept), any other name makes a new asset; both go to
    // the library's save folder. Answers the file written, or empty.
    void button_openSaveForm();
    void button_closeSaveForm();
    std::filesystem::path button_save();
    std::filesystem::path SaveAs(const std::string& name);

    // The layout warnings and whether the level can be played at all.
    std::vector<std::string> Warnings() const;
    void RefreshStatus();
    // One line for the status bar (errors, "Saved to ...").
    void ShowMessage(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    sim::ERace m_CurrentRace = sim::ERace::Nyan;
    ETab m_Tab = ETab::Main;
    ISceneryPlacer* m_SceneryPlacer = nullptr;
    std::vector<LevelLibrary::Entry> m_MapSaves;
    int m_CurrentLevelIndex = -1;
    bool m_SceneryStroke = false;
    std::string m_Message;
    // What was clicked once over unsaved edits (ConfirmDiscard).
    std::string m_PendingDiscard;
    engine::Subscription m_DocumentChange;
};

} // namespace editor
