/*
 * Plays a built battle scene frame by frame with made-up SDL events and reads back the screen
 * state, the buttons' transitions and the recorded clicks. The fixture fixes the frame time and
 * builds the scene, so seconds turn into a known number of frames; tests then send events through
 * Frame or Key and let time pass with Run. Tests that start with KeysIntoBattle have used keys and
 * begin with two clicks on the shared recording. The last two call the button handlers directly
 * instead, which keeps the input in pointer mode and adds no clicks.
 */
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/core/AudioList.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ButtonTransitions.h"
#include "framework/ui/ButtonTransitionsManager.h"
#include "levelmap/MetamapUI.h"
#include "screens/GameUi.h"
#include "screens/PauseMenuUI.h"
#include "screens/TopLevelUI.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/GameAudio.h"
#include "support/MouseEvent.h"
#include "support/SceneFrame.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <SDL_events.h>

#include <cmath>
#include <memory>
#include <string>

// The menus of the scene the game builds (BuildBattleScene), driven by keys,
// a pad and the pointer: the map's Play and the start screen's Start on
// Return, Space and P pausing the battle, walking the pause menu, the press
// and highlight feel of its buttons, and the click sound.
namespace {

using State = screens::GameUi::EGameUIState;

// 40 frames a second: a 0.2 s transition takes 8 frames and a 0.3 s one 12.
constexpr float FRAME_TIME = 0.025f;
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

class MenuKeysSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Levels, sizes, frame time and current scene are all set before BuildBattleScene, so
        // whatever the build reads of them is already the test's.
        resources.SetLevels(3, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Screen::SetSize(WIDTH, HEIGHT);
        // The same size as the screen's, so a point taken from a ScreenRect can be sent unscaled
        // as a mouse position.
        engine::Input::SetOutputSize(WIDTH, HEIGHT);
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        engine::Scene::MakeCurrent(scene.get());
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        built.topLevelUi->DisableUi();
        Frame();
        // Sounds played while the scene was built and ran its first frame are dropped, so Clicks()
        // counts from zero in each test.
        sim::DefaultRecordingAudio().Clear();
    }
    void TearDown() override { scene.reset(); }

    // All the events given fall into the same frame, so a motion and a press together land as one;
    // with none, the frame only lets time pass.
    void Frame(std::initializer_list<SDL_Event> events = {}) { rs::test::RunFrame(*scene, events); }
    // Runs about seconds / FRAME_TIME frames, 80 for 2.0; the float sum can make it one more, so
    // tests that need an exact count loop over Frame themselves.
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += FRAME_TIME) {
            Frame();
        }
    }
    // Only the type and the key symbol are filled in, so code that looks at the scancode would not
    // recognise the key.
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        return e;
    }
    // Down in one frame, up in the next, then a frame to settle.
    void Key(SDL_Keycode key)
    {
        Frame({KeyEvent(SDL_KEYDOWN, key)});
        Frame({KeyEvent(SDL_KEYUP, key)});
        Frame();
    }
    // Casts to whole pixels, dropping the fraction: 640.5 becomes 640.
    static SDL_Event Mouse(Uint32 type, engine::Vector2 at)
    {
        return rs::test::MouseEvent(type, static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Every stick event carries the same device id, so a push and the return to the centre belong
    // to one pad. In SDL a positive Y value means down.
    static SDL_Event Stick(Uint8 axis, Sint16 value)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = axis;
        e.caxis.value = value;
        return e;
    }
    static engine::Vector2 Centre(const engine::GameObject& object)
    {
        const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // Play and Start by keys alone; the battle runs.
    void KeysIntoBattle()
    {
        Key(SDLK_RETURN);
        ASSERT_EQ(built.gameUi->State(), State::Start) << "Return pressed the map's Play";
        Key(SDLK_RETURN);
        Run(2.0f);
        ASSERT_EQ(sim::Game::State(), sim::EGameState::GameProgress) << "Return pressed Start";
        ASSERT_EQ(built.gameUi->State(), State::InGame);
    }
    engine::GameObject& MenuButton(const std::string& name) const
    {
        return *built.pauseMenu->GetGameObject().FindChild(name);
    }
    fw::ButtonTransitions& Transitions(const std::string& name) const
    {
        return *MenuButton(name).GetComponent<fw::ButtonTransitions>();
    }
    fw::ButtonTransitionsManager& PauseMenu() const
    {
        return *built.pauseMenu->GetComponent<fw::ButtonTransitionsManager>();
    }
    // A running total since SetUp, not a difference: after KeysIntoBattle it already stands at 2.
    static int Clicks() { return sim::DefaultRecordingAudio().PlayCount(engine::AudioList::UIBUTTONCLICK); }

    // Declared before the scene, so it is destroyed after it.
    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
};

TEST_F(MenuKeysSceneTest, ReturnPlaysFromTheMapAndStartsTheLevelAndEveryPressClicks)
{
    ASSERT_TRUE(built.metamap->Shown());
    KeysIntoBattle();
    EXPECT_FALSE(built.metamap->Shown());
    EXPECT_EQ(Clicks(), 2) << "Play and Start each played the click";
}

TEST_F(MenuKeysSceneTest, SpaceAndPPauseAndResumeTheBattle)
{
    KeysIntoBattle();
    Key(SDLK_SPACE);
    EXPECT_EQ(built.gameUi->State(), State::Paused);
    EXPECT_TRUE(sim::Game::Paused());
    Key(SDLK_p);
    EXPECT_EQ(built.gameUi->State(), State::InGame);
    EXPECT_FALSE(sim::Game::Paused());
    // Escape leads to SettingsMenu where Space led to Paused, so resuming is checked from both
    // states.
    Key(SDLK_ESCAPE);
    ASSERT_EQ(built.gameUi->State(), State::SettingsMenu);
    Key(SDLK_SPACE);
    EXPECT_EQ(built.gameUi->State(), State::InGame) << "Space resumes from the pause menu too";
    EXPECT_FALSE(sim::Game::Paused());
}

TEST_F(MenuKeysSceneTest, ArrowsWalkThePauseMenuOneStepPerPushAndReturnClicksTheSelection)
{
    KeysIntoBattle();
    Key(SDLK_ESCAPE);
    ASSERT_EQ(built.gameUi->State(), State::SettingsMenu);
    const fw::ButtonTransitionsManager& menu = PauseMenu();
    EXPECT_EQ(menu.SelectedButtonIndex(), 0) << "keys in use: Resume, the default, is selected as the menu opens";
    EXPECT_TRUE(Transitions("Resume").glow->ActiveInHierarchy());
    EXPECT_FALSE(Transitions("Restart").glow->ActiveInHierarchy());

    Key(SDLK_DOWN);
    EXPECT_EQ(menu.SelectedButtonIndex(), 1);
    // A stick held down: one step, however long it is held.
    Frame({Stick(SDL_CONTROLLER_AXIS_LEFTY, 32767)});
    // No further stick event is sent: the axis stays at its last value for about 20 frames.
    Run(0.5f);
    EXPECT_EQ(menu.SelectedButtonIndex(), 2) << "held: one step to Home";
    Frame({Stick(SDL_CONTROLLER_AXIS_LEFTY, 0)});
    Frame({Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    // Held up for about 12 frames from index 2; a repeated step would end at 0 instead of 1.
    Run(0.3f);
    Frame({Stick(SDL_CONTROLLER_AXIS_LEFTY, 0)});
    EXPECT_EQ(menu.SelectedButtonIndex(), 1) << "let go and pushed up: one step back";
    Key(SDLK_UP);
    Key(SDLK_UP);
    EXPECT_EQ(menu.SelectedButtonIndex(), 0) << "nothing above Resume";

    Key(SDLK_DOWN);
    Key(SDLK_DOWN);
    ASSERT_EQ(menu.SelectedButtonIndex(), 2);
    // Taken just before the press, so clicks from the way here do not matter.
    const int before = Clicks();
    Key(SDLK_RETURN);
    EXPECT_EQ(built.gameUi->State(), State::Disabled) << "Home";
    EXPECT_TRUE(built.metamap->Shown());
    EXPECT_EQ(Clicks(), before + 1);
    // The battle left through Home is still under way, so Play leads straight to InGame, not to
    // Start as in KeysIntoBattle.
    Key(SDLK_RETURN);
    EXPECT_EQ(built.gameUi->State(), State::InGame) << "the map's Play, selected as it opened, resumes";
}

TEST_F(MenuKeysSceneTest, APressShrinksTheContentAndAReleaseHalfWaySpringsBackInHalfTheTime)
{
    KeysIntoBattle();
    Key(SDLK_ESCAPE);
    fw::ButtonTransitions& restart = Transitions("Restart");
    // The shrink is applied to this content object, not to the button itself, so the point
    // computed below stays on the button during the press.
    const engine::Transform& content = restart.contentTransform->GetTransform();
    const engine::Vector2 at = Centre(MenuButton("Restart"));

    Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
    EXPECT_TRUE(restart.Pressed());
    // 0.8 over 0.2 s: 0.9 after 0.1 s.
    for (int frame = 1; frame <= 4; ++frame) {
        Frame();
        // Each frame takes 0.025 off: 0.975, 0.95, 0.925, 0.9. The frame that carried the press
        // does not count, so the first one here is already 0.975.
        const float expected = 1.0f - 0.2f * (FRAME_TIME * static_cast<float>(frame)) / 0.2f;
        EXPECT_NEAR(restart.CurrentScale(), expected, 1e-3f) << "frame " << frame;
    }
    ASSERT_NEAR(content.LocalScale().x, 0.9f, 1e-3f);
    EXPECT_FLOAT_EQ(content.LocalScale().z, 1.0f);
    EXPECT_NEAR(MenuButton("Restart").GetTransform().LocalScale().x, 1.0f, 1e-6f) << "the hit area keeps its size";

    // Let go away from the button: no click, and the spring back starts at
    // its middle, so it is over after 0.1 s.
    Frame({Mouse(SDL_MOUSEMOTION, {at.x + 400.0f, at.y})});
    // Still held, so the shrink goes on although the pointer has left: five frames give 1 - 5 *
    // 0.025 = 0.875.
    EXPECT_NEAR(restart.CurrentScale(), 0.875f, 1e-3f);
    Frame({Mouse(SDL_MOUSEBUTTONUP, {at.x + 400.0f, at.y})});
    const float released = restart.CurrentScale();
    int frames = 0;
    // The limit of 40 frames, one second, ends the loop even if the scale never gets back to 1.
    while (restart.CurrentScale() < 1.0f && frames < 40) {
        Frame();
        ++frames;
    }
    // The time back is in proportion to the scale still missing: from 0.875 it would be 0.125 s,
    // five frames, with one frame allowed either way.
    EXPECT_NEAR(FRAME_TIME * static_cast<float>(frames), 0.2f * (1.0f - released) / 0.2f, FRAME_TIME + 1e-4f);
    EXPECT_FLOAT_EQ(content.LocalScale().x, 1.0f);
    EXPECT_EQ(built.gameUi->State(), State::SettingsMenu) << "a release away from the button is no click";
    // Just Play and Start from KeysIntoBattle; neither Escape nor the cancelled press added a
    // click.
    EXPECT_EQ(Clicks(), 2);

    // Pressed and let go on it: the menu's Restart.
    Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
    Frame({Mouse(SDL_MOUSEBUTTONUP, at)});
    EXPECT_EQ(built.gameUi->State(), State::Start) << "the level restarted";
    EXPECT_EQ(Clicks(), 3);
}

TEST_F(MenuKeysSceneTest, TheHighlightFadesInOverTimeToScaleAndOutOverTimeToBrightenFromWhereItWas)
{
    KeysIntoBattle();
    Key(SDLK_ESCAPE);
    fw::ButtonTransitions& resume = Transitions("Resume");
    fw::ButtonTransitions& restart = Transitions("Restart");
    const engine::Graphic& face = *resume.GetButton()->TargetGraphic();
    // As long as the whole fade-in, so it is over wherever it stood after Escape.
    Run(0.2f);
    ASSERT_FLOAT_EQ(resume.CurrentColorHighlight(), 1.0f) << "selected as the menu opened, faded in by now";
    EXPECT_FLOAT_EQ(face.GetColor().a, 0.7f);
    EXPECT_FLOAT_EQ(resume.HighlightedColor().a, 0.7f);

    // Down: Resume fades out over 0.3 s as Restart fades in over 0.2 s.
    Frame({KeyEvent(SDL_KEYDOWN, SDLK_DOWN)});
    int frames = 0;
    float halfway = -1.0f;
    // Runs until both fades are over, so the slower one, Resume's 0.3 s or 12 frames, decides the
    // count.
    while ((resume.CurrentColorHighlight() > 0.0f || restart.CurrentColorHighlight() < 1.0f) && frames < 40) {
        Frame();
        ++frames;
        if (frames == 4) {
            halfway = restart.CurrentColorHighlight();
            // A third of the 0.3 s fade-out is gone, which leaves about 0.667.
            EXPECT_NEAR(resume.CurrentColorHighlight(), 1.0f - 0.1f / 0.3f, 1e-3f);
        }
    }
    EXPECT_NEAR(halfway, 0.5f, 1e-3f) << "0.1 s into the 0.2 s fade-in";
    EXPECT_NEAR(FRAME_TIME * static_cast<float>(frames), 0.3f, FRAME_TIME + 1e-4f);
    EXPECT_FLOAT_EQ(face.GetColor().a, 1.0f);

    // Back up for 0.15 s: Restart fades half out while Resume fades three
    // quarters in. Down again: each fade goes on from where it was, Restart
    // up in half of 0.2 s, Resume down in three quarters of 0.3 s.
    Frame({KeyEvent(SDL_KEYUP, SDLK_DOWN)});
    Frame({KeyEvent(SDL_KEYDOWN, SDLK_UP)});
    // Six frames are 0.15 s: Restart falls to 1 - 0.15 / 0.3 = 0.5 and Resume rises to 0.15 / 0.2
    // = 0.75. The frame with the key press does not count, and the repeated key-up only matters
    // the first time.
    for (int i = 0; i < 6; ++i) {
        Frame({KeyEvent(SDL_KEYUP, SDLK_UP)});
    }
    ASSERT_NEAR(restart.CurrentColorHighlight(), 0.5f, 1e-3f);
    ASSERT_NEAR(resume.CurrentColorHighlight(), 0.75f, 1e-3f);
    Frame({KeyEvent(SDL_KEYDOWN, SDLK_DOWN)});
    int restartFrames = 0;
    int resumeFrames = 0;
    for (int frame = 1;
         frame <= 40 && (restart.CurrentColorHighlight() < 1.0f || resume.CurrentColorHighlight() > 0.0f); ++frame) {
        Frame();
        // Keeps the last frame in which the fade was still going, so the fade ends one frame
        // later, hence the + 1 below. Restart is last short of 1 in frame 3 and ends in frame 4,
        // 0.1 s; Resume ends in frame 9, 0.225 s. Fades begun anew from the far end would take 0.2
        // s and 0.3 s, outside the one frame allowed.
        restartFrames = restart.CurrentColorHighlight() < 1.0f ? frame : restartFrames;
        resumeFrames = resume.CurrentColorHighlight() > 0.0f ? frame : resumeFrames;
    }
    EXPECT_NEAR(FRAME_TIME * static_cast<float>(restartFrames + 1), 0.1f, FRAME_TIME + 1e-4f);
    EXPECT_NEAR(FRAME_TIME * static_cast<float>(resumeFrames + 1), 0.225f, FRAME_TIME + 1e-4f);
}

TEST_F(MenuKeysSceneTest, WithThePointerTheSelectionGoesWithTheReleaseWithKeysItStays)
{
    // The handlers are called directly because a key press here would switch to keyboard mode and
    // select a button as the menu opens.
    built.metamap->button_Play();
    built.gameUi->button_Start();
    Run(2.0f);
    built.gameUi->OnButtonSettingsClicked();
    Frame();
    Frame();
    const fw::ButtonTransitionsManager& menu = PauseMenu();
    EXPECT_EQ(menu.SelectedButtonIndex(), -1) << "no key used yet: only the glow marks the default";
    const engine::Vector2 at = Centre(MenuButton("Restart"));
    const engine::Vector2 away{at.x + 400.0f, at.y};
    Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
    EXPECT_EQ(menu.SelectedButtonIndex(), 1) << "pressed: selected";
    // The release is away from Restart, so the menu stays open and only the selection changes.
    Frame({Mouse(SDL_MOUSEMOTION, away), Mouse(SDL_MOUSEBUTTONUP, away)});
    EXPECT_EQ(menu.SelectedButtonIndex(), -1) << "let go: unselected";

    Key(SDLK_UP); // keyboard mode from now on
    Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
    Frame({Mouse(SDL_MOUSEMOTION, away), Mouse(SDL_MOUSEBUTTONUP, away)});
    EXPECT_EQ(menu.SelectedButtonIndex(), 1) << "the selection stays for the keys";
    EXPECT_EQ(menu.CurrentButtonIndex(), 1);
}

TEST_F(MenuKeysSceneTest, ThePointerStillClicksEveryKindOfButtonOnce)
{
    // The round pause button of the battle is no menu's: it clicks by itself.
    built.metamap->button_Play();
    built.gameUi->button_Start();
    Run(2.0f);
    engine::GameObject* pause = built.gameUi->pauseGameButton->FindChild("PauseButton");
    ASSERT_NE(pause, nullptr);
    const engine::Vector2 at = Centre(*pause);
    Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
    EXPECT_TRUE(pause->GetComponent<fw::ButtonTransitions>()->Pressed());
    Frame({Mouse(SDL_MOUSEBUTTONUP, at)});
    EXPECT_EQ(built.gameUi->State(), State::Paused);
    EXPECT_EQ(Clicks(), 1);
}

} // namespace
