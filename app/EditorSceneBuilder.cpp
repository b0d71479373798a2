/*
 * Builds the level editor next to an existing battle scene and wires its parts together with raw
 * pointers. BuildEditorScene makes the shared brush, ground, editor core and brushes first, then
 * the panels whose buttons call into them, and last the input, the layout and the way back from a
 * played level. The small helpers before it make the repeated widgets. The order counts, since
 * later parts take pointers to earlier ones. The editor's root and canvas are left inactive, while
 * the session object is switched on at the very end; the button in the level map's options calls
 * its Enter.
 */
#include "app/EditorSceneBuilder.h"

#include "app/BattleSceneBuilder.h"
#include "app/EditorLayout.h"
#include "app/EditorSceneryBrush.h"
#include "app/EditorSession.h"
#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "editor/Brush.h"
#include "editor/BrushEditUI.h"
#include "editor/CameraInitPosition.h"
#include "editor/LevelEditor.h"
#include "editor/LevelEditorUI.h"
#include "editor/MapEditUI.h"
#include "editor/PlayerInputsEditor.h"
#include "editor/TerrainEditor.h"
#include "editor/TownEditUI.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "levelmap/MetamapUI.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/BattleTemplates.h"
#include "presentation/scenery/ScenerySelection.h"
#include "presentation/terrain/GroundMesh.h"
#include "simulation/Configs.h"
#include "simulation/config/DungeonConfigs.h"
#include "simulation/config/MaterialConfig.h"
#include "simulation/config/NeutralTownLevelConfig.h"
#include "simulation/config/TownConfig.h"
#include "simulation/config/TownConfigManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float LIST_WIDTH = 250.0f;
constexpr float ENTRY_HEIGHT = 40.0f;
// Distance between the centres of neighbouring rows: 40 units of entry and a gap of 6.
constexpr float ENTRY_STEP = 46.0f;
constexpr float SIDE_WIDTH = 270.0f;
constexpr Vector2 TOP_LEFT_ANCHOR{0.0f, 1.0f};
constexpr Vector2 TOP_RIGHT_ANCHOR{1.0f, 1.0f};

// Everything lasts as long as the scene: the brush is shared by both brush
// panels and the terrain editor.
class EditorBrushHolder : public engine::Component {
public:
    // The brush panels, the terrain editor and the scenery brush hold this member's address, so
    // the component has to outlive them all. A size set in one panel therefore applies to both
    // brushes.
    editor::Brush brush;
};

// A flat list entry: a light plate with a caption that acts on a click.
engine::Button* Entry(const UiKit& ui, GameObject* parent, const std::string& name, const std::string& caption,
                      Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick, bool dark = false)
{
    // The pivot is the centre, so `position` is the middle of the plate, measured from the anchor.
    // An entry 84 wide at x = 50 from a left anchor covers 8 to 92. Callers have to add half the
    // size themselves.
    GameObject* object = ui.Element(parent, name, anchor, {0.5f, 0.5f}, position, size);
    engine::UIImage* face = ui.Panel(object, dark, 0.35f);
    face->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // This adds a subscriber and does not claim the button: a caller may pass an empty handler and
    // subscribe the real one later, once the objects it needs exist. The delete-mode and Help
    // buttons do that.
    button->OnClick().Subscribe(std::move(onClick));
    ui.Label(object, "Caption", caption, 20.0f, dark ? UiKit::CREAM : UiKit::INK, {0.5f, 0.5f}, {0.0f, 1.0f},
             {size.x - 12.0f, size.y - 4.0f});
    return button;
}

// A list panel entry at row `row` of a list.
engine::Button* Row(const UiKit& ui, GameObject* list, int row, const std::string& caption,
                    std::function<void()> onClick)
{
    // Row 0 has its centre 30 below the top of the list, and each further row lies 46 lower. Row 3
    // is centred at -30 - 138 = -168 and so covers 148 to 188. The width leaves 10 units free at
    // either side of the list.
    return Entry(ui, list, "Entry" + std::to_string(row), caption, {0.5f, 1.0f},
                 {0.0f, -30.0f - ENTRY_STEP * static_cast<float>(row)}, {LIST_WIDTH - 20.0f, ENTRY_HEIGHT},
                 std::move(onClick));
}

GameObject* List(const UiKit& ui, GameObject* parent, const std::string& name)
{
    // All lists of the left column get this same rectangle below the title, so they overlap and
    // are meant to be shown one at a time, by tab.
    return ui.Element(parent, name, {0.5f, 1.0f}, {0.0f, -56.0f}, {LIST_WIDTH, 600.0f});
}

engine::InputField* Field(const UiKit& ui, GameObject* parent, const std::string& name, Vector2 anchor,
                          Vector2 position, Vector2 size)
{
    GameObject* object = ui.Element(parent, name, anchor, {0.5f, 0.5f}, position, size);
    engine::UIImage* face = ui.Fill(object, UiKit::CREAM);
    auto* field = object->AddComponent<engine::InputField>();
    field->SetTargetGraphic(face);
    engine::Text* text = ui.Label(object, "Text", "", 22.0f, UiKit::INK, {0.5f, 0.5f}, {0.0f, 0.0f},
                                  {size.x - 12.0f, size.y}, engine::EHorizontalAlign::Left);
    field->SetTextComponent(text);
    // The limit holds for all fields made here, the number fields as well as the level's name in
    // the save form.
    field->SetCharacterLimit(40);
    return field;
}

engine::Slider* BrushSlider(const UiKit& ui, GameObject* parent, const std::string& caption, float y)
{
    // `y` is the top edge of the slider's line, measured down from the panel's top. The label's
    // pivot is moved to its top left corner so that the position means that corner. The caption
    // then covers x 12 to 102, and the bar starts at 104.
    ui.Label(parent, caption + "Caption", caption, 18.0f, UiKit::CREAM, {0.0f, 1.0f}, {12.0f, y}, {90.0f, 30.0f},
             engine::EHorizontalAlign::Left)
        ->GetGameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot({0.0f, 1.0f});
    // The bar is 22 high and starts 4 below the caption's top, which centres it on the 30-high
    // caption (4 + 22 + 4). Its width of 126 ends it at x = 230, inside the 238-wide brush panel.
    GameObject* object = ui.Element(parent, caption + "Slider", {0.0f, 1.0f}, {0.0f, 1.0f}, {104.0f, y - 4.0f},
                                    {LIST_WIDTH - 124.0f, 22.0f});
    auto* slider = object->AddComponent<engine::Slider>();
    engine::UIImage* track = ui.Fill(object, {0.2f, 0.16f, 0.24f, 1.0f});
    slider->SetTargetGraphic(track);
    GameObject* fill = ui.Stretched(object, "Fill");
    auto* fillImage = ui.Fill(fill, UiKit::GOLD);
    // The fill lies over the track, which is the slider's target graphic. With its raycast off, a
    // press on the filled part still goes to the track.
    fillImage->SetRaycastTarget(false);
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    return slider;
}

// Called once for the scenery and once for the terrain panel with the same brush, so each panel
// has its own sliders but edits shared values. The sliders get no range or start value here,
// unlike those of the scenery weights.
void BuildBrushPanel(const UiKit& ui, GameObject* panel, editor::Brush& brush, const std::string& hint)
{
    ui.Panel(panel, true, 0.35f);
    auto* edit = panel->AddComponent<editor::BrushEditUI>();
    edit->brush = &brush;
    edit->brushSize = BrushSlider(ui, panel, "Size", -12.0f);
    edit->brushIntensity = BrushSlider(ui, panel, "Strength", -48.0f);
    // Both slider pointers are assigned before either subscription, because one shared handler
    // serves both. It gets no value passed: the lambda drops the slider's argument and
    // OnBrushValueChange works without it.
    edit->brushSize->OnValueChanged().Subscribe([edit](float) { edit->OnBrushValueChange(); });
    edit->brushIntensity->OnValueChanged().Subscribe([edit](float) { edit->OnBrushValueChange(); });
    ui.Label(panel, "Hint", hint, 16.0f, UiKit::CREAM, {0.5f, 0.0f}, {0.0f, 8.0f}, {LIST_WIDTH - 20.0f, 40.0f});
}

// One kind of the scenery list: a toggle, the kind's name and its weight.
void SceneryWeightRow(const UiKit& ui, GameObject& list, int row, const std::string& caption,
                      pres::ScenerySelection& weight)
{
    constexpr float ROW_STEP = 36.0f;
    // Rows are 36 apart and 32 high, which leaves a gap of 4; row 2 is centred at -22 - 72 = -94.
    // The toggle and the slider below keep a reference to `weight`, so that object has to stay at
    // its address for as long as the row exists.
    GameObject* entry = ui.Element(&list, "Kind" + std::to_string(row), {0.5f, 1.0f}, {0.5f, 0.5f},
                                   {0.0f, -22.0f - ROW_STEP * static_cast<float>(row)}, {LIST_WIDTH - 20.0f, 32.0f});
    ui.Panel(entry, false, 0.3f);
    GameObject* box = ui.Element(entry, "Toggle", {0.0f, 0.5f}, {0.5f, 0.5f}, {18.0f, 0.0f}, {24.0f, 24.0f});
    engine::UIImage* face = ui.Fill(box, {0.2f, 0.16f, 0.24f, 1.0f});
    face->SetRaycastTarget(true);
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(face);
    GameObject* tick = ui.Element(box, "Tick", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {14.0f, 14.0f});
    engine::UIImage* tickImage = ui.Fill(tick, UiKit::GOLD);
    tickImage->SetRaycastTarget(false);
    toggle->SetGraphic(tickImage);
    // The tick means that the kind is in use, the opposite of Disabled. The start state is set
    // without a notification, so that making a row does not count as a change by the user; the
    // same holds for the slider's value below.
    toggle->SetIsOnWithoutNotify(!weight.Disabled());
    toggle->OnValueChanged().Subscribe([&weight](bool on) { weight.OnToggle(on); });
    // The pivot is put on the left edge so that x = 36 is where the caption begins. It ends at 36
    // + 114 = 150, which is just where the weight bar starts in the 230-wide row (230 - 8 - 72),
    // so a longer caption area would run under the bar.
    ui.Label(entry, "Caption", caption, 15.0f, UiKit::INK, {0.0f, 0.5f}, {36.0f, 0.0f}, {114.0f, 30.0f},
             engine::EHorizontalAlign::Left)
        ->GetGameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot({0.0f, 0.5f});
    GameObject* bar = ui.Element(entry, "Weight", {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, {72.0f, 18.0f});
    auto* slider = bar->AddComponent<engine::Slider>();
    engine::UIImage* track = ui.Fill(bar, {0.2f, 0.16f, 0.24f, 1.0f});
    slider->SetTargetGraphic(track);
    GameObject* fill = ui.Stretched(bar, "Fill");
    auto* fillImage = ui.Fill(fill, UiKit::GOLD);
    fillImage->SetRaycastTarget(false);
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    // The range is set before the value, so that the stored weight is placed on the 0 to 1 scale
    // the slider will keep.
    slider->SetRange(0.0f, 1.0f);
    slider->SetValueWithoutNotify(weight.SliderValue());
    slider->OnValueChanged().Subscribe([&weight](float value) { weight.OnSliderValueChange(value); });
}

// The adjacent literals join into one string, with the line breaks placed by hand. The twelve
// lines have to fit the help overlay's text area of 720 x 330 at size 17. The text describes
// gestures handled in other classes, so a change to the controls needs a change here too.
const char* HELP_TEXT = "Left list: pick a faction and a town level, a dungeon or a special site,\n"
                        "then click on the map to place it (Escape or a click on a panel cancels).\n"
                        "Special sites snap onto the nearest road (red: no road near enough).\n"
                        "Click a town to select it; drag from one town to another to link them.\n"
                        "Right-drag a town to move it. U: next label position. Delete: remove it.\n"
                        "Drag empty ground to pan, the wheel zooms. Drag the camera marker to move\n"
                        "the level's start view.\n"
                        "Terrain tab: pick a material and paint with the right button.\n"
                        "Scenery tab: scatter with the right button; Brush: delete removes.\n"
                        "Ctrl+Z undo, Ctrl+Y (or Ctrl+Shift+Z) redo.  F1: this help.\n"
                        "Play runs the level; Home or Editor brings you back with your edit.\n"
                        "Check lets the bot play it and proposes star times.";

} // namespace

// Reads the town, dungeon and material configs while it builds the lists, so these have to be
// loaded before the call; later changes to them do not reach the entries. `battle` is kept by
// address in the session, so the caller's object must outlive it and must not be a temporary. The
// returned pointers refer to objects of the scene.
EditorScene BuildEditorScene(engine::Scene& scene, const BattleScene& battle)
{
    EditorScene built;
    GameObject* sessionObject = scene.CreateGameObject("EditorSession");
    // Kept inactive while its fields are filled over the rest of the function, so that the session
    // starts work with its buttons, check table and battle in place. It is switched on as the last
    // step.
    sessionObject->SetActive(false);
    built.session = sessionObject->AddComponent<EditorSession>();
    auto* brushHolder = sessionObject->AddComponent<EditorBrushHolder>();
    editor::Brush& brush = brushHolder->brush;
    // The brush is initialised before anything receives its address, so no panel or editor can see
    // it unset.
    brush.Init(2.0f, 50.0f);

    GameObject* root = scene.CreateGameObject("Editor");
    // Nothing here switches the root on again, so the editor starts hidden and the battle scene
    // keeps the screen. The canvas is not a child of this root and has a switch of its own, so
    // showing or hiding the editor means handling both.
    root->SetActive(false);
    built.root = root;
    GameObject* views = scene.CreateGameObject("EditorViews", root);
    GameObject* towns = scene.CreateGameObject("EditorTowns", views);

    GameObject* groundObject = scene.CreateGameObject("EditorGround", views);
    built.ground = groundObject->AddComponent<pres::GroundMesh>();
    built.ground->editorGround = true;
    built.ground->terrainParent = views;

    // The camera start marker first: it takes a press before the editor input.
    GameObject* marker = scene.CreateGameObject("CameraStart", root);
    marker->GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
    auto* markerSprite = marker->AddComponent<engine::SpriteRenderer>();
    markerSprite->SetSprite(pres::ArtCatalogue::Instance().Get("ring/highlight"));
    markerSprite->SetColor({0.4f, 0.8f, 1.0f, 0.9f});
    markerSprite->SetSortingLayerName("Effects");
    marker->GetTransform().SetLocalScale({0.6f, 0.6f, 1.0f});

    GameObject* editorObject = scene.CreateGameObject("LevelEditor", root);
    built.levelEditor = editorObject->AddComponent<editor::LevelEditor>();
    // The core gets the battle's own templates, so towns, bridges and narrow passages placed in
    // the editor come from the same source as those of a battle.
    built.levelEditor->townTemplate = pres::BattleTemplates::Town();
    built.levelEditor->bridgeTemplate = pres::BattleTemplates::Bridge();
    built.levelEditor->narrowPassageTemplate = pres::BattleTemplates::NarrowPassage();
    built.levelEditor->townParent = towns;
    built.levelEditor->groundMesh = built.ground;
    // The marker's component is added only here because it needs the editor core, while the marker
    // object itself was created earlier to keep its place ahead of the input.
    built.cameraStart = marker->AddComponent<editor::CameraInitPosition>();
    built.cameraStart->levelEditor = built.levelEditor;

    GameObject* terrainObject = scene.CreateGameObject("TerrainEditor", root);
    GameObject* circle = scene.CreateGameObject("BrushCircle", root);
    auto* circleSprite = circle->AddComponent<engine::SpriteRenderer>();
    circleSprite->SetSprite(pres::ArtCatalogue::Instance().Get("ring/highlight"));
    circleSprite->SetColor({1.0f, 1.0f, 1.0f, 0.7f});
    circleSprite->SetSortingLayerName("Effects");
    circle->SetActive(false);
    built.terrainEditor = terrainObject->AddComponent<editor::TerrainEditor>();
    built.terrainEditor->circle = circle;
    built.terrainEditor->brush = &brush;
    built.terrainEditor->levelEditor = built.levelEditor;
    // The terrain brush starts switched off. Painting, scattering scenery and moving towns all use
    // the right button, so a brush that was on from the start would compete with the other two.
    built.terrainEditor->SetEnabled(false);

    // The scenery brush, after the editor core: it follows the core's map.
    GameObject* sceneryViews = scene.CreateGameObject("EditorScenery", views);
    GameObject* sceneryObject = scene.CreateGameObject("SceneryBrush", root);
    GameObject* sceneryCircle = scene.CreateGameObject("SceneryBrushCircle", root);
    auto* sceneryCircleSprite = sceneryCircle->AddComponent<engine::SpriteRenderer>();
    sceneryCircleSprite->SetSprite(pres::ArtCatalogue::Instance().Get("ring/highlight"));
    sceneryCircleSprite->SetColor({0.7f, 1.0f, 0.6f, 0.7f});
    sceneryCircleSprite->SetSortingLayerName("Effects");
    sceneryCircle->SetActive(false);
    built.sceneryBrush = sceneryObject->AddComponent<EditorSceneryBrush>();
    built.sceneryBrush->levelEditor = built.levelEditor;
    // The same brush the terrain editor uses, so size and strength carry over between the two
    // tools. The scenery circle is a separate object with a green tint, which tells the user which
    // tool is at work.
    built.sceneryBrush->brush = &brush;
    built.sceneryBrush->ground = built.ground;
    built.sceneryBrush->sceneryParent = sceneryViews;
    built.sceneryBrush->sceneryTemplate = pres::BattleTemplates::Scenery();
    built.sceneryBrush->circle = sceneryCircle;

    // The panels.
    GameObject* canvas = UiKit::Canvas(scene, nullptr, "EditorCanvas", 25);
    canvas->SetActive(false);
    built.canvas = canvas;
    auto* fonts = canvas->AddComponent<FontSet>();
    const UiKit ui(scene, *fonts);

    GameObject* left = ui.Element(canvas, "Lists", TOP_LEFT_ANCHOR, {0.0f, 1.0f}, {8.0f, -8.0f}, {LIST_WIDTH, 704.0f});
    // The background is a raycast target as well, so a press in the gaps between the entries still
    // lands on the interface. The other panels of this canvas do the same.
    ui.Panel(left, true, 0.4f)->SetRaycastTarget(true);
    ui.Label(left, "Title", "Level editor", 28.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -26.0f}, {LIST_WIDTH, 40.0f},
             engine::EHorizontalAlign::Center, 2);

    GameObject* uiObject = scene.CreateGameObject("LevelEditorUI", canvas);
    // Inactive until the panels, forms and labels it points to exist. Its fields are filled in
    // step with the building below, and it is switched on after the input.
    uiObject->SetActive(false);
    auto* editorUi = uiObject->AddComponent<editor::LevelEditorUI>();
    built.ui = editorUi;
    editorUi->levelEditor = built.levelEditor;
    editorUi->terrainEditor = built.terrainEditor;

    // Main list: the factions, then the tabs.
    GameObject* main = List(ui, left, "RaceSelection");
    GameObject* townList = List(ui, left, "TownSelection");
    GameObject* dungeonList = List(ui, left, "DungeonSelection");
    GameObject* specialList = List(ui, left, "SpecialSelection");
    GameObject* sceneryList = List(ui, left, "ScenerySelection");
    GameObject* terrainList = List(ui, left, "TerrainSelection");
    editorUi->raceSelection = main;
    editorUi->townSelection = townList;
    editorUi->dungeonSelection = dungeonList;
    editorUi->specialSelection = specialList;
    editorUi->scenerySelection = sceneryList;
    editorUi->terrainSelection = terrainList;
    using Tab = editor::LevelEditorUI::ETab;
    // One counter runs through the factions and then the tabs, so the tabs move down by themselves
    // when a faction is added. With five factions, Dungeons is row 5 and Terrain row 8, centred at
    // -30 - 368 = -398.
    int row = 0;
    const std::vector<std::pair<sim::ERace, std::string>> factions{{sim::ERace::Nyan, "Player (Nyan)"},
                                                                   {sim::ERace::Zombies, "Zombies"},
                                                                   {sim::ERace::Toasters, "Toasters"},
                                                                   {sim::ERace::Frog, "Frog"},
                                                                   {sim::ERace::Neutral, "Neutral"}};
    // The largest number of town rows of any faction. The shared Back entry goes on that row: with
    // factions of 3, 5 and 4 levels it lands on row 5, just under the longest list, and no
    // faction's rows cover it.
    int townRows = 0;
    for (const auto& [race, caption] : factions) {
        // The capture `race = race` makes a copy under the same name, since a structured binding
        // cannot be captured directly before C++20.
        Row(ui, main, row++, caption, [editorUi, race = race] { editorUi->OnSelectRace(race); });
        // The rows of all factions go into the one town list and each faction starts again at row
        // 0, so they lie on top of each other. This table records which rows belong to which race,
        // so that one race's rows can be shown without the others. A faction without a config
        // leaves its list empty.
        std::vector<GameObject*>& entries = editorUi->townSelections[race];
        int k = 0;
        if (race == sim::ERace::Neutral) {
            for (const sim::NeutralTownLevelConfig& c :
                 sim::Configs::TownConfigManager().neutralTownConfig.townConfigs) {
                // Neutral towns are chosen by their largest garrison: OnSelectTown receives the
                // population here, but the level for the other factions. The caption shows both
                // numbers. Whoever changes that call has to keep the two meanings apart by the
                // selected race.
                const int pop = c.maxPop;
                entries.push_back(&Row(ui, townList, k++,
                                       "Level " + std::to_string(c.level) + " (" + std::to_string(pop) + " soldiers)",
                                       [editorUi, pop] { editorUi->OnSelectTown(pop); })
                                       ->GetGameObject());
            }
        } else if (const auto found = sim::Configs::TownConfigManager().ConfigByRace().find(race);
                   found != sim::Configs::TownConfigManager().ConfigByRace().end()) {
            for (const sim::TownLevelConfig& c : found->second->townLevelsConfig) {
                // The level is copied so that the handler holds a plain value and no reference to
                // the loop's config entry. The dungeon types and material values below are copied
                // for the same reason.
                const int level = c.level;
                entries.push_back(&Row(ui, townList, k++, "Level " + std::to_string(level), [editorUi, level] {
                                       editorUi->OnSelectTown(level);
                                   })->GetGameObject());
            }
        }
        townRows = std::max(townRows, k);
    }
    Row(ui, townList, townRows, "Back", [editorUi] { editorUi->ShowTab(Tab::Main); });
    Row(ui, main, row++, "Dungeons", [editorUi] { editorUi->ShowTab(Tab::Dungeons); });
    Row(ui, main, row++, "Special", [editorUi] { editorUi->ShowTab(Tab::Special); });
    Row(ui, main, row++, "Scenery", [editorUi] { editorUi->ShowTab(Tab::Scenery); });
    Row(ui, main, row++, "Terrain", [editorUi] { editorUi->ShowTab(Tab::Terrain); });

    int d = 0;
    for (const sim::DungeonConfig& c : sim::Configs::DungeonConfigs().dungeonConfigs) {
        const sim::EDungeonType type = c.type;
        Row(ui, dungeonList, d++, sim::DungeonTypeName(type), [editorUi, type] { editorUi->OnSelectDungeon(type); });
    }
    // After the loop `d` is the first free row, so Back follows the last dungeon and sits on row 0
    // if there are none.
    Row(ui, dungeonList, d, "Back", [editorUi] { editorUi->ShowTab(Tab::Main); });
    Row(ui, specialList, 0, "Bridge", [editorUi] { editorUi->OnSelectSpecial(sim::ETownType::Bridge); });
    Row(ui, specialList, 1, "Narrow passage", [editorUi] { editorUi->OnSelectSpecial(sim::ETownType::NarrowPassage); });
    Row(ui, specialList, 2, "Back", [editorUi] { editorUi->ShowTab(Tab::Main); });

    // Scenery: the placer fills the entries; the brush and the mode stay here.
    // One line above the brush panel, below the kinds' rows.
    GameObject* sceneryTools = ui.Element(sceneryList, "Tools", {0.5f, 0.0f}, {0.0f, 96.0f}, {LIST_WIDTH, 52.0f});
    // The handler is empty because the real one has to change this button's caption, which exists
    // only once Entry has returned. The button covers -115 to 51 from the middle and Back covers
    // 57 to 115, so together they fill the 230 units of a normal row with a gap of 6.
    engine::Button* deleteMode = Entry(ui, sceneryTools, "DeleteMode", "Brush: add", {0.5f, 1.0f}, {-32.0f, -24.0f},
                                       {166.0f, ENTRY_HEIGHT}, [] {});
    // The canvas is still inactive at this point, so the search is told to include inactive
    // objects.
    engine::Text* deleteModeCaption = deleteMode->GetGameObject().GetComponentInChildren<engine::Text>(true);
    deleteMode->OnClick().Subscribe([editorUi, deleteModeCaption] {
        // The flag is flipped first; the caption and the message then both read the new state.
        // Anything else that changes the flag would leave the caption behind, as it is written
        // only in this handler.
        editorUi->sceneryDeleteMode = !editorUi->sceneryDeleteMode;
        deleteModeCaption->SetText(editorUi->sceneryDeleteMode ? "Brush: delete" : "Brush: add");
        editorUi->ShowMessage(editorUi->sceneryDeleteMode ? "Scenery brush deletes" : "Scenery brush adds");
    });
    Entry(ui, sceneryTools, "Back", "Back", {0.5f, 1.0f}, {86.0f, -24.0f}, {58.0f, ENTRY_HEIGHT},
          [editorUi] { editorUi->ShowTab(Tab::Main); });
    // The lambda takes its own copy of `ui`, because the local one ends with this function while
    // rows can still be asked for later. The weight is passed on by reference and belongs to the
    // brush's side.
    built.sceneryBrush->makeRow = [ui](GameObject& list, int kind, const std::string& caption,
                                       pres::ScenerySelection& weight) {
        SceneryWeightRow(ui, list, kind, caption, weight);
    };
    // Handed over after makeRow is set, so the placer is able to make its rows from the moment the
    // interface knows it.
    editorUi->SetSceneryPlacer(built.sceneryBrush);

    int m = 0;
    auto* terrain = built.terrainEditor;
    for (const auto& material : sim::Configs::GetMaterialConfigs()) {
        const Vector2 value = material->value;
        Row(ui, terrainList, m++, material->name, [terrain, value] { terrain->SetValue(value); });
    }
    // Without any material configs the list falls back to three fixed materials, so that terrain
    // can still be painted. The counter runs on, so Clear all and Back follow directly in both
    // cases: on rows 3 and 4 with the fallback.
    if (m == 0) {
        Row(ui, terrainList, m++, "Grass", [terrain] { terrain->SetValue({0.0f, 0.0f}); });
        Row(ui, terrainList, m++, "River bank", [terrain] { terrain->SetValue({0.8f, 0.0f}); });
        Row(ui, terrainList, m++, "Water", [terrain] { terrain->SetValue({1.0f, 1.0f}); });
    }
    Row(ui, terrainList, m++, "Clear all", [terrain] { terrain->Clear(); });
    Row(ui, terrainList, m, "Back", [editorUi] { editorUi->ShowTab(Tab::Main); });

    // The scenery and the terrain brush panel occupy the same place at the bottom of the left
    // column and differ in their hint. The interface gets both, to show the one that fits the tab.
    GameObject* sceneryBrush =
        ui.Element(left, "SceneryBrush", {0.5f, 0.0f}, {0.0f, 8.0f}, {LIST_WIDTH - 12.0f, 130.0f});
    BuildBrushPanel(ui, sceneryBrush, brush, "Right button: scatter");
    GameObject* terrainBrush =
        ui.Element(left, "TerrainBrush", {0.5f, 0.0f}, {0.0f, 8.0f}, {LIST_WIDTH - 12.0f, 130.0f});
    BuildBrushPanel(ui, terrainBrush, brush, "Right button: paint");
    editorUi->brushEditUI = sceneryBrush;
    editorUi->terrainBrushEditUI = terrainBrush;

    // The tool bar.
    GameObject* bar = ui.Element(canvas, "ToolBar", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {740.0f, 96.0f});
    ui.Panel(bar, true, 0.4f)->SetRaycastTarget(true);
    // Plain pointers for the handlers to capture by value. Capturing `built` by reference instead
    // would leave them with a dangling local once this function returns.
    editor::LevelEditor* core = built.levelEditor;
    EditorSession* session = built.session;
    // Help has to stay the last entry: its handler is empty here because the input it calls does
    // not exist yet, and the code further down finds the button as the last one in the bar. A tool
    // added after it would receive the help action instead.
    const std::vector<std::pair<std::string, std::function<void()>>> tools{
        {"New", [editorUi] { editorUi->button_new(); }},
        {"Load", [editorUi] { editorUi->button_openLoadForm(); }},
        {"Save", [editorUi] { editorUi->button_openSaveForm(); }},
        {"Undo", [core] { core->Undo(); }},
        {"Redo", [core] { core->Redo(); }},
        {"Play", [session] { session->Play(); }},
        {"Check", [session] { session->Check(); }},
        {"Help", [] {}},
    };
    for (std::size_t i = 0; i < tools.size(); ++i) {
        // The centres are 91 apart and the buttons 84 wide, which leaves 7 between them. The
        // eighth is centred at 50 + 637 = 687 and ends at 729, inside the 740-wide bar; a ninth
        // would not fit without a change to these numbers.
        Entry(ui, bar, tools[i].first + "Button", tools[i].first, {0.0f, 1.0f},
              {50.0f + 91.0f * static_cast<float>(i), -28.0f}, {84.0f, 40.0f}, tools[i].second);
    }
    editorUi->status = ui.Label(bar, "Status", "", 17.0f, UiKit::CREAM, {0.5f, 0.0f}, {0.0f, 14.0f}, {720.0f, 26.0f});

    // The property panels and the warnings, at the right.
    GameObject* right =
        ui.Element(canvas, "Properties", TOP_RIGHT_ANCHOR, {1.0f, 1.0f}, {-8.0f, -8.0f}, {SIDE_WIDTH, 704.0f});
    // The right column is 704 high: the map panel takes the top 120, the town panel runs from 128
    // to 318, and the warnings take the bottom 370, from 334 down. A taller town panel has 16
    // units to grow before it meets the warnings.
    GameObject* mapPanel = ui.Element(right, "MapEditUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {SIDE_WIDTH, 120.0f});
    ui.Panel(mapPanel, true, 0.4f)->SetRaycastTarget(true);
    ui.Label(mapPanel, "Title", "Map size", 22.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -20.0f}, {SIDE_WIDTH, 30.0f});
    built.mapEditUI = mapPanel->AddComponent<editor::MapEditUI>();
    built.mapEditUI->levelEditor = core;
    ui.Label(mapPanel, "X", "X", 22.0f, UiKit::CREAM, {0.5f, 0.0f}, {-105.0f, 30.0f}, {30.0f, 40.0f});
    built.mapEditUI->x = Field(ui, mapPanel, "XField", {0.5f, 0.0f}, {-45.0f, 50.0f}, {80.0f, 40.0f});
    ui.Label(mapPanel, "Y", "Y", 22.0f, UiKit::CREAM, {0.5f, 0.0f}, {25.0f, 30.0f}, {30.0f, 40.0f});
    built.mapEditUI->y = Field(ui, mapPanel, "YField", {0.5f, 0.0f}, {85.0f, 50.0f}, {80.0f, 40.0f});
    auto* mapEdit = built.mapEditUI;
    // Both fields lead to the same handler, which gets neither the typed text nor the axis, so the
    // change of one field is handled with the other's present content. It runs when editing ends,
    // not at each key.
    built.mapEditUI->x->OnEndEdit().Subscribe([mapEdit](const std::string&) { mapEdit->OnChangeMapSize(); });
    built.mapEditUI->y->OnEndEdit().Subscribe([mapEdit](const std::string&) { mapEdit->OnChangeMapSize(); });
    editorUi->mapEditUI = built.mapEditUI;

    GameObject* townPanel = ui.Element(right, "TownEditUI", {0.5f, 1.0f}, {0.0f, -128.0f}, {SIDE_WIDTH, 190.0f});
    ui.Panel(townPanel, true, 0.4f)->SetRaycastTarget(true);
    built.townEditUI = townPanel->AddComponent<editor::TownEditUI>();
    built.townEditUI->levelEditor = core;
    built.townEditUI->title =
        ui.Label(townPanel, "Title", "", 19.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -20.0f}, {SIDE_WIDTH - 16.0f, 30.0f});
    ui.Label(townPanel, "GarrisonCaption", "Soldiers", 20.0f, UiKit::CREAM, {0.0f, 1.0f}, {20.0f, -48.0f},
             {100.0f, 36.0f});
    built.townEditUI->populationCount =
        Field(ui, townPanel, "Population", {0.0f, 1.0f}, {175.0f, -66.0f}, {90.0f, 38.0f});
    auto* townEdit = built.townEditUI;
    built.townEditUI->populationCount->OnEndEdit().Subscribe(
        [townEdit](const std::string&) { townEdit->OnChangePopulationCount(); });
    const int steps[] = {-5, -1, 1, 5};
    for (int i = 0; i < 4; ++i) {
        const int step = steps[i];
        // The plus sign is added for positive steps only, since to_string already writes the
        // minus: the captions are -5, -1, +1 and +5. The centres run from 40 to 229, so the last
        // button ends at 257 in the 270-wide panel.
        Entry(ui, townPanel, "Add" + std::to_string(step), (step > 0 ? "+" : "") + std::to_string(step), {0.0f, 1.0f},
              {40.0f + 63.0f * static_cast<float>(i), -108.0f}, {56.0f, 36.0f},
              [townEdit, step] { townEdit->button_addPopulation(step); });
    }
    Entry(
        ui, townPanel, "RemoveTown", "Remove", {0.5f, 0.0f}, {0.0f, 28.0f}, {150.0f, 38.0f},
        [townEdit] { townEdit->button_removeTown(); }, true);
    editorUi->townEditUI = built.townEditUI;

    GameObject* warningPanel = ui.Element(right, "Warnings", {0.5f, 0.0f}, {0.0f, 0.0f}, {SIDE_WIDTH, 370.0f});
    ui.Panel(warningPanel, true, 0.4f)->SetRaycastTarget(true);
    ui.Label(warningPanel, "Title", "Layout checks", 22.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -20.0f},
             {SIDE_WIDTH, 30.0f});
    editorUi->warnings = ui.Label(warningPanel, "Text", "", 15.0f, UiKit::CREAM, {0.5f, 1.0f}, {0.0f, -48.0f},
                                  {SIDE_WIDTH - 20.0f, 310.0f}, engine::EHorizontalAlign::Left);
    // Top alignment makes the list of warnings grow down from the title, whatever its length,
    // where a centred text would shift with each added line.
    editorUi->warnings->SetAlignment(engine::EHorizontalAlign::Left, engine::EVerticalAlign::Top);

    // The load form: every level asset, in columns.
    GameObject* loadForm = ui.Element(canvas, "LoadForm", {0.5f, 0.5f}, {0.0f, -20.0f}, {720.0f, 560.0f});
    ui.Panel(loadForm, true, 0.4f)->SetRaycastTarget(true);
    ui.Label(loadForm, "Title", "Open a level", 28.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -28.0f}, {700.0f, 40.0f});
    GameObject* loadContent = ui.Element(loadForm, "Content", {0.5f, 1.0f}, {0.0f, -64.0f}, {700.0f, 440.0f});
    Entry(
        ui, loadForm, "Close", "Cancel", {0.5f, 0.0f}, {0.0f, 34.0f}, {160.0f, 40.0f},
        [editorUi] { editorUi->button_closeLoadForm(); }, true);
    editorUi->loadForm = loadForm;
    editorUi->loadFormContent = loadContent;
    editorUi->makeLoadEntry = [ui](GameObject& list, int index, const std::string& label,
                                   std::function<void()> onClick) {
        const int column = index % 3;
        const int line = index / 3;
        Entry(ui, &list, "Level" + std::to_string(index), label, {0.5f, 1.0f},
              {-230.0f + 230.0f * static_cast<float>(column), -24.0f - 44.0f * static_cast<float>(line)},
              {220.0f, 38.0f}, std::move(onClick));
    };

    // The save form.
    GameObject* saveForm = ui.Element(canvas, "SaveForm", {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 420.0f});
    ui.Panel(saveForm, true, 0.4f)->SetRaycastTarget(true);
    ui.Label(saveForm, "Title", "Save the level", 28.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -28.0f}, {600.0f, 40.0f});
    ui.Label(saveForm, "NameCaption", "Name", 22.0f, UiKit::CREAM, {0.0f, 1.0f}, {40.0f, -64.0f}, {90.0f, 40.0f});
    editorUi->saveName = Field(ui, saveForm, "Name", {0.0f, 1.0f}, {340.0f, -84.0f}, {400.0f, 42.0f});
    editorUi->saveWarnings = ui.Label(saveForm, "Warnings", "", 16.0f, UiKit::CREAM, {0.5f, 1.0f}, {0.0f, -120.0f},
                                      {580.0f, 230.0f}, engine::EHorizontalAlign::Left);
    editorUi->saveWarnings->SetAlignment(engine::EHorizontalAlign::Left, engine::EVerticalAlign::Top);
    Entry(ui, saveForm, "Save", "Save", {0.5f, 0.0f}, {-90.0f, 34.0f}, {160.0f, 42.0f},
          [editorUi] { editorUi->button_save(); });
    Entry(
        ui, saveForm, "Cancel", "Cancel", {0.5f, 0.0f}, {90.0f, 34.0f}, {160.0f, 42.0f},
        [editorUi] { editorUi->button_closeSaveForm(); }, true);
    editorUi->saveForm = saveForm;

    // The check table.
    GameObject* checkPanel = ui.Element(canvas, "CheckPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 420.0f});
    ui.Panel(checkPanel, true, 0.4f)->SetRaycastTarget(true);
    ui.Label(checkPanel, "Title", "Bot check", 28.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -28.0f}, {540.0f, 40.0f});
    // The table starts empty and belongs to the session, which also gets the panel itself below.
    // The two are set separately, so both have to be kept when the panel is rebuilt.
    built.session->checkTable = ui.Label(checkPanel, "Table", "", 18.0f, UiKit::CREAM, {0.5f, 1.0f}, {0.0f, -64.0f},
                                         {500.0f, 280.0f}, engine::EHorizontalAlign::Left);
    built.session->checkTable->SetAlignment(engine::EHorizontalAlign::Left, engine::EVerticalAlign::Top);
    Entry(ui, checkPanel, "Use", "Use these times", {0.5f, 0.0f}, {-100.0f, 34.0f}, {190.0f, 42.0f},
          [session] { session->UseProposedStars(); });
    Entry(
        ui, checkPanel, "Close", "Close", {0.5f, 0.0f}, {110.0f, 34.0f}, {150.0f, 42.0f},
        [checkPanel] { checkPanel->SetActive(false); }, true);
    checkPanel->SetActive(false);

    // The help overlay.
    GameObject* help = ui.Element(canvas, "Help", {0.5f, 0.5f}, {0.0f, -10.0f}, {760.0f, 420.0f});
    ui.Panel(help, true, 0.4f)->SetRaycastTarget(true);
    ui.Label(help, "Title", "Editor controls", 28.0f, UiKit::GOLD, {0.5f, 1.0f}, {0.0f, -28.0f}, {740.0f, 40.0f});
    ui.Label(help, "Text", HELP_TEXT, 17.0f, UiKit::CREAM, {0.5f, 0.5f}, {0.0f, -20.0f}, {720.0f, 330.0f},
             engine::EHorizontalAlign::Left);
    Entry(
        ui, help, "Close", "Close", {1.0f, 1.0f}, {-70.0f, -28.0f}, {110.0f, 38.0f}, [help] { help->SetActive(false); },
        true);
    // Hidden at first. Its own Close button hides it directly, while the tool bar's Help entry
    // goes through the input's toggle.
    help->SetActive(false);
    built.helpUI = help;

    // The editor's input, after the marker and the core.
    GameObject* inputObject = scene.CreateGameObject("PlayerInputsEditor", root);
    // Inactive while its pointers are filled, so that it does not handle a press or a frame with
    // half of them missing.
    inputObject->SetActive(false);
    built.input = inputObject->AddComponent<editor::PlayerInputsEditor>();
    built.input->levelEditor = core;
    built.input->townEditUI = built.townEditUI;
    built.input->mapEditUI = built.mapEditUI;
    built.input->cameraInitPosition = built.cameraStart;
    built.input->helpUI = help;
    auto* input = built.input;
    // The tool bar's Help entry toggles the overlay.
    bar->GetComponentsInChildren<engine::Button>(true).back()->OnClick().Subscribe([input] { input->ToggleHelpUI(); });
    // The canvas is inactive here, so the layout's fields can be set after the component is added:
    // its Awake, which places the panels and sets the input's covers, comes when the canvas is
    // first shown.
    auto* layout = canvas->AddComponent<EditorLayout>();
    layout->lists = left->GetComponent<engine::RectTransform>();
    layout->toolBar = bar->GetComponent<engine::RectTransform>();
    layout->properties = right->GetComponent<engine::RectTransform>();
    layout->input = built.input;
    // The parents, the root and the canvas, are still inactive, so this only clears the objects'
    // own switches. Both come to life together with their parents.
    inputObject->SetActive(true);
    uiObject->SetActive(true);

    // Back from a played level.
    GameObject* backCanvas = UiKit::Canvas(scene, nullptr, "EditorBackCanvas", 35);
    auto* backFonts = backCanvas->AddComponent<FontSet>();
    const UiKit backUi(scene, *backFonts);
    built.session->backButton = &Entry(
                                     backUi, backCanvas, "BackToEditor", "Editor", {0.0f, 0.0f}, {70.0f, 30.0f},
                                     {120.0f, 40.0f}, [session] { session->ReturnToEditor(); }, true)
                                     ->GetGameObject();
    built.session->backButton->SetActive(false);
    built.session->checkPanel = checkPanel;
    // Keeps the address of the caller's struct, not a copy, so the session sees pointers that are
    // filled in later, and the struct must not be moved or destroyed before the session.
    built.session->battle = &battle;

    // On the desktop the level map's options open the editor.
    if (battle.metamap != nullptr && battle.metamap->options != nullptr) {
        // A battle scene without a level map or its options panel simply gets no such button; the
        // rest of the editor is built all the same.
        Entry(backUi, battle.metamap->options, "EditorButton", "Level editor", {1.0f, 1.0f}, {-90.0f, -34.0f},
              {150.0f, 40.0f}, [session] { session->Enter(); });
    }
    // Last on purpose: by now the battle, the back button, the check panel and its table are all
    // set.
    sessionObject->SetActive(true);
    return built;
}

} // namespace app
