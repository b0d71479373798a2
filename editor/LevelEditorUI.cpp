/*
 * Drives the level editor's menus: one current tab decides which panels show, which brush is
 * active and which mode the LevelEditor is in. Picking a town, dungeon or site sets the mode and
 * then the config to place; when the editor returns to Edit it calls back here and the menu goes
 * to Main. Opening and saving pass through LevelDocument and LevelLibrary, with a second click
 * needed before unsaved edits are dropped. Messages and document changes both end in
 * RefreshStatus, which rebuilds the status line and the warnings from the current level.
 */
#include "editor/LevelEditorUI.h"

#include "editor/ISceneryPlacer.h"
#include "editor/LevelEditor.h"
#include "editor/MapEditUI.h"
#include "editor/TerrainEditor.h"
#include "editor/TownEditUI.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "simulation/Configs.h"
#include "simulation/LevelCheck.h"
#include "simulation/LevelLayoutCheck.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/DungeonConfig.h"
#include "simulation/config/SharedVector2.h"
#include "simulation/config/SiteLevelConfig.h"

namespace editor {

namespace {

// Accepts null, so a panel that is not assigned is skipped and callers need no check of their own.
void Show(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Strips spaces and tabs at both ends and keeps those inside: for "  a b " the first kept index is
// 2 and the last is 4, so 3 characters remain. A blank string gives an empty one.
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Breaks `text` into lines of at most `width` characters at spaces; the
// labels do not wrap by themselves.
std::string Wrap(const std::string& text, std::size_t width, const std::string& indent)
{
    // With width 10 and a two-space indent, "- no town here" reaches 9 characters after "town";
    // "here" would make 14, so it starts a new line whose length counts the indent, 2 + 4 = 6. A
    // word longer than the width is never cut and overruns its line.
    std::string out;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            out += "\n" + indent;
            lineLength = indent.size();
        } else if (lineLength > 0) {
            out += " ";
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        start = end + 1;
    }
    return out;
}

} // namespace

// The tab is set before onMenuBack is hooked up, so this first ShowTab cannot call back into
// MenuBack.
void LevelEditorUI::Awake()
{
    Show(saveForm, false);
    Show(loadForm, false);
    ShowTab(ETab::Main);
    if (levelEditor != nullptr) {
        levelEditor->onMenuBack = [this] { MenuBack(); };
        m_DocumentChange = engine::Subscribe(levelEditor->OnDocumentChange, [this] {
            // A discard warning covers only the edits that existed when it was shown; after
            // another change the user has to confirm again.
            m_PendingDiscard.clear();
            RefreshStatus();
        });
    }
    RefreshSaveFiles();
}

void LevelEditorUI::OnDestroy()
{
    // Both callbacks capture this, so they are released here; otherwise the level editor could
    // call into a destroyed component.
    m_DocumentChange.Reset();
    if (levelEditor != nullptr) {
        levelEditor->onMenuBack = nullptr;
    }
}

void LevelEditorUI::ShowTab(ETab tab)
{
    // The tab being left is kept because the placer and the editor mode below react to the
    // transition, not just to the new tab.
    const ETab before = m_Tab;
    m_Tab = tab;
    Show(raceSelection, tab == ETab::Main);
    Show(townSelection, tab == ETab::Towns);
    Show(dungeonSelection, tab == ETab::Dungeons);
    Show(specialSelection, tab == ETab::Special);
    Show(scenerySelection, tab == ETab::Scenery);
    Show(brushEditUI, tab == ETab::Scenery);
    Show(terrainSelection, tab == ETab::Terrain);
    Show(terrainBrushEditUI, tab == ETab::Terrain);
    if (terrainEditor != nullptr) {
        terrainEditor->SetEnabled(tab == ETab::Terrain);
    }
    // True only when Scenery is entered or left, so the placer gets no repeated call when other
    // tabs change or the same tab is shown again.
    if (m_SceneryPlacer != nullptr && (before == ETab::Scenery) != (tab == ETab::Scenery)) {
        m_SceneryPlacer->SetPlacing(tab == ETab::Scenery);
    }
    if (levelEditor == nullptr) {
        return;
    }
    // The brush tabs put the editor in None, so it is neither building nor in Edit while a brush
    // is in use. Switching among the other tabs leaves the mode alone.
    if (tab == ETab::Scenery || tab == ETab::Terrain) {
        levelEditor->SetMode(ELevelEditorMode::None);
    } else if (before == ETab::Scenery || before == ETab::Terrain) {
        levelEditor->SetMode(ELevelEditorMode::Edit);
    }
}

void LevelEditorUI::OnSelectRace(sim::ERace race)
{
    m_CurrentRace = race;
    if (levelEditor != nullptr) {
        levelEditor->SetCurrentRace(race);
    }
    ShowTab(ETab::Towns);
    for (auto& [r, entries] : townSelections) {
        for (engine::GameObject* e : entries) {
            e->SetActive(r == race);
        }
    }
}

// Needs levelEditor to be set. For races other than Neutral, level is the town level and the
// garrison is put back to 0, so a number from an earlier neutral choice does not carry over.
void LevelEditorUI::OnSelectTown(int level)
{
    levelEditor->SetMode(ELevelEditorMode::TownBuilding);
    // A neutral town's record is chosen by its garrison: the entry passes
    // the largest garrison of its record, which the new town starts with.
    levelEditor->newTownPopulation = m_CurrentRace == sim::ERace::Neutral ? level : 0;
    levelEditor->SetCurrentConfig(sim::Configs::GetTownConfig(level, m_CurrentRace));
}

void LevelEditorUI::OnSelectDungeon(sim::EDungeonType type)
{
    levelEditor->SetMode(ELevelEditorMode::DungeonBuilding);
    levelEditor->SetCurrentDungeon(sim::Configs::GetDungeonConfig(type));
}

void LevelEditorUI::OnSelectSpecial(sim::ETownType type)
{
    // Tested before anything is changed, so a refused type leaves the editor's mode and current
    // site as they were.
    if (type != sim::ETownType::Bridge && type != sim::ETownType::NarrowPassage) {
        ShowMessage("Only bridges and narrow passages can be placed as special sites");
        return;
    }
    levelEditor->SetMode(ELevelEditorMode::SpecialBuilding);
    levelEditor->SetCurrentSpecial(sim::Configs::GetSpecialTownConfig(type));
}

// Runs from the editor's onMenuBack. Going from a brush tab to Main also sets Edit and lands here,
// but m_Tab is Main by then, so nothing more happens.
void LevelEditorUI::MenuBack()
{
    if (m_Tab == ETab::Towns || m_Tab == ETab::Dungeons || m_Tab == ETab::Special) {
        ShowTab(ETab::Main);
    }
}

void LevelEditorUI::SetSceneryPlacer(ISceneryPlacer* placer)
{
    m_SceneryPlacer = placer;
    if (placer != nullptr && scenerySelection != nullptr) {
        placer->FillSceneryList(*scenerySelection);
    }
}

void LevelEditorUI::Update()
{
    if (m_Tab != ETab::Scenery || m_SceneryPlacer == nullptr || levelEditor == nullptr) {
        return;
    }
    // Paints on every frame the button is held over the ground. The first frame with the button
    // up, or with the pointer over the UI, ends the stroke and commits it, so a whole stroke is
    // one undo step. A ray that misses the ground paints nothing but keeps the stroke open.
    if (engine::Input::GetMouseButton(1) && !engine::Input::IsPointerOverUI()) {
        if (const auto ground =
                levelEditor->GroundPoint(engine::Input::MousePosition(), LevelEditor::BUILD_RAY_LENGTH)) {
            m_SceneryPlacer->PaintAt(*ground, sceneryDeleteMode);
            m_SceneryStroke = true;
        }
    } else if (m_SceneryStroke) {
        m_SceneryStroke = false;
        levelEditor->CommitEdit();
    }
}

void LevelEditorUI::RefreshSaveFiles()
{
    m_MapSaves = LevelLibrary::Default().List();
    if (loadFormContent == nullptr) {
        return;
    }
    // The children are collected first so that destroying them cannot disturb the walk over the
    // child list.
    std::vector<engine::GameObject*> old;
    for (std::size_t k = 0; k < loadFormContent->ChildCount(); ++k) {
        old.push_back(loadFormContent->GetChild(k));
    }
    for (engine::GameObject* child : old) {
        child->SetActive(false);
        GetScene().Destroy(child);
    }
    if (!makeLoadEntry) {
        return;
    }
    for (std::size_t i = 0; i < m_MapSaves.size(); ++i) {
        // The entry captures an index, not a file; LoadMap looks it up in m_MapSaves at the time
        // of the click and checks its range.
        makeLoadEntry(*loadFormContent, static_cast<int>(i), m_MapSaves[i].name,
                      [this, i] { LoadMap(static_cast<int>(i)); });
    }
}

// Answers true at once when nothing is unsaved. Otherwise the first click on "New" stores that
// word and answers false, and a second one matches it and goes ahead. Clicking a level in between
// replaces the stored word, so New has to warn again.
bool LevelEditorUI::ConfirmDiscard(const std::string& what)
{
    if (levelEditor == nullptr || !levelEditor->Document().Modified() || m_PendingDiscard == what) {
        m_PendingDiscard.clear();
        return true;
    }
    m_PendingDiscard = what;
    ShowMessage("Unsaved edits: click " + what + " again to drop them");
    return false;
}

void LevelEditorUI::button_new()
{
    if (!ConfirmDiscard("New")) {
        return;
    }
    levelEditor->OpenDocument(LevelDocument::New("NewLevel", {8.0f, 4.5f}));
    if (mapEditUI != nullptr) {
        mapEditUI->ResetValues();
    }
    ShowMessage("A new level");
}

bool LevelEditorUI::LoadMap(int i)
{
    // The range test comes first because the confirmation reads the entry's name.
    if (i < 0 || i >= static_cast<int>(m_MapSaves.size()) ||
        !ConfirmDiscard(m_MapSaves[static_cast<std::size_t>(i)].name)) {
        return false;
    }
    if (!LoadFile(m_MapSaves[static_cast<std::size_t>(i)].file)) {
        return false;
    }
    // Set only after a successful load, so a failed one leaves button_refreshMap on the previous
    // level.
    m_CurrentLevelIndex = i;
    return true;
}

bool LevelEditorUI::LoadFile(const std::filesystem::path& file)
{
    // The file is read into a local document, and the level being edited is replaced only once
    // that has succeeded; a DataError leaves it untouched.
    LevelDocument document;
    try {
        document = LevelDocument::Open(file);
    } catch (const engine::DataError& e) {
        const std::string what = e.what();
        // rfind with position 0 is a prefix test. A message starting with INVALID_MAP_MESSAGE is
        // logged as two lines, the bare constant and then the file with the remaining detail;
        // another message is logged whole.
        engine::Log::Error(what.rfind(LevelDocument::INVALID_MAP_MESSAGE, 0) == 0
                               ? std::string(LevelDocument::INVALID_MAP_MESSAGE)
                               : what);
        if (what.rfind(LevelDocument::INVALID_MAP_MESSAGE, 0) == 0) {
            engine::Log::Error(file.string() + ": " +
                               what.substr(std::string(LevelDocument::INVALID_MAP_MESSAGE).size()));
        }
        ShowMessage("Could not open " + file.filename().string() + ": the level data is broken");
        return false;
    }
    Show(loadForm, false);
    levelEditor->OpenDocument(std::move(document));
    if (mapEditUI != nullptr) {
        mapEditUI->ResetValues();
    }
    if (saveName != nullptr) {
        saveName->SetTextWithoutNotify(levelEditor->Document().Name());
    }
    ShowMessage("Opened " + file.filename().string());
    return true;
}

// Goes through LoadMap, so unsaved edits are asked about here too. A negative index means there is
// nothing to reload.
void LevelEditorUI::button_refreshMap()
{
    if (m_CurrentLevelIndex >= 0) {
        LoadMap(m_CurrentLevelIndex);
    }
}

void LevelEditorUI::button_openLoadForm()
{
    RefreshSaveFiles();
    Show(saveForm, false);
    Show(loadForm, true);
}

void LevelEditorUI::button_closeLoadForm()
{
    Show(loadForm, false);
}

void LevelEditorUI::button_openSaveForm()
{
    Show(loadForm, false);
    // Only an empty field is filled, so a name typed earlier survives closing and reopening the
    // form.
    if (saveName != nullptr && saveName->GetText().empty()) {
        saveName->SetTextWithoutNotify(levelEditor->Document().Name());
    }
    RefreshStatus();
    Show(saveForm, true);
}

void LevelEditorUI::button_closeSaveForm()
{
    Show(saveForm, false);
}

std::filesystem::path LevelEditorUI::button_save()
{
    Show(saveForm, false);
    return SaveAs(saveName != nullptr ? saveName->GetText() : levelEditor->Document().Name());
}

// Answers the written file, or an empty path when the name is refused or the save fails.
std::filesystem::path LevelEditorUI::SaveAs(const std::string& rawName)
{
    const std::string name = Trim(rawName);
    // A slash would lead out of the library's folder, and the leading dot test also rules out "."
    // and "..".
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name[0] == '.') {
        ShowMessage("A level needs a name without slashes");
        return {};
    }
    LevelDocument& document = levelEditor->Document();
    const LevelLibrary library = LevelLibrary::Default();
    m_MapSaves = library.List();
    bool found = false;
    for (const LevelLibrary::Entry& e : m_MapSaves) {
        if (e.name != name) {
            continue;
        }
        found = true;
        // Saving over a different existing level takes over that level's asset, so its fields are
        // kept. When the entry is the document's own file, the document keeps the asset it has.
        if (e.file != document.File()) {
            try {
                document.UseAssetOf(LevelDocument::Open(e.file));
            } catch (const engine::DataError&) {
                // A broken asset of that name: only its fields are lost.
                document.UseNewAsset(name);
            }
        }
        break;
    }
    if (!found && name != document.Name()) {
        document.UseNewAsset(name);
    }
    // Has to follow the choice of asset, since the test above compares the new name with the
    // document's old one.
    document.SetName(name);
    const std::filesystem::path file = library.SaveFile(name);
    try {
        document.Save(file, LevelDocument::Now());
    } catch (const engine::DataError& e) {
        engine::Log::Error(e.what());
        ShowMessage(e.what());
        return {};
    }
    engine::Log::Info("Level saved to " + file.string());
    ShowMessage("Saved to " + (file.parent_path().filename() / file.filename()).string());
    RefreshSaveFiles();
    OnSaved.Raise(file);
    return file;
}

// The playability check reads the document's recorded text, while the owner and layout checks read
// the live map. An empty text skips the first check.
std::vector<std::string> LevelEditorUI::Warnings() const
{
    std::vector<std::string> list;
    if (levelEditor == nullptr) {
        return list;
    }
    const std::string& text = levelEditor->Document().Text();
    if (!text.empty()) {
        try {
            sim::CheckLevelCanBeBuilt(text, levelEditor->Document().Name());
        } catch (const engine::DataError& e) {
            list.push_back(std::string("cannot be played: ") + e.what());
        }
    }
    bool player = false;
    for (const auto& t : levelEditor->Map().Towns()) {
        player = player || t->owner == sim::ERace::Nyan;
    }
    if (!player) {
        list.push_back("the player owns no town");
    }
    for (std::string& w : sim::LevelLayoutCheck::Warnings(levelEditor->Map(), sim::Configs::MapSize().Value())) {
        list.push_back(std::move(w));
    }
    return list;
}

void LevelEditorUI::ShowMessage(const std::string& text)
{
    // The message is kept, so later refreshes repeat it until another one replaces it.
    m_Message = text;
    RefreshStatus();
}

void LevelEditorUI::RefreshStatus()
{
    if (levelEditor == nullptr) {
        return;
    }
    const LevelDocument& document = levelEditor->Document();
    if (status != nullptr) {
        status->SetText(document.Name() + (document.Modified() ? " *" : "") + "   " +
                        std::to_string(document.StepCount()) + " edits" +
                        (m_Message.empty() ? std::string() : "   " + m_Message));
    }
    const std::vector<std::string> list = Warnings();
    std::string text;
    std::string wide;
    // Eleven warnings show eight and then "... and 3 more"; the save form instead gives the full
    // count in its heading and wraps at twice the width.
    const std::size_t shown = std::min<std::size_t>(list.size(), 8);
    for (std::size_t i = 0; i < shown; ++i) {
        text += Wrap("- " + list[i], warningsLineLength, "  ") + "\n";
        wide += Wrap("- " + list[i], 2 * warningsLineLength, "  ") + "\n";
    }
    if (list.size() > shown) {
        text += "... and " + std::to_string(list.size() - shown) + " more\n";
    }
    if (warnings != nullptr) {
        warnings->SetText(list.empty() ? std::string("Layout checks pass") : text);
    }
    if (saveWarnings != nullptr) {
        saveWarnings->SetText(list.empty() ? std::string("The layout checks pass.")
                                           : std::to_string(list.size()) + " warning(s):\n" + wide);
    }
}

} // namespace editor
