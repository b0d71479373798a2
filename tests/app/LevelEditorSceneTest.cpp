// The level editor as the app builds it beside the battle scene (without
// pictures), driven by mouse and key events through the real engine input and
// by its panels: placing, cancelling, snapping and splitting roads, moving,
// linking and removing towns, saving over an asset and into a new one, a
// broken asset, the terrain brush's cell rule, the scenery brush (adding,
// deleting, a stroke as one undo step, kinds switched off), undo of every kind
// of edit back to the same file bytes, and Play and back (which leaves the
// campaign's stored progress alone).
#include "analytics/ProgressionAnalyticsService.h"
#include "app/BattleSceneBuilder.h"
#include "app/EditorSceneBuilder.h"
#include "app/EditorSceneryBrush.h"
#include "app/EditorSession.h"
#include "editor/Brush.h"
#include "editor/LevelDocument.h"
#include "editor/LevelEditor.h"
#include "editor/LevelEditorUI.h"
#include "editor/LevelLibrary.h"
#include "editor/MapEditUI.h"
#include "editor/PlayerInputsEditor.h"
#include "editor/TerrainEditor.h"
#include "editor/TownEditUI.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/FileText.h"
#include "engine/core/Paths.h"
#include "engine/core/StoredSettings.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "levelmap/MetamapUI.h"
#include "presentation/scenery/SceneryObject.h"
#include "presentation/scenery/ScenerySelection.h"
#include "presentation/town/TownObject.h"
#include "screens/EndScreen.h"
#include "screens/GameUi.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "simulation/Bridge.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/LevelCheck.h"
#include "simulation/Map.h"
#include "simulation/NarrowPassage.h"
#include "simulation/Player.h"
#include "simulation/SceneryPiece.h"
#include "simulation/TerrainData.h"
#include "simulation/Town.h"
#include "simulation/config/SceneryConfig.h"
#include "simulation/config/SharedVector2.h"
#include "support/MouseEvent.h"
#include "support/SceneFrame.h"
#include "support/TestEnvironment.h"

#include <SDL_events.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Mode = editor::ELevelEditorMode;

// Holds the battle and the editor in one scene, with an empty 8 x 4.5 level named Test opened in
// the editor. Most tests work from the outside in: a map point becomes a pixel through the current
// camera, the pixel becomes an SDL event, and a frame hands that to the editor. What the editor
// made of it is then read from the map, the document's history or the level text.
class LevelEditorSceneTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    void SetUp() override
    {
        // The screen and the input get the same size, so that a pixel worked out by ScreenOf is
        // the place where an event with those coordinates lands.
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::Input::SetOutputSize(WIDTH, HEIGHT);
        // Each frame lasts 0.04 s whatever the machine's speed, so a wait can be given as a number
        // of frames: 25 make a second.
        engine::Time::SetFixedFrameTime(1.0f / 25.0f);
        engine::Scene::MakeCurrent(scene.get());
        // Saved assets carry the time of their last edit. With a fixed time, two saves of the same
        // level have the same bytes, which the undo test relies on when it compares whole files.
        editor::LevelDocument::SetClock([] { return std::string("2026-01-01T00:00:00"); });
        // The order matters from here on. The editor is built on the finished battle scene, and
        // the session gets the address of its EditorScene before it is entered. The map is framed
        // after the document is opened, because the framing follows the size of the opened map.
        battle = app::BuildBattleScene(*scene);
        built = app::BuildEditorScene(*scene, battle);
        built.session->editorScene = &built;
        built.session->Enter();
        core = built.levelEditor;
        ui = built.ui;
        core->OpenDocument(editor::LevelDocument::New("Test", {8.0f, 4.5f}));
        built.input->FrameMap();
        Frame();
    }
    // Destroys the scene while the rest of the fixture still stands. The pointers in battle and
    // built, and core and ui, lead into that scene and must not be used after this.
    void TearDown() override { scene.reset(); }

    void Frame(std::initializer_list<SDL_Event> events = {}) { rs::test::RunFrame(*scene, events); }
    engine::Vector2 ScreenOf(engine::Vector2 world) const
    {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    static SDL_Event Mouse(Uint32 type, engine::Vector2 at, Uint8 button = SDL_BUTTON_LEFT)
    {
        // Events carry whole pixels, so a map point is rounded to the nearest one on its way. A
        // clicked town therefore lands close to the asked place, not exactly on it, and the tests
        // compare such positions with a tolerance of 0.05.
        SDL_Event e =
            rs::test::MouseEvent(type, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
        // SDL_Event is a union: writing the button into a motion event would overwrite part of the
        // motion's own data.
        if (type != SDL_MOUSEMOTION) {
            e.button.button = button;
        }
        return e;
    }
    // A left click at a screen point.
    void ClickScreen(engine::Vector2 at)
    {
        // The press and the release fall into two frames, so the editor sees the button held for a
        // frame before it goes up. The motion comes first, so that the pointer is already at the
        // place when the press arrives.
        Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
        Frame({Mouse(SDL_MOUSEBUTTONUP, at)});
    }
    void Click(engine::Vector2 world) { ClickScreen(ScreenOf(world)); }
    // A left drag from one map point to another.
    // Plays the edited level and wins it: every computer faction gone. The
    // end screen shows afterwards.
    void PlayAndWin()
    {
        // The ASSERT checks in here end just this helper, not the test that called it. Callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE so that they stop as well.
        sim::Game& game = sim::Game::Instance();
        ASSERT_TRUE(built.session->Play());
        Frame();
        game.UnPauseGame();
        Frame();
        // Reports the computer factions as gone without a fight. The frame after it lets the game
        // notice the win and reach GameCleanup, which the last check makes sure of.
        game.Map().AiDestroyed();
        Frame();
        ASSERT_EQ(sim::Game::State(), sim::EGameState::GameCleanup);
    }
    void Drag(engine::Vector2 from, engine::Vector2 to)
    {
        // Three frames: the press at the start, a motion half-way with the button held, and the
        // arrival together with the release. The two points are copies, so passing a town's
        // position is fine even if the drag changes that town.
        Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(from)), Mouse(SDL_MOUSEBUTTONDOWN, ScreenOf(from))});
        const engine::Vector2 mid{(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f};
        Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(mid))});
        Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(to)), Mouse(SDL_MOUSEBUTTONUP, ScreenOf(to))});
    }
    void Key(SDL_Keycode key, bool ctrl = false)
    {
        // The key's modifier field stays zero, so Ctrl is known to the editor just through the
        // left Ctrl key's own events. That is why Ctrl goes down before the letter and comes up
        // after it.
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        SDL_Event ctrlDown{};
        ctrlDown.type = SDL_KEYDOWN;
        ctrlDown.key.keysym.sym = SDLK_LCTRL;
        SDL_Event ctrlUp = ctrlDown;
        ctrlUp.type = SDL_KEYUP;
        if (ctrl) {
            Frame({ctrlDown, down});
            Frame({up, ctrlUp});
        } else {
            Frame({down});
            Frame({up});
        }
    }
    // A town of the faction's first level placed through the panels and a click.
    sim::Town* PlaceTown(sim::ERace race, engine::Vector2 at, int population = 10)
    {
        ui->OnSelectRace(race);
        ui->OnSelectTown(race == sim::ERace::Neutral ? 5 : 1);
        Click(at);
        // The last town in the map's list is taken for the new one, so the click must really have
        // placed a town. On a map that is still empty the result is null.
        sim::Town* town = core->Map().Towns().empty() ? nullptr : core->Map().Towns().back().get();
        // A garrison other than the one the town was placed with is a second edit with its own
        // undo step. Tests that count steps or undo a placing have to allow for it: a Nyan town
        // placed with the default 10 takes two undos to vanish.
        if (town != nullptr && population != town->basePopulation) {
            built.townEditUI->Open(*town);
            // Setting the text this way does not call the field's handler, so the handler is
            // called by hand on the next line, once.
            built.townEditUI->populationCount->SetTextWithoutNotify(std::to_string(population));
            built.townEditUI->OnChangePopulationCount();
        }
        return town;
    }
    void PlaceSpecial(sim::ETownType type, engine::Vector2 at)
    {
        ui->OnSelectSpecial(type);
        // A frame with just the motion comes before the click, so that the preview has followed
        // the pointer and looked for a road by the time the button goes down.
        Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(at))});
        Click(at);
    }
    std::size_t Entities() const { return core->Map().GetAllTownLikeEntities().size(); }
    // One scenery stroke: the right button held over the map from one point
    // to another for `frames` frames, then let go.
    void PaintStroke(engine::Vector2 from, engine::Vector2 to, int frames = 16)
    {
        // The button stays down while the pointer moves in equal parts. From x = -5 to x = -1 in
        // 16 frames that is 0.25 units a frame. With the same point given twice the brush is held
        // still for that many frames. The frame after the release lets the views catch up.
        Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(from)), Mouse(SDL_MOUSEBUTTONDOWN, ScreenOf(from), SDL_BUTTON_RIGHT)});
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Frame({Mouse(SDL_MOUSEMOTION, ScreenOf({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}))});
        }
        Frame({Mouse(SDL_MOUSEBUTTONUP, ScreenOf(to), SDL_BUTTON_RIGHT)});
        Frame();
    }
    // The scenery views the editor shows, each with the piece it stands for.
    std::vector<pres::SceneryObject*> SceneryViews() const
    {
        std::vector<pres::SceneryObject*> views;
        for (pres::SceneryObject* view :
             built.sceneryBrush->sceneryParent->GetComponentsInChildren<pres::SceneryObject>()) {
            // A view without a piece stands for nothing on the map, so leaving it out makes the
            // count comparable with the size of the map's scenery list.
            if (view->Piece() != nullptr) {
                views.push_back(view);
            }
        }
        return views;
    }
    // The pieces of a saved level asset's level text.
    static nlohmann::json SavedScenery(const fs::path& file)
    {
        // The level is JSON inside JSON: the asset holds it as a string, which needs a parse of
        // its own. An asset without that string throws here, while a level without scenery gives
        // an empty array.
        const nlohmann::json asset = nlohmann::json::parse(engine::ReadFileText(file, "level"));
        const nlohmann::json level = nlohmann::json::parse(asset.at("jsonString").get<std::string>());
        return level.value("scenery", nlohmann::json::array());
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene battle;
    app::EditorScene built;
    editor::LevelEditor* core = nullptr;
    editor::LevelEditorUI* ui = nullptr;
};

// The cancelled click must end the placing as a whole: no town, Edit mode, the preview hidden and
// the list back on its main tab. The second click then places one town, and the mode afterwards
// shows that a choice is good for a single placing.
TEST_F(LevelEditorSceneTest, AClickPlacesOneTownAndAReleaseOverAPanelCancels)
{
    ui->OnSelectRace(sim::ERace::Zombies);
    ui->OnSelectTown(1);
    ASSERT_EQ(core->Mode(), Mode::TownBuilding);
    ASSERT_TRUE(core->Preview()->ActiveSelf());
    // Over the list panel at the left.
    ClickScreen({100.0f, 650.0f});
    EXPECT_EQ(Entities(), 0u);
    EXPECT_EQ(core->Mode(), Mode::Edit);
    EXPECT_FALSE(core->Preview()->ActiveSelf());
    EXPECT_EQ(ui->Tab(), editor::LevelEditorUI::ETab::Main);

    sim::Town* town = PlaceTown(sim::ERace::Zombies, {1.0f, -1.0f});
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(Entities(), 1u);
    EXPECT_EQ(town->owner, sim::ERace::Zombies);
    EXPECT_NEAR(town->position.x, 1.0f, 0.05f);
    EXPECT_NEAR(town->position.y, -1.0f, 0.05f);
    EXPECT_EQ(core->Mode(), Mode::Edit);
    EXPECT_NE(core->ViewOf(*town), nullptr);
}

TEST_F(LevelEditorSceneTest, SpecialSitesSnapToARoadAndABridgeSplitsIt)
{
    sim::Town* a = PlaceTown(sim::ERace::Nyan, {-4.0f, -1.0f});
    sim::Town* b = PlaceTown(sim::ERace::Zombies, {4.0f, -1.0f});
    Drag(a->position, b->position);
    ASSERT_TRUE(a->IsTownAttached(*b));

    // Off every road: nothing placed, back to Edit; the preview showed red.
    ui->OnSelectSpecial(sim::ETownType::Bridge);
    // The road runs along y = -1, so this point lies 2.2 units from it, too far to snap. The later
    // try at (0.5, 0) is 1 unit away and near enough.
    Frame({Mouse(SDL_MOUSEMOTION, ScreenOf({0.0f, 1.2f}))});
    EXPECT_FALSE(core->PreviewOnRoad());
    Click({0.0f, 1.2f});
    EXPECT_EQ(Entities(), 2u);
    EXPECT_EQ(core->Mode(), Mode::Edit);

    // 1 unit beside the road: snapped onto it.
    PlaceSpecial(sim::ETownType::Bridge, {0.5f, 0.0f});
    ASSERT_EQ(core->Map().Bridges().size(), 1u);
    sim::Bridge& bridge = *core->Map().Bridges().front();
    // The y comes from the road itself and is held to a tighter tolerance than the x, which
    // follows the pointer and carries its pixel rounding.
    EXPECT_NEAR(bridge.position.y, -1.0f, 0.01f);
    EXPECT_NEAR(bridge.position.x, 0.5f, 0.05f);
    // The direct link is replaced by two, from a to the bridge and from the bridge to b. Both
    // towns keep a list of their own, so the old link has to be gone from either side.
    EXPECT_FALSE(a->IsTownAttached(*b));
    EXPECT_FALSE(b->IsTownAttached(*a));
    EXPECT_TRUE(a->IsTownAttached(bridge));
    EXPECT_TRUE(b->IsTownAttached(bridge));
    EXPECT_EQ(bridge.attachedTownsIds, (std::vector<std::int32_t>{a->id, b->id}));
    // The check reads the level text, not the live map: what would be saved after the split must
    // still build a level.
    EXPECT_NO_THROW(sim::CheckLevelCanBeBuilt(core->LevelText(), "edited"));

    // A narrow passage names its road and leaves the towns joined.
    sim::Town* c = PlaceTown(sim::ERace::Neutral, {0.0f, -3.0f}, 5);
    Drag(a->position, c->position);
    // The new road goes from (-4, -1) to (0, -3) with its middle at (-2, -2). The point is just
    // under 0.2 units off it and 1.2 units from the road between a and the bridge, so the passage
    // belongs to the road from a to c.
    PlaceSpecial(sim::ETownType::NarrowPassage, {-2.0f, -2.2f});
    ASSERT_EQ(core->Map().NarrowPassages().size(), 1u);
    const sim::NarrowPassage& passage = *core->Map().NarrowPassages().front();
    EXPECT_EQ(passage.attachedTownsIds.size(), 2u);
    EXPECT_TRUE(a->IsTownAttached(*c));
    EXPECT_NO_THROW(sim::CheckLevelCanBeBuilt(core->LevelText(), "edited"));
}

TEST_F(LevelEditorSceneTest, ARightDragMovesTheTownOnRelease)
{
    sim::Town* town = PlaceTown(sim::ERace::Nyan, {-2.0f, 0.0f});
    const float startX = town->position.x;
    const std::size_t steps = core->Document().StepCount();
    const engine::Vector2 to{2.0f, -1.0f};
    Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(town->position)),
           Mouse(SDL_MOUSEBUTTONDOWN, ScreenOf(town->position), SDL_BUTTON_RIGHT)});
    // While the button is held just the view follows the pointer; the town's position and the
    // history wait. A whole drag is thereby one step, and one undo takes the town back to where it
    // was picked up.
    Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(to))});
    Frame();
    EXPECT_EQ(town->position.x, startX) << "the model waits for the release";
    EXPECT_NEAR(core->ViewOf(*town)->GetTransform().Position().x, 2.0f, 0.05f);
    EXPECT_EQ(core->Document().StepCount(), steps);
    Frame({Mouse(SDL_MOUSEBUTTONUP, ScreenOf(to), SDL_BUTTON_RIGHT)});
    EXPECT_NEAR(town->position.x, 2.0f, 0.05f);
    EXPECT_NEAR(town->position.y, -1.0f, 0.05f);
    EXPECT_EQ(core->Document().StepCount(), steps + 1);
}

TEST_F(LevelEditorSceneTest, TheEditorInputSelectsLinksOnceAndCyclesLabels)
{
    sim::Town* a = PlaceTown(sim::ERace::Nyan, {-3.0f, -1.0f});
    sim::Town* b = PlaceTown(sim::ERace::Neutral, {3.0f, -1.0f}, 5);
    Click(a->position);
    EXPECT_EQ(built.input->SelectedTown(), a);
    EXPECT_TRUE(built.townEditUI->GetGameObject().ActiveSelf());
    EXPECT_FALSE(built.mapEditUI->GetGameObject().ActiveSelf());

    Drag(a->position, b->position);
    const std::size_t steps = core->Document().StepCount();
    // A drag over a link that exists already must change nothing: a second copy of the id in the
    // list would show in the comparison, and a recorded step would make an undo that takes nothing
    // back.
    Drag(a->position, b->position);
    EXPECT_EQ(a->attachedTownsIds, (std::vector<std::int32_t>{b->id}));
    EXPECT_EQ(core->Document().StepCount(), steps) << "a second drag links nothing";

    // U four times: back to the first position.
    Click(a->position);
    std::vector<sim::ETownUIPosition> seen;
    // The labels start at Top, so the presses lead through Left, Right and Bottom and the fourth
    // must arrive at Top again.
    for (int i = 0; i < 4; ++i) {
        Key(SDLK_u);
        seen.push_back(a->TownUiPosition());
    }
    EXPECT_EQ(seen, (std::vector<sim::ETownUIPosition>{sim::ETownUIPosition::Left, sim::ETownUIPosition::Right,
                                                       sim::ETownUIPosition::Bottom, sim::ETownUIPosition::Top}));

    // Empty ground: deselected, the map panel instead of the town panel.
    Click({0.0f, 1.0f});
    EXPECT_EQ(built.input->SelectedTown(), nullptr);
    EXPECT_FALSE(built.townEditUI->GetGameObject().ActiveSelf());
    EXPECT_TRUE(built.mapEditUI->GetGameObject().ActiveSelf());
    // U without a selection does nothing.
    Key(SDLK_u);
    EXPECT_EQ(a->TownUiPosition(), sim::ETownUIPosition::Top);
}

// Typing into a field (a level name with a u, a garrison) while a town is
// selected: the keys arrive at the engine's input as well as at the field, as
// in the game's loop, and the editor's shortcuts leave them to the field.
TEST_F(LevelEditorSceneTest, KeysTypedIntoAFieldAreNotTheEditorsShortcuts)
{
    const engine::Vector2 at{-3.0f, -1.0f};
    PlaceTown(sim::ERace::Nyan, at);
    PlaceTown(sim::ERace::Zombies, {3.0f, -1.0f});
    // Plays one turn of the game's loop by hand. Time and input start their new frame before the
    // events come in, so the keys count for this frame, and the scene runs last, when both the
    // input and the focused field have had them.
    const auto typed = [this](std::initializer_list<SDL_Event> events) {
        engine::Time::Advance();
        engine::Input::BeginFrame();
        for (const SDL_Event& e : events) {
            engine::Input::HandleEvent(e);
            engine::EventSystem::HandleEvent(e);
        }
        scene->RunFrame();
    };
    const auto key = [](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    };
    // SDL reports a typed letter twice, as a key and as text. The key is what a shortcut would
    // react to, the text is what the field takes in. The zeroed event ends the string after the u.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.text[0] = 'u';

    struct Case {
        const char* name;
        std::function<engine::InputField*()> open;
    };
    const Case cases[] = {
        {"the save form's name",
         [this] {
             ui->button_openSaveForm();
             return ui->saveName;
         }},
        {"the town panel's garrison", [this] { return built.townEditUI->populationCount; }},
    };
    for (const Case& c : cases) {
        // The town is selected anew for each field, because the shortcuts act on the selection:
        // without one, u and Delete would do nothing and the test would pass for the wrong reason.
        Click(at);
        ASSERT_NE(built.input->SelectedTown(), nullptr);
        engine::InputField* field = c.open();
        Frame();
        const engine::Rect r = field->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        // The field gets the keys through a real click on its middle, as a player would give them,
        // rather than by setting the focus.
        ClickScreen(r.Center());
        ASSERT_TRUE(field->IsFocused()) << c.name;
        const std::string before = field->GetText();
        const std::string level = core->LevelText();

        // Three shortcuts in turn: u, Delete and Ctrl+Z. The release of one key shares a frame
        // with the press of the next, as in quick typing.
        typed({key(SDL_KEYDOWN, SDLK_u), text});
        typed({key(SDL_KEYUP, SDLK_u), key(SDL_KEYDOWN, SDLK_DELETE)});
        typed({key(SDL_KEYUP, SDLK_DELETE), key(SDL_KEYDOWN, SDLK_LCTRL), key(SDL_KEYDOWN, SDLK_z)});
        typed({key(SDL_KEYUP, SDLK_z), key(SDL_KEYUP, SDLK_LCTRL)});
        // Just the letter arrives. Delete at the end of the text has nothing to remove, and Ctrl+Z
        // leaves the field's text as it is.
        EXPECT_EQ(field->GetText(), before + "u") << c.name;
        // Neither moved labels (u), a removed town (Delete) nor an undone edit (Ctrl+Z).
        EXPECT_TRUE(core->LevelText() == level) << c.name << ": the level changed";
        EXPECT_EQ(Entities(), 2u) << c.name;
        ui->button_closeSaveForm();
        // Takes the keys away from the field, so that the next case, and the Delete at the end of
        // the test, start with the editor listening again.
        engine::EventSystem::SetFocused(nullptr);
        Frame();
    }

    // Once no field has the keys, Delete is the editor's again, and the
    // map's panel takes the removed town's place.
    Click(at);
    Key(SDLK_DELETE);
    EXPECT_EQ(Entities(), 1u);
    EXPECT_TRUE(built.mapEditUI->GetGameObject().ActiveSelf());
    EXPECT_FALSE(built.townEditUI->GetGameObject().ActiveSelf());
}

// The editor shares the battle's camera, whose controls keep its zoom within
// the battle's limit whenever the map size is set: an undo kept the size yet
// zoomed the view in, and an opened level was shown through that limit.
TEST_F(LevelEditorSceneTest, UndoKeepsTheViewAndALevelOfAnotherSizeIsShownWhole)
{
    engine::Camera& camera = *engine::Camera::Main();
    // The pointer is put over the map first, so that the wheel turns the map's zoom and not
    // something in a panel. The zoom then differs from the framed one, and an undo that set the
    // view anew would show in the comparison.
    Frame({Mouse(SDL_MOUSEMOTION, {640.0f, 400.0f})});
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    Frame({wheel});
    PlaceTown(sim::ERace::Nyan, {-3.0f, -1.0f});
    const float zoom = camera.OrthographicSize();
    Key(SDLK_z, true); // its garrison
    Key(SDLK_z, true); // the town
    ASSERT_EQ(Entities(), 0u);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), zoom);

    const fs::path wide = fs::path(rs::test::CaseFolders::Current()) / "Wide.json";
    std::ofstream(wide) << R"({"kind":"MapSave","ID":"Wide","mapSize":{"x":16.0,"y":9.0},"jsonString":""})";
    ASSERT_TRUE(ui->LoadFile(wide));
    Frame();
    // The view as the load left it is kept, then the map is framed explicitly. If the 16 x 9 level
    // was shown whole, the second framing changes nothing.
    const float shown = camera.OrthographicSize();
    built.input->FrameMap();
    EXPECT_FLOAT_EQ(shown, camera.OrthographicSize()) << "the opened level is not framed whole";
}

TEST_F(LevelEditorSceneTest, RemovingATownClearsItFromItsNeighboursRoadLists)
{
    sim::Town* a = PlaceTown(sim::ERace::Nyan, {-3.0f, -1.0f});
    sim::Town* b = PlaceTown(sim::ERace::Neutral, {0.0f, 1.0f}, 5);
    sim::Town* c = PlaceTown(sim::ERace::Zombies, {3.0f, -1.0f});
    Drag(a->position, b->position);
    Drag(b->position, c->position);
    // The id is copied now because b is gone after the removal and must not be read.
    const std::int32_t removed = b->id;
    built.townEditUI->Open(*b);
    built.townEditUI->button_removeTown();
    Frame();
    EXPECT_EQ(Entities(), 2u);
    EXPECT_TRUE(a->attachedTownsIds.empty());
    // Roads are kept twice, as pointers and as ids. A pointer left behind would lead to a removed
    // town, and an id left behind would be saved with the level, so both lists have to be cleared.
    EXPECT_TRUE(c->attachedTowns.empty());
    EXPECT_TRUE(c->attachedTownsIds.empty());
    // The comma belongs to the search: without it, id 1 would also be found in the text of id 12.
    EXPECT_EQ(core->LevelText().find("\"id\":" + std::to_string(removed) + ","), std::string::npos);
}

TEST_F(LevelEditorSceneTest, SavingOverAnAssetKeepsItsOtherFieldsAndANewNameMakesANewOne)
{
    const fs::path levels = fs::path(rs::test::CaseFolders::Current()) / "levels";
    // The levels folder is a setting shared by the whole process. Pointing it at the test's own
    // folder sends the saves there, while the level is loaded from the resources. Saving under the
    // same name can thus be told apart from writing to the shipped asset.
    editor::LevelLibrary::SetLevelsDir(levels);
    const fs::path shipped = engine::Paths::ResourceRoot() / "Saves" / "Level_00.json";
    ASSERT_TRUE(ui->LoadFile(shipped));
    const nlohmann::json before = nlohmann::json::parse(engine::ReadFileText(shipped, "level"));
    // An edit is needed so that the level text differs from the loaded one. Otherwise the
    // comparison of jsonString further down could not tell a save from a plain copy.
    PlaceTown(sim::ERace::Frog, {0.0f, -3.0f});

    const fs::path file = ui->SaveAs("Level_00");
    ASSERT_EQ(file, levels / "Level_00.json");
    const nlohmann::json after = nlohmann::json::parse(engine::ReadFileText(file, "level"));
    for (const char* key : {"starTimes", "mapSprite", "vsScreen", "tutorialPages", "title", "startHint", "ID"}) {
        EXPECT_EQ(after[key], before[key]) << key;
    }
    EXPECT_NE(after["jsonString"], before["jsonString"]);
    EXPECT_EQ(after["lastEditDateTime"], "2026-01-01T00:00:00");
    // The shipped asset itself is untouched.
    EXPECT_EQ(nlohmann::json::parse(engine::ReadFileText(shipped, "level")), before);

    const fs::path other = ui->SaveAs("Brand new");
    // A new name takes the edited level text with it but starts with its own ID and with no
    // tutorial pages or vs screen of the level it came from.
    const nlohmann::json fresh = nlohmann::json::parse(engine::ReadFileText(other, "level"));
    EXPECT_EQ(fresh["ID"], "Brand new");
    EXPECT_EQ(fresh["jsonString"], after["jsonString"]);
    EXPECT_TRUE(fresh["tutorialPages"].empty());
    EXPECT_EQ(fresh["vsScreen"], "");
    // No file with the .tmp ending may stay beside the saved asset once the save is done.
    EXPECT_FALSE(fs::exists(levels / "Brand new.json.tmp"));

    // A levels folder that cannot be made (a plain file stands in its place)
    // is a failure the status line names, not a save.
    const fs::path blocked = fs::path(rs::test::CaseFolders::Current()) / "blocked";
    std::ofstream(blocked) << "not a folder";
    editor::LevelLibrary::SetLevelsDir(blocked / "levels");
    EXPECT_TRUE(ui->SaveAs("Nowhere").empty());
    EXPECT_NE(ui->status->GetText().find("could not save the level"), std::string::npos) << ui->status->GetText();
    EXPECT_EQ(engine::ReadFileText(blocked, "file"), "not a folder");
    editor::LevelLibrary::SetLevelsDir({});
}

TEST_F(LevelEditorSceneTest, ABrokenAssetStopsTheLoadAndLeavesTheMap)
{
    PlaceTown(sim::ERace::Nyan, {0.0f, 0.0f});
    const std::string text = core->LevelText();
    const fs::path broken = fs::path(rs::test::CaseFolders::Current()) / "Broken.json";
    // The asset itself is valid JSON; what is broken is the level inside its string, where a
    // town's id is text. The load has to get as far as reading the towns before it can refuse.
    std::ofstream(broken) << R"({"kind":"MapSave","ID":"Broken","jsonString":"{\"towns\":[{\"id\":\"x\"}]}"})";
    rs::test::LogCapture log;
    EXPECT_FALSE(ui->LoadFile(broken));
    EXPECT_TRUE(log.Contains(editor::LevelDocument::INVALID_MAP_MESSAGE));
    // A failed load must change neither the map nor the document. With a new name over the old
    // map, a later save would write the old level under the wrong name.
    EXPECT_EQ(core->LevelText(), text);
    EXPECT_EQ(core->Document().Name(), "Test");

    // An empty level text is an empty level.
    const fs::path empty = fs::path(rs::test::CaseFolders::Current()) / "Empty.json";
    std::ofstream(empty) << R"({"kind":"MapSave","ID":"Empty","jsonString":""})";
    ASSERT_TRUE(ui->LoadFile(empty));
    EXPECT_EQ(Entities(), 0u);
}

// A load entry or New clicked over unsaved edits once dropped them for good
// (the history goes with the document); now the first click says so and a
// second one goes ahead.
TEST_F(LevelEditorSceneTest, OpeningAnotherLevelOverUnsavedEditsTakesASecondClick)
{
    // Finds a button by the name of its object and presses it without the mouse. FAIL ends just
    // this lambda, so the test goes on after a missing button, with the failure recorded.
    const auto press = [this](engine::GameObject& under, const std::string& name) {
        for (engine::Button* b : under.GetComponentsInChildren<engine::Button>(true)) {
            if (b->GetGameObject().Name() == name) {
                b->Press();
                Frame();
                return;
            }
        }
        FAIL() << "no button " << name;
    };
    ui->button_openLoadForm();
    Frame();
    const std::vector<editor::LevelLibrary::Entry>& saves = ui->MapSaves();
    // The entries of the load list are named after their position, so the entry at position 0 is
    // Level0. A level that is not in the list gives a number one past the last entry, and the
    // press then reports that there is no such button.
    const auto index = [&saves](const std::string& name) {
        const auto it = std::find_if(saves.begin(), saves.end(), [&](const auto& e) { return e.name == name; });
        return "Level" + std::to_string(it - saves.begin());
    };
    const std::string first = index("Level_00");
    const std::string second = index("Level_01");
    ui->button_closeLoadForm();

    ASSERT_NE(PlaceTown(sim::ERace::Nyan, {0.0f, 3.0f}), nullptr);
    const std::string edited = core->LevelText();
    ui->button_openLoadForm();
    Frame();
    press(*ui->loadFormContent, first);
    EXPECT_TRUE(core->LevelText() == edited) << "the unsaved edit was dropped at the first click";
    EXPECT_EQ(core->Document().Name(), "Test");
    press(*ui->loadFormContent, first);
    EXPECT_EQ(core->Document().Name(), "Level_00");

    // Nothing unsaved: one click opens.
    ui->button_openLoadForm();
    Frame();
    press(*ui->loadFormContent, second);
    EXPECT_EQ(core->Document().Name(), "Level_01");

    // An edit between the two clicks asks again; so does New.
    PlaceTown(sim::ERace::Zombies, {0.0f, -3.0f});
    press(*built.canvas, "NewButton");
    // The first press on New has just asked, so the count still includes the zombie town. The frog
    // town placed next is a new edit and takes that first click back: the second press asks again
    // and leaves one town more than before. The third, with no edit in between, empties the map.
    const std::size_t entities = Entities();
    PlaceTown(sim::ERace::Frog, {2.0f, -3.0f});
    press(*built.canvas, "NewButton");
    EXPECT_EQ(Entities(), entities + 1);
    press(*built.canvas, "NewButton");
    EXPECT_EQ(Entities(), 0u);
    EXPECT_EQ(core->Document().Name(), "NewLevel");
}

// The ground's grid grows with the square of the map size: a size typed into
// the map size panel or read from a hand-made asset is kept within the limits
// (a few thousand once overflowed the grid's count and asked for gigabytes).
TEST_F(LevelEditorSceneTest, AMapSizeBeyondTheLimitsIsCutToThem)
{
    const float max = editor::LevelDocument::MAX_MAP_SIZE;
    struct Case {
        const char* x;
        const char* y;
        engine::Vector2 taken;
    };
    // The sides are cut one by one: 200 x 12 keeps its 12, and -3 becomes 0. The last pair lies
    // within the limits and must come through unchanged.
    const Case cases[] = {{"200", "12", {max, 12.0f}}, {"-3", "900", {0.0f, max}}, {"10", "6", {10.0f, 6.0f}}};
    for (const Case& c : cases) {
        // Both fields are filled before the handler runs, so it sees the new pair at once and not
        // one new side beside an old one.
        built.mapEditUI->x->SetTextWithoutNotify(c.x);
        built.mapEditUI->y->SetTextWithoutNotify(c.y);
        built.mapEditUI->OnChangeMapSize();
        Frame();
        // The size is held by the configuration and by the document, and the two must agree. The
        // fields have to show the size that was taken, not the one that was typed.
        EXPECT_EQ(sim::Configs::MapSize().Value(), c.taken) << c.x << " x " << c.y;
        EXPECT_EQ(core->Document().MapSize(), c.taken) << c.x << " x " << c.y;
        EXPECT_EQ(built.mapEditUI->x->GetText(), editor::MapEditUI::Format(c.taken.x));
        EXPECT_EQ(built.mapEditUI->y->GetText(), editor::MapEditUI::Format(c.taken.y));
    }

    const fs::path wide = fs::path(rs::test::CaseFolders::Current()) / "Wide.json";
    // The same limits on the other way in: a size read from an asset, where 400 is cut to the
    // maximum and -2 to 0.
    std::ofstream(wide) << R"({"kind":"MapSave","ID":"Wide","mapSize":{"x":400.0,"y":-2.0},"jsonString":""})";
    ASSERT_TRUE(ui->LoadFile(wide));
    EXPECT_EQ(core->Document().MapSize(), (engine::Vector2{max, 0.0f}));
    EXPECT_EQ(sim::Configs::MapSize().Value(), (engine::Vector2{max, 0.0f}));
}

// The terrain brush's cell rule on a 10 x 10 grid of one cell per unit.
struct BrushCase {
    const char* name;
    float size;
    float intensity;
    std::vector<std::pair<int, int>> painted; // relative to the centre (5, 5)
    float value;                              // what a painted cell holds
};

TEST_F(LevelEditorSceneTest, TheTerrainBrushPaintsTheCellsOfItsCircle)
{
    const std::vector<BrushCase> cases{
        {"f = 1 paints nothing", 1.0f, 100.0f, {}, 1.0f},
        {"f = 2 leaves the corner out", 2.0f, 100.0f, {{-1, 0}, {0, -1}, {0, 0}}, 1.0f},
        {"intensity 50 goes half-way", 2.0f, 50.0f, {{-1, 0}, {0, -1}, {0, 0}}, 0.5f},
    };
    for (const BrushCase& c : cases) {
        // A fresh grid for each case, so a cell holds just what this one stroke gave it. From 0
        // towards the value 1, an intensity of 100 arrives at 1 and one of 50 stops at 0.5.
        sim::TerrainData terrain;
        terrain.InitNew(100, {10, 10}, 1);
        editor::Brush brush;
        brush.Init(c.size, c.intensity);
        editor::TerrainEditor* painter = built.terrainEditor;
        painter->brush = &brush;
        painter->SetValue({1.0f, 1.0f});
        // World (0, 0) is the grid's centre cell (5, 5).
        painter->PaintAt(terrain, {0.0f, 0.0f});
        std::vector<std::pair<int, int>> painted;
        for (int i = 0; i < 100; ++i) {
            if (terrain.values[static_cast<std::size_t>(i)].x != 0.0f) {
                // Turns the index into a column and a row, counted from the centre. Index 54 is
                // column 4, row 5, so (-1, 0); 45 is (0, -1) and 55 is (0, 0). Index 44, at (-1,
                // -1), is the corner that a brush of size 2 leaves out.
                painted.emplace_back(i % 10 - 5, i / 10 - 5);
                EXPECT_FLOAT_EQ(terrain.values[static_cast<std::size_t>(i)].x, c.value) << c.name;
            }
        }
        // The loop goes row by row and finds (0, -1) before (-1, 0), while the expected lists are
        // ordered by column first.
        std::sort(painted.begin(), painted.end());
        EXPECT_EQ(painted, c.painted) << c.name;
    }
}

TEST_F(LevelEditorSceneTest, TheSceneryBrushAddsSavedShownPiecesAndOneUndoTakesAWholeStroke)
{
    editor::LevelLibrary::SetLevelsDir(fs::path(rs::test::CaseFolders::Current()) / "levels");
    ui->ShowTab(editor::LevelEditorUI::ETab::Scenery);
    Frame();
    const std::size_t steps = core->Document().StepCount();
    PaintStroke({-5.0f, 1.0f}, {-1.0f, 1.5f});
    // How many pieces a stroke places is not laid down here. The count is read from the map once,
    // and the saved file, the views and the undo are measured against it.
    const std::size_t placed = core->Map().Scenery().size();
    ASSERT_GT(placed, 3u) << "a stroke over empty ground places pieces";
    EXPECT_EQ(core->Document().StepCount(), steps + 1) << "the stroke is one step";
    const std::vector<pres::SceneryObject*> views = SceneryViews();
    ASSERT_EQ(views.size(), placed);
    for (const pres::SceneryObject* view : views) {
        EXPECT_TRUE(view->GetGameObject().ActiveInHierarchy());
        EXPECT_NEAR(view->GetTransform().Position().x, view->Piece()->Position().x, 1e-4f);
    }
    const nlohmann::json saved = SavedScenery(ui->SaveAs("Scenery"));
    ASSERT_EQ(saved.size(), placed);
    for (const auto& piece : saved) {
        // The lookup throws for a name without a configuration, so this shows that the saved names
        // can be resolved when the level is loaded again.
        EXPECT_NO_THROW(sim::Configs::GetSceneryConfig(piece.at("sceneryName").get<std::string>()));
    }

    // Opened again, the saved pieces show with the level.
    ASSERT_TRUE(ui->LoadFile(fs::path(rs::test::CaseFolders::Current()) / "levels" / "Scenery.json"));
    Frame();
    EXPECT_EQ(core->Map().Scenery().size(), placed);
    EXPECT_EQ(SceneryViews().size(), placed);

    // Delete mode takes away what lies under the brush, as one more step.
    PaintStroke({-1.0f, 1.5f}, {-1.0f, 1.5f}, 6);
    // The still stroke before this adds pieces; the delete comes after it as a step of its own.
    // The number in between is what the first undo has to bring back.
    const std::size_t more = core->Map().Scenery().size();
    ui->sceneryDeleteMode = true;
    PaintStroke({-5.0f, 1.0f}, {-1.0f, 1.5f});
    EXPECT_LT(core->Map().Scenery().size(), more);
    EXPECT_EQ(SceneryViews().size(), core->Map().Scenery().size());
    ui->sceneryDeleteMode = false;

    // Undo goes back one stroke at a time, views and all.
    core->Undo();
    Frame();
    EXPECT_EQ(core->Map().Scenery().size(), more);
    EXPECT_EQ(SceneryViews().size(), more);
    // The second undo takes away the still stroke. What remains is the level as it was loaded,
    // with the pieces of the first stroke.
    core->Undo();
    Frame();
    EXPECT_EQ(core->Map().Scenery().size(), placed);
    EXPECT_EQ(SceneryViews().size(), placed);
}

TEST_F(LevelEditorSceneTest, ASceneryKindSwitchedOffInItsRowIsNeverPlaced)
{
    ui->ShowTab(editor::LevelEditorUI::ETab::Scenery);
    const auto& weights = built.sceneryBrush->Weights();
    ASSERT_EQ(weights.size(), sim::Configs::GetSceneryConfigs().size());
    // Every kind with a weight but the last such one goes off, through its row.
    std::vector<std::string> off;
    std::string kept;
    const std::vector<engine::Toggle*> toggles = ui->scenerySelection->GetComponentsInChildren<engine::Toggle>(true);
    // The rows and the weights are matched by their index from here on, so their numbers must be
    // the same.
    ASSERT_EQ(toggles.size(), weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // A kind whose probability is not above 0 has no weight to be drawn with, so its row is
        // left as it is and it is not counted as the one that stays on.
        if (weights[i]->Config()->probability <= 0.0f) {
            continue;
        }
        // The kind kept so far goes off as soon as a later one turns up. With A, B and C the list
        // ends as A and B, and C stays on.
        if (!kept.empty()) {
            off.push_back(kept);
        }
        kept = weights[i]->Config()->name;
    }
    ASSERT_FALSE(off.empty());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (std::find(off.begin(), off.end(), weights[i]->Config()->name) != off.end()) {
            // Switched through the toggle and not through the weights, so that the way from the
            // row to the brush is tested too.
            toggles[i]->SetIsOn(false);
        }
    }
    PaintStroke({-5.0f, 1.5f}, {5.0f, 1.5f}, 30);
    ASSERT_FALSE(core->Map().Scenery().empty());
    for (const auto& piece : core->Map().Scenery()) {
        EXPECT_EQ(piece->sceneryName, kept);
    }
}

TEST_F(LevelEditorSceneTest, UndoOfEveryKindOfEditRestoresTheSavedFileByteForByte)
{
    editor::LevelLibrary::SetLevelsDir(fs::path(rs::test::CaseFolders::Current()) / "levels");
    std::vector<std::string> files;
    // Saves under one name again and again and returns the file's text. Saving must leave the
    // history alone, as it happens between the undos and before the redos.
    const auto save = [&] { return engine::ReadFileText(ui->SaveAs("Undo"), "level"); };
    files.push_back(save());
    sim::Town* a = nullptr;
    sim::Town* b = nullptr;
    // The edits run in this order and build on each other: a and b are set by the placings, and
    // the link, the move, the label and the bridge need them. A new edit has to fit the level as
    // the ones before it leave it.
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"place a town",
         [&] {
             // The garrison of 0 keeps the placing a single step. With another number the panel
             // would add a second one, and the single undo per edit would no longer lead back to
             // the file before it.
             a = PlaceTown(sim::ERace::Nyan, {-4.0f, -1.0f}, 0);
         }},
        {"set its garrison",
         [&] {
             built.townEditUI->Open(*a);
             built.townEditUI->button_addPopulation(5);
         }},
        {"place another",
         [&] {
             b = PlaceTown(sim::ERace::Zombies, {4.0f, -1.0f}, 0);
         }},
        {"link them", [&] { Drag(a->position, b->position); }},
        {"move one",
         [&] {
             core->MoveTown(*b, {4.0f, -2.0f});
         }},
        {"move its label",
         [&] {
             Click(a->position);
             Key(SDLK_u);
         }},
        {"place a bridge",
         [&] {
             // The road now goes from (-4, -1) to (4, -2), so (0, -1.5) is its middle.
             PlaceSpecial(sim::ETownType::Bridge, {0.0f, -1.5f});
         }},
        {"paint the terrain",
         [&] {
             editor::Brush brush;
             brush.Init(2.0f, 100.0f);
             built.terrainEditor->brush = &brush;
             built.terrainEditor->PaintAt(core->Map().GetTerrainData(), {0.0f, 0.0f});
             // The brush is called directly and changes the terrain without recording anything.
             // The step comes from this call; the camera edit below needs it for the same reason.
             core->CommitEdit();
         }},
        {"move the camera start",
         [&] {
             core->Map().baseCameraPosition = {1.0f, 0.5f};
             core->CommitEdit();
         }},
        {"remove a town", [&] { core->RemoveTown(*core->Map().Towns().back()); }},
        {"change the map size",
         [&] {
             built.mapEditUI->x->SetTextWithoutNotify("9");
             built.mapEditUI->OnChangeMapSize();
         }},
    };
    for (const auto& [name, edit] : edits) {
        const std::size_t steps = core->Document().StepCount();
        edit();
        Frame();
        EXPECT_GT(core->Document().StepCount(), steps) << name << " recorded no step";
        files.push_back(save());
        // The file must differ from the one before the edit, as otherwise an undo that did nothing
        // would pass further down.
        EXPECT_NE(files.back(), files[files.size() - 2]) << name;
    }
    // Each undo gives back the file before the edit, whatever kind it was; the
    // keys do the last one.
    for (std::size_t i = files.size() - 1; i > 0; --i) {
        i == 1 ? Key(SDLK_z, true) : core->Undo();
        Frame();
        EXPECT_EQ(save(), files[i - 1]) << "undo of " << edits[i - 1].first;
    }
    // The way forward again, from files[1] to the last one. Ctrl+Y does the first step and direct
    // calls do the rest, so both ways into the redo are covered.
    for (std::size_t i = 1; i < files.size(); ++i) {
        i == 1 ? Key(SDLK_y, true) : core->Redo();
        EXPECT_EQ(save(), files[i]) << "redo of " << edits[i - 1].first;
    }
}

TEST_F(LevelEditorSceneTest, TheHistoryKeepsAtLeastAHundredSteps)
{
    sim::Town* town = PlaceTown(sim::ERace::Nyan, {0.0f, 0.0f}, 0);
    const std::string start = core->LevelText();
    // One click on the panel's button is one step, so 120 of them lie above the placing of the
    // town. A history that had kept fewer would stop the undos at a garrison above the first one,
    // and the texts would differ.
    for (int i = 0; i < 120; ++i) {
        built.townEditUI->Open(*town);
        built.townEditUI->button_addPopulation(1);
    }
    for (int i = 0; i < 120; ++i) {
        core->Undo();
    }
    EXPECT_EQ(core->LevelText(), start);
}

TEST_F(LevelEditorSceneTest, PlayRunsTheEditedLevelAndComesBackWithTheEdit)
{
    sim::Town* a = PlaceTown(sim::ERace::Nyan, {-4.0f, -1.0f});
    sim::Town* b = PlaceTown(sim::ERace::Zombies, {4.0f, -1.0f}, 5);
    Drag(a->position, b->position);
    const std::string edited = core->LevelText();
    // The editor's map is emptied while the level is played, so a and b must not be used from here
    // on. After the return the towns are looked up in the map again.
    ASSERT_TRUE(built.session->Play());
    Frame();
    // The played level lives in the game's own map. It has the two towns while playing and is
    // empty again after the return, when the editor's map holds them.
    EXPECT_EQ(sim::Game::Instance().Map().Towns().size(), 2u);
    EXPECT_FALSE(built.root->ActiveSelf());
    built.session->ReturnToEditor();
    Frame();
    EXPECT_TRUE(built.root->ActiveSelf());
    EXPECT_TRUE(sim::Game::Instance().Map().Towns().empty());
    EXPECT_EQ(core->LevelText(), edited);
    EXPECT_EQ(Entities(), 2u);

    // A level without a player town is not played.
    core->RemoveTown(*core->Map().Towns().front());
    EXPECT_FALSE(built.session->Play());
    EXPECT_TRUE(built.root->ActiveSelf());
}

// Play pressed while the right button still paints the terrain: the stroke
// so far goes with the played level, and the editor comes back with it, not
// with the emptied map the editor keeps while the level is played.
TEST_F(LevelEditorSceneTest, PlayInTheMiddleOfATerrainStrokeComesBackWithTheLevel)
{
    sim::Town* a = PlaceTown(sim::ERace::Nyan, {-4.0f, -1.0f});
    sim::Town* b = PlaceTown(sim::ERace::Zombies, {4.0f, -1.0f}, 5);
    Drag(a->position, b->position);
    ui->ShowTab(editor::LevelEditorUI::ETab::Terrain);
    built.terrainEditor->SetValue({1.0f, 1.0f});
    const engine::Vector2 at{0.0f, 1.0f};
    Frame({Mouse(SDL_MOUSEMOTION, ScreenOf(at)), Mouse(SDL_MOUSEBUTTONDOWN, ScreenOf(at), SDL_BUTTON_RIGHT)});
    for (int i = 0; i < 4; ++i) {
        Frame({Mouse(SDL_MOUSEMOTION, ScreenOf({at.x + 0.2f * static_cast<float>(i), at.y}))});
    }
    ASSERT_TRUE(built.session->Play());
    // Kept before the next frame runs: this is the level as the game received it, with the part of
    // the stroke that was painted by then.
    const std::string played = sim::Game::Instance().CurrentMapSave()->jsonString;
    Frame();
    // The button comes up while the level is being played, so the end of the stroke falls into a
    // time when the editor's map is empty. Recording it then would put that empty map into the
    // document.
    Frame({Mouse(SDL_MOUSEBUTTONUP, ScreenOf(at), SDL_BUTTON_RIGHT)});
    built.session->ReturnToEditor();
    Frame();
    // A second frame gives a late end of the stroke the chance to show itself before the map and
    // the document are compared with the played level.
    Frame();
    EXPECT_EQ(Entities(), 2u);
    EXPECT_TRUE(core->LevelText() == played) << "the editor came back with another level than the one played";
    EXPECT_TRUE(core->Document().Text() == played);
}

// The Editor button in the middle of the battle: the battle's army panels,
// which its screens do not hold, go with them.
TEST_F(LevelEditorSceneTest, TheEditorButtonInTheMiddleOfABattleLeavesNoArmyPanels)
{
    sim::Town* a = PlaceTown(sim::ERace::Nyan, {-4.0f, -1.0f});
    sim::Town* b = PlaceTown(sim::ERace::Zombies, {4.0f, -1.0f}, 5);
    Drag(a->position, b->position);
    ASSERT_TRUE(built.session->Play());
    Frame();
    battle.gameUi->button_Start();
    // 100 frames of 0.04 s make 4 s, time enough for the start to give way to the battle and its
    // army panels. The checks below make sure that they are up, as otherwise their absence later
    // would prove nothing.
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    engine::GameObject* panels = battle.status->playerStatusUiContainer;
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(panels->ActiveInHierarchy())
        << "the battle shows its army panels; screen state " << static_cast<int>(battle.gameUi->State());
    built.session->ReturnToEditor();
    Frame();
    EXPECT_FALSE(panels->ActiveInHierarchy());
}

TEST_F(LevelEditorSceneTest, WinningAPlayedEditedLevelLeavesTheStoredProgressAsItWas)
{
    const fs::path store = fs::path(rs::test::CaseFolders::Current()) / "settings.json";
    engine::StoredSettings::Open(store);
    sim::Game& game = sim::Game::Instance();
    // The game last loaded campaign level 3, and the editor edits its copy
    // (which carries the campaign level's name).
    game.LoadMap(3);
    built.session->Enter();
    ASSERT_TRUE(ui->LoadFile(engine::Paths::ResourceRoot() / "Saves" / "Level_03.json"));
    // Writes what is held in memory before the file is read, so that the text is a true starting
    // point. The same call after the battle brings out changes that had not reached the file yet.
    ASSERT_TRUE(engine::StoredSettings::Instance().Save());
    const std::string before = engine::ReadFileText(store, "settings");
    const int highest = game.Player().HighestLevelBeaten();
    // The number is taken, not the list, because the list belongs to the player and would change
    // along with a win.
    const auto beaten = game.Player().BeatenLevelIndices().Count();
    const std::size_t progressionEvents = analytics::ProgressionAnalyticsService::Instance().Lines().size();

    ASSERT_NO_FATAL_FAILURE(PlayAndWin());
    built.session->ReturnToEditor();
    Frame();

    EXPECT_EQ(game.Player().BeatenLevelIndices().Count(), beaten);
    EXPECT_EQ(analytics::ProgressionAnalyticsService::Instance().Lines().size(), progressionEvents);
    EXPECT_EQ(game.Player().HighestLevelBeaten(), highest);
    ASSERT_TRUE(engine::StoredSettings::Instance().Save());
    EXPECT_EQ(engine::ReadFileText(store, "settings"), before);
}

// The end screen of a played edited level: Next and Restart lead back to the
// editor, as Home does, without loading a level of the campaign on the way.
TEST_F(LevelEditorSceneTest, NextOrRestartAfterAPlayedEditedLevelComeBackToTheEditor)
{
    sim::Game& game = sim::Game::Instance();
    game.LoadMap(3);
    for (const bool next : {true, false}) {
        SCOPED_TRACE(next ? "Next" : "Restart");
        // Both passes use the same scene, so each enters the editor again. Level 3 is loaded once,
        // before the loop, and must still be the game's level after both.
        built.session->Enter();
        Frame();
        sim::Town* a = PlaceTown(sim::ERace::Nyan, {-4.0f, -1.0f});
        sim::Town* b = PlaceTown(sim::ERace::Zombies, {4.0f, -1.0f}, 5);
        Drag(a->position, b->position);
        const std::string edited = core->LevelText();
        const std::size_t progressionEvents = analytics::ProgressionAnalyticsService::Instance().Lines().size();
        ASSERT_NO_FATAL_FAILURE(PlayAndWin());
        next ? battle.endScreen->button_Next() : battle.endScreen->button_Restart();
        Frame();
        Frame();
        EXPECT_FALSE(built.session->Playing());
        EXPECT_TRUE(built.root->ActiveSelf());
        EXPECT_EQ(sim::Game::Level(), 3);
        // Loading a campaign level would fill the game's map with its towns, so an empty map shows
        // that none was loaded on the way back.
        EXPECT_TRUE(game.Map().Towns().empty()) << "a campaign level was loaded";
        EXPECT_EQ(analytics::ProgressionAnalyticsService::Instance().Lines().size(), progressionEvents);
        EXPECT_EQ(core->LevelText(), edited);
        // Both towns are removed so that the second pass starts from an empty level and does not
        // place its towns on top of these.
        core->RemoveTown(*core->Map().Towns().back());
        core->RemoveTown(*core->Map().Towns().back());
    }
}

TEST_F(LevelEditorSceneTest, CheckRunsTheBotOverFiveSeedsAndProposesStarTimes)
{
    // A garrison of 12 against 3 makes the battle one-sided, so that the bot wins with each of the
    // seeds and the proposal rests on wins.
    sim::Town* a = PlaceTown(sim::ERace::Nyan, {-4.0f, -1.0f}, 12);
    sim::Town* b = PlaceTown(sim::ERace::Zombies, {4.0f, -1.0f}, 3);
    Drag(a->position, b->position);
    const std::vector<app::EditorSession::CheckRun> runs = built.session->Check();
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(app::EditorSession::CHECK_SEEDS));
    for (const auto& run : runs) {
        EXPECT_EQ(run.result, "victory") << "seed " << run.seed;
    }
    const std::vector<float> stars = built.session->ProposedStars();
    ASSERT_EQ(stars.size(), 3u);
    // The session's own proposal must be what the static function makes of the same runs. Using it
    // then writes those times into the document.
    EXPECT_EQ(stars, app::EditorSession::ProposeStars(runs));
    EXPECT_TRUE(built.session->checkPanel->ActiveSelf());
    built.session->UseProposedStars();
    EXPECT_EQ(core->Document().StarTimes(), stars);
}

TEST_F(LevelEditorSceneTest, TheMapOptionsOpenTheEditor)
{
    built.session->Play();
    built.session->ReturnToEditor();
    // Leave the editor for the map, as a player would find it.
    built.root->SetActive(false);
    built.canvas->SetActive(false);
    battle.metamap->GetGameObject().SetActive(true);
    battle.metamap->ToggleOptions(true);
    Frame();
    engine::Button* button = nullptr;
    // The search starts at the options panel and not at the whole scene: a button of that name
    // somewhere else would not do, and none at all leaves the pointer null.
    for (engine::Button* b : battle.metamap->options->GetComponentsInChildren<engine::Button>(true)) {
        if (b->GetGameObject().Name() == "EditorButton") {
            button = b;
        }
    }
    ASSERT_NE(button, nullptr);
    button->Press();
    Frame();
    EXPECT_TRUE(built.session->Editing());
    EXPECT_TRUE(built.root->ActiveSelf());
    EXPECT_TRUE(built.canvas->ActiveSelf());
}

TEST(EditorSessionStars, TheSlowestWinSetsTheThreeStarTime)
{
    using Run = app::EditorSession::CheckRun;
    // The defeat after 50 s does not count, so the slowest win is the one of 31 s, and the
    // tightest time, the last in the list, is 35. The looser times come before it. Without a
    // single win there is nothing to go by, and the list stays empty.
    EXPECT_EQ(app::EditorSession::ProposeStars({{1, "victory", 31.0f}, {2, "victory", 22.0f}, {3, "defeat", 50.0f}}),
              (std::vector<float>{80.0f, 50.0f, 35.0f}));
    EXPECT_TRUE(app::EditorSession::ProposeStars({Run{1, "defeat", 9.0f}}).empty());
}

} // namespace
