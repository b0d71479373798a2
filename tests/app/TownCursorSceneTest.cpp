// The town cursor in the battle scene the app builds (without pictures), on
// the shipped first levels, driven by key and mouse events through the real
// engine input: the source, target, send and cancel steps, the highlights a
// drag would show, when the keys act, and the camera following the cursor.
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/core/AudioList.h"
#include "engine/input/Input.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "input/camera/CameraControls.h"
#include "input/commands/PlayerInputs.h"
#include "input/cursor/TownCursor.h"
#include "input/cursor/TownCursorView.h"
#include "levelmap/MetamapUI.h"
#include "presentation/pool/Pool.h"
#include "presentation/pool/RoadView.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "screens/tutorial/TutorialContainer.h"
#include "simulation/Enums.h"
#include "simulation/Game.h"
#include "simulation/GameAudio.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "support/MouseEvent.h"
#include "support/SceneFrame.h"

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using IS = sim::ETownInternalState;
using State = screens::GameUi::EGameUIState;

class TownCursorSceneTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    void SetUp() override
    {
        engine::Screen::SetSize(WIDTH, HEIGHT);
        engine::Input::SetOutputSize(WIDTH, HEIGHT);
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        engine::Scene::MakeCurrent(scene.get());
        built = app::BuildBattleScene(*scene);
        cursor = scene->FindObjectOfType<controls::TownCursor>(true);
        ASSERT_NE(cursor, nullptr);
    }
    void TearDown() override { scene.reset(); }

    // Into the battle as --skip-intro=battle goes: the level, past its
    // versus card, Start, the camera at the start without the flight, and
    // past the level's tutorial pages.
    void StartLevel(int level)
    {
        sim::Game::Instance().LoadMap(level);
        built.metamap->FinishVsScreen();
        built.topLevelUi->DisableUi();
        built.gameUi->button_Start();
        built.cameraControls->StopAllRoutines();
        built.cameraControls->MoveCameraToStartLocation(0.0f);
        if (built.tutorial != nullptr && built.gameUi->State() == State::Tutorial) {
            built.tutorial->Finish();
        }
        Frame();
        ASSERT_EQ(built.gameUi->State(), State::InGame);
        ASSERT_FALSE(sim::Game::Paused());
        sim::DefaultRecordingAudio().Clear();
    }

    void Frame(std::initializer_list<SDL_Event> events = {}) { rs::test::RunFrame(*scene, events); }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    // A key pressed in one frame and let go in the next, as the input
    // script's `key` does.
    void Key(SDL_Keycode key)
    {
        Frame({KeyEvent(SDL_KEYDOWN, key)});
        Frame({KeyEvent(SDL_KEYUP, key)});
    }
    void Keys(std::initializer_list<SDL_Keycode> keys)
    {
        for (SDL_Keycode k : keys) {
            Key(k);
        }
    }
    static SDL_Event Mouse(Uint32 type, engine::Vector2 at)
    {
        return rs::test::MouseEvent(type, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    }
    engine::Vector2 ScreenOf(engine::Vector2 world) const
    {
        const engine::Vector3 s = built.camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    engine::Vector2 ScreenOf(const sim::Town& town) const { return ScreenOf(town.position); }

    static sim::Town& Town(int id)
    {
        sim::Town* town = sim::Game::Instance().Map().GetTownById(id);
        EXPECT_NE(town, nullptr) << "no town " << id;
        return *town;
    }
    static int IdOf(const sim::Town* town) { return town != nullptr ? town->id : 0; }

    // What the player sees of a choice: every town's state and every road's
    // colour.
    struct Look {
        std::map<int, IS> towns;
        std::vector<engine::Color> roads;
        bool operator==(const Look&) const = default;
    };
    Look Seen() const
    {
        Look look;
        for (const sim::Town* t : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
            look.towns[t->id] = t->TownInternalState();
        }
        for (const auto& [model, view] : built.views.pool->RoadsInScene()) {
            look.roads.push_back(view->Color());
        }
        return look;
    }

    static int Plays(int sound) { return sim::DefaultRecordingAudio().PlayCount(sound); }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
    controls::TownCursor* cursor = nullptr;
};

// One run of keys from the start of a level and what it leaves.
struct Script {
    std::string name;
    int level;
    std::vector<SDL_Keycode> keys;
    int cursorTown;
    int source;
    // Town id -> its state; towns not listed are None.
    std::map<int, IS> states;
    // The standing target of the player's first town (0: none).
    int homeTarget;
};

class TownCursorScriptTest : public TownCursorSceneTest, public ::testing::WithParamInterface<Script> {};

TEST_P(TownCursorScriptTest, TheKeysLeaveTheChoiceAndTheOrders)
{
    const Script& s = GetParam();
    StartLevel(s.level);
    for (SDL_Keycode k : s.keys) {
        Key(k);
    }
    EXPECT_TRUE(cursor->Shown());
    EXPECT_EQ(IdOf(cursor->CursorTown()), s.cursorTown);
    EXPECT_EQ(IdOf(cursor->Source()), s.source);
    EXPECT_EQ(IdOf(built.playerInputs->SelectedTown()), s.source);
    for (const sim::Town* t : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
        const auto listed = s.states.find(t->id);
        EXPECT_EQ(t->TownInternalState(), listed != s.states.end() ? listed->second : IS::None) << "town " << t->id;
    }
    EXPECT_EQ(IdOf(Town(1).Target()), s.homeTarget);
}

// Level 0: the player's town 1 at the bottom left, the neutral village 2 up
// in the middle, the enemy's town 3 at the bottom right, all linked.
// Level 1: the player's town 1 at the left is linked to 2 (up right) and
// 3 (down right) only; town 4 lies beyond them.
INSTANTIATE_TEST_SUITE_P(
    Choices, TownCursorScriptTest,
    ::testing::Values(Script{"TheFirstKeyOnlyShowsTheCursorAtHome", 0, {SDLK_RIGHT}, 1, 0, {}, 0},
                      Script{"ArrowsMoveToTheNearestTownThatWay", 0, {SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}, 3, 0, {}, 0},
                      Script{"WasdMovesToo", 0, {SDLK_d, SDLK_d, SDLK_s}, 1, 0, {}, 0},
                      Script{"NothingThatWayStays", 0, {SDLK_LEFT, SDLK_LEFT, SDLK_DOWN}, 1, 0, {}, 0},
                      Script{"SubmitPicksTheOwnTown",
                             0,
                             {SDLK_RETURN, SDLK_RETURN},
                             1,
                             1,
                             {{1, IS::Selected}, {2, IS::Reachable}, {3, IS::Reachable}},
                             0},
                      Script{"MovingPointsAtTheLinkedTown",
                             0,
                             {SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT},
                             2,
                             1,
                             {{1, IS::Selected}, {2, IS::Selected}, {3, IS::Reachable}},
                             0},
                      Script{"BackOnTheSourcePointsNowhere",
                             0,
                             {SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT, SDLK_LEFT},
                             1,
                             1,
                             {{1, IS::Selected}, {2, IS::Reachable}, {3, IS::Reachable}},
                             0},
                      Script{"SubmitAgainSends", 0, {SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT, SDLK_RETURN}, 2, 0, {}, 2},
                      Script{"CancelDropsTheChoiceAndReturnsToTheSource",
                             0,
                             {SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT, SDLK_BACKSPACE},
                             1,
                             0,
                             {},
                             0},
                      Script{"SubmitOnTheSourceStopsItsStream",
                             0,
                             {SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT, SDLK_RETURN, SDLK_LEFT, SDLK_RETURN, SDLK_RETURN},
                             1,
                             0,
                             {},
                             0},
                      Script{
                          "SubmitOnAForeignTownPicksNothing", 0, {SDLK_RETURN, SDLK_RIGHT, SDLK_RETURN}, 2, 0, {}, 0},
                      Script{"SpaceIsNoSubmit", 0, {SDLK_RETURN, SDLK_SPACE}, 1, 0, {}, 0},
                      Script{"WithASourceTheCursorStaysAmongItsLinkedTowns",
                             1,
                             {SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT, SDLK_RIGHT},
                             2,
                             1,
                             {{1, IS::Selected}, {2, IS::Selected}, {3, IS::Reachable}},
                             0},
                      Script{"WithoutASourceItGoesOnPastThem", 1, {SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}, 4, 0, {}, 0},
                      Script{"DownFromOneLinkedTownToTheOther",
                             1,
                             {SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT, SDLK_DOWN, SDLK_RETURN},
                             3,
                             0,
                             {},
                             3}),
    [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

TEST_F(TownCursorSceneTest, SendingSoundsAndGoesThroughThePlayersCommands)
{
    StartLevel(0);
    Keys({SDLK_RETURN, SDLK_RETURN});
    EXPECT_EQ(Plays(engine::AudioList::TOWNSELECTED), 1);
    Key(SDLK_RIGHT);
    EXPECT_EQ(Plays(engine::AudioList::TOWNSELECTED), 2); // the road lit up
    const int soldiers = Town(1).SoldierCount();
    Key(SDLK_RETURN);
    EXPECT_EQ(Plays(engine::AudioList::UNITSENT), 1);
    EXPECT_EQ(Town(1).Target(), &Town(2));
    EXPECT_LT(Town(1).SoldierCount(), soldiers); // the first unit is on its way
    // Back on the source, Submit twice: picked, then its stream stops.
    Keys({SDLK_LEFT, SDLK_RETURN, SDLK_RETURN});
    EXPECT_EQ(Town(1).Target(), nullptr);
    EXPECT_EQ(Plays(engine::AudioList::TOWNDESELECTED), 1);
}

// The cursor pointing the choice looks exactly like a drag held there.
TEST_F(TownCursorSceneTest, TheChoiceLooksAsADragDoes)
{
    StartLevel(0);
    const Look idle = Seen();
    const engine::Vector2 from = ScreenOf(Town(1));
    const engine::Vector2 to = ScreenOf(Town(2));
    Frame({Mouse(SDL_MOUSEMOTION, from), Mouse(SDL_MOUSEBUTTONDOWN, from)});
    for (int i = 1; i <= 4; ++i) {
        Frame({Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 4.0f))});
    }
    ASSERT_EQ(built.playerInputs->DestinationTown(), &Town(2));
    const Look dragged = Seen();
    ASSERT_NE(dragged, idle);
    // Let go on empty ground above the town, along no road: nothing is
    // sent, nothing stays lit.
    const engine::Vector2 away = ScreenOf(Town(1).position + engine::Vector2{0.0f, 3.0f});
    Frame({Mouse(SDL_MOUSEMOTION, away)});
    Frame({Mouse(SDL_MOUSEMOTION, away), Mouse(SDL_MOUSEBUTTONUP, away)});
    ASSERT_EQ(Town(1).Target(), nullptr);
    ASSERT_EQ(Seen(), idle);

    Keys({SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT});
    EXPECT_EQ(Seen(), dragged);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(Seen(), idle);
}

TEST_F(TownCursorSceneTest, ThePointerTakesOverAndHidesTheCursor)
{
    StartLevel(0);
    Keys({SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT});
    ASSERT_EQ(IdOf(cursor->Source()), 1);
    const engine::Vector2 ground{static_cast<float>(WIDTH) / 2.0f, static_cast<float>(HEIGHT) - 30.0f};
    Frame({Mouse(SDL_MOUSEMOTION, ground), Mouse(SDL_MOUSEBUTTONDOWN, ground)});
    Frame({Mouse(SDL_MOUSEBUTTONUP, ground)});
    EXPECT_FALSE(cursor->Shown());
    EXPECT_EQ(cursor->Source(), nullptr);
    EXPECT_EQ(built.playerInputs->SelectedTown(), nullptr);
    for (const sim::Town* t : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
        EXPECT_EQ(t->TownInternalState(), IS::None) << "town " << t->id;
    }
    // The next key shows it again where it was, without a step.
    Key(SDLK_RIGHT);
    EXPECT_TRUE(cursor->Shown());
    EXPECT_EQ(IdOf(cursor->CursorTown()), 2);
}

TEST_F(TownCursorSceneTest, APressOnThePickedTownIsThePointersOwnChoice)
{
    StartLevel(0);
    Keys({SDLK_RETURN, SDLK_RETURN});
    ASSERT_EQ(IdOf(cursor->Source()), 1);
    const engine::Vector2 home = ScreenOf(Town(1));
    Frame({Mouse(SDL_MOUSEMOTION, home), Mouse(SDL_MOUSEBUTTONDOWN, home)});
    EXPECT_EQ(cursor->Source(), nullptr);
    EXPECT_EQ(built.playerInputs->SelectedTown(), &Town(1));
    // Let go on it: the pointer arms it; the keys do not take it back.
    Frame({Mouse(SDL_MOUSEBUTTONUP, home)});
    EXPECT_EQ(Town(1).TownInternalState(), IS::Editing);
    Key(SDLK_BACKSPACE);
    EXPECT_EQ(Town(1).TownInternalState(), IS::Editing);
    EXPECT_EQ(built.playerInputs->SelectedTown(), &Town(1));
}

TEST_F(TownCursorSceneTest, TheKeysActOnlyWhileTheBattleRunsOnScreen)
{
    StartLevel(0);
    Key(SDLK_RIGHT);
    ASSERT_EQ(IdOf(cursor->CursorTown()), 1);
    built.gameUi->button_Pause();
    ASSERT_EQ(built.gameUi->State(), State::Paused);
    Keys({SDLK_RIGHT, SDLK_RETURN});
    EXPECT_EQ(IdOf(cursor->CursorTown()), 1);
    EXPECT_EQ(cursor->Source(), nullptr);

    // The Return that resumes (handled before the cursor in that frame) does
    // not also pick a town; the next one does.
    engine::Input::BeginFrame();
    engine::Time::Advance();
    engine::Input::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    built.gameUi->button_Pause();
    scene->RunFrame();
    Frame({KeyEvent(SDL_KEYUP, SDLK_RETURN)});
    ASSERT_EQ(built.gameUi->State(), State::InGame);
    EXPECT_EQ(cursor->Source(), nullptr);
    Key(SDLK_RETURN);
    EXPECT_EQ(IdOf(cursor->Source()), 1);

    built.gameUi->OnButtonSettingsClicked();
    Keys({SDLK_BACKSPACE, SDLK_RIGHT});
    EXPECT_EQ(IdOf(cursor->Source()), 1);
    EXPECT_EQ(IdOf(cursor->CursorTown()), 1);
}

TEST_F(TownCursorSceneTest, ALevelLoadForgetsTheTownsAndTheChoice)
{
    StartLevel(0);
    Keys({SDLK_RETURN, SDLK_RETURN, SDLK_RIGHT});
    ASSERT_NE(cursor->Source(), nullptr);
    StartLevel(1);
    EXPECT_EQ(cursor->Source(), nullptr);
    EXPECT_EQ(IdOf(cursor->CursorTown()), 1);
    EXPECT_EQ(built.playerInputs->SelectedTown(), nullptr);
    // Still shown from the last level: the first key acts at once.
    EXPECT_TRUE(cursor->Shown());
    Key(SDLK_DOWN);
    EXPECT_EQ(IdOf(cursor->CursorTown()), 3);
}

// The camera glides until the cursor's town lies inside the middle of the
// screen, and stays in the field.
TEST_F(TownCursorSceneTest, TheCameraFollowsTheCursor)
{
    StartLevel(1);
    engine::Camera& camera = *built.camera;
    // Zoomed in with the wheel, at the field's left edge.
    const engine::Vector2 centre{WIDTH / 2.0f, HEIGHT / 2.0f};
    for (int i = 0; i < 12; ++i) {
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.y = 2;
        wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Frame({Mouse(SDL_MOUSEMOTION, centre), wheel});
    }
    Frame();
    ASSERT_LT(camera.OrthographicSize(), 3.0f);
    built.cameraControls->MoveCamera({-20.0f, 0.0f, 0.0f}, false);
    const auto inside = [&](const sim::Town& town) {
        const engine::Vector2 s = ScreenOf(town);
        return s.x >= WIDTH * controls::TownCursor::FOLLOW_MARGIN_SIDE - 1.0f &&
               s.x <= WIDTH * (1.0f - controls::TownCursor::FOLLOW_MARGIN_SIDE) + 1.0f &&
               s.y >= HEIGHT * controls::TownCursor::FOLLOW_MARGIN_TOP - 1.0f &&
               s.y <= HEIGHT * (1.0f - controls::TownCursor::FOLLOW_MARGIN_BOTTOM) + 1.0f;
    };
    Keys({SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT});
    ASSERT_EQ(IdOf(cursor->CursorTown()), 4);
    EXPECT_FALSE(inside(Town(4)));
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_TRUE(inside(Town(4)));
    const engine::Vector3 rest = camera.GetTransform().Position();
    Frame();
    EXPECT_EQ(camera.GetTransform().Position(), rest);
}

TEST_F(TownCursorSceneTest, TheRingShowsOnTheCursorsTown)
{
    StartLevel(0);
    auto* view = scene->FindObjectOfType<controls::TownCursorView>(true);
    ASSERT_NE(view, nullptr);
    Frame();
    EXPECT_FALSE(view->ring->IsEnabled());
    Keys({SDLK_RIGHT, SDLK_RIGHT});
    EXPECT_TRUE(view->ring->IsEnabled());
    const engine::Vector3 at = view->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, Town(2).position.x);
    EXPECT_FLOAT_EQ(at.y, Town(2).position.y);
}

} // namespace
