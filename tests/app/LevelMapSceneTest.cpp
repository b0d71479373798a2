/*
 * Drives the level map with the button calls and pointer events a player would cause, then reads
 * the outcome back from the markers, fogs and labels. A test stores progress first if it needs
 * any, then calls Build, because stored progress is read while the scene is built. Button calls
 * such as Play and Home change the screen within the call, while the start flight, the flag and
 * trail animation and the fog's fade need frames, which Frame and Run supply. A count of level
 * starts tells a resumed level from a reloaded one.
 */
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "diagnostics/DebugManager.h"
#include "engine/animation/Animation.h"
#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/gestures/SensitivePinchRecognizer.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "levelmap/LevelRoadWalker.h"
#include "levelmap/MapLevel.h"
#include "levelmap/MapLevelStars.h"
#include "levelmap/MapLevelState.h"
#include "levelmap/MapManager.h"
#include "levelmap/MetamapUI.h"
#include "levelmap/Warfog.h"
#include "screens/EndScreen.h"
#include "screens/GameUi.h"
#include "screens/PauseMenuUI.h"
#include "screens/TopLevelUI.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Player.h"
#include "simulation/Stats.h"
#include "simulation/SyncManager.h"
#include "support/MouseEvent.h"
#include "support/SceneFrame.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <SDL_events.h>

#include <memory>
#include <vector>

// The level map as the game builds it (BuildBattleScene), over ten test
// levels in two tiers of five: what the markers, fogs and buttons show for
// the player's progress, and what Play, a marker tap, Home and the end of a
// level do. Frames run with the app's battle clock at a fixed frame time.
namespace {

using State = screens::GameUi::EGameUIState;
using levelmap::MapLevel;

constexpr float FRAME_TIME = 0.05f;
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// Each test gets its own scene. The lookups go through `built`, whose objects belong to that
// scene, so they are usable only after Build and before TearDown resets it.
class LevelMapSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list {0, 5} gives the first level of each tier, so markers 0 to 4 form the first
        // tier and 5 to 9 the second. The resource root must be set before Build reads the levels.
        resources.SetLevels(10, rs::test::THREE_TOWN_LEVEL, {0, 5});
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Screen::SetSize(WIDTH, HEIGHT);
        // Output and screen have the same size, so a point taken from a ScreenRect can be sent as
        // a mouse position without scaling.
        engine::Input::SetOutputSize(WIDTH, HEIGHT);
        engine::Time::SetFixedFrameTime(FRAME_TIME);
    }
    void TearDown() override
    {
        // The callback captures the fixture and counts into it, so it is disconnected before the
        // scene goes down.
        levelStarts = {};
        scene.reset();
    }

    // Progress stored by an earlier run, read when the scene is built.
    static void StoreBeaten(const std::vector<int>& levels)
    {
        sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, levels);
    }

    void Build()
    {
        engine::Scene::MakeCurrent(scene.get());
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        sim::Game& game = sim::Game::Instance();
        // Subscribed after the scene is built, so `loads` starts at 0 and counts only the levels a
        // test starts itself.
        levelStarts = engine::Subscribe(game.OnLevelStart, [this] { ++loads; });
        // Past the splash, which would catch the pointer.
        built.topLevelUi->DisableUi();
        Frame();
    }

    void Frame(std::initializer_list<SDL_Event> events = {}) { rs::test::RunFrame(*scene, events); }
    void Run(float seconds)
    {
        // Runs whole frames: 2.0 s at 0.05 s a frame is about 40 of them. A time that is no
        // multiple of the frame time is rounded up to the next frame.
        for (float t = 0.0f; t < seconds; t += FRAME_TIME) {
            Frame();
        }
    }
    static SDL_Event Mouse(Uint32 type, engine::Vector2 at)
    {
        return rs::test::MouseEvent(type, static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Press and release go into two successive frames at the same point, so the press has a frame
    // of its own and no movement turns it into a drag.
    void Tap(engine::Vector2 at)
    {
        Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
        Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONUP, at)});
    }
    // The release follows in the next frame, so the key is not left held for the rest of the test.
    void Key(SDL_Keycode key)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Frame({e});
        SDL_Event up = e;
        up.type = SDL_KEYUP;
        Frame({up});
    }

    levelmap::MetamapUI& Map() const { return *built.metamap; }
    levelmap::MapManager& Manager() const { return *built.metamap->mapManager; }
    MapLevel& Marker(int i) const { return *Manager().mapLevels[static_cast<std::size_t>(i)]; }
    engine::Vector2 Centre(const MapLevel& level) const
    {
        const engine::Rect r = level.GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Returns the level indices rather than one index, so a comparison with a one-element list
    // also proves that no second marker pulses.
    std::vector<int> Pinning() const
    {
        std::vector<int> pinning;
        for (const MapLevel* level : Manager().mapLevels) {
            if (level->flagState->Pinning()) {
                pinning.push_back(level->levelIndex);
            }
        }
        return pinning;
    }
    // True only if the fog and all its parents are active. A fog under a hidden parent also reads
    // as not shown, so a check that it is gone means something only while the map shows.
    bool FogShown(int i) const
    {
        return Manager().warFogs[static_cast<std::size_t>(i)]->GetGameObject().ActiveInHierarchy();
    }

    // Play, Start, and the battle running.
    void StartPlaying()
    {
        Map().button_Play();
        ASSERT_EQ(built.gameUi->State(), State::Start);
        built.gameUi->button_Start();
        // Long enough for the start flight to end; only then does the game reach GameProgress. A
        // failed ASSERT in this helper returns from the helper alone, not from the calling test.
        Run(2.0f);
        ASSERT_EQ(sim::Game::State(), sim::EGameState::GameProgress);
    }
    // Raises the map's event directly instead of capturing towns, so a win needs no fighting and
    // no level time. The end screen must be up within the call, before another frame runs.
    void Win()
    {
        sim::Game::Instance().Map().OnPlayerOwnsAllTowns.Raise();
        ASSERT_EQ(built.gameUi->State(), State::EndScreen);
    }

    // Members are destroyed in reverse order, so the resources, declared first, outlast the scene
    // that uses them.
    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
    engine::Subscription levelStarts;
    int loads = 0;
};

TEST_F(LevelMapSceneTest, OnTheFirstLaunchTheFirstTierIsOpenLevelZeroPulsesAndPlayLoadsIt)
{
    Build();
    ASSERT_EQ(Manager().mapLevels.size(), 10u);
    // Two tiers need one fog: the first tier is open from the start, and only the second is
    // covered.
    ASSERT_EQ(Manager().warFogs.size(), 1u);
    EXPECT_TRUE(Map().Shown());
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Marker(i).Locked(), i >= 5);
        EXPECT_FALSE(Marker(i).Beaten());
        EXPECT_EQ(Marker(i).flagState->ShownFlag(), "flag/neutral");
        // Labels count from 1 while indices count from 0, so marker 0 reads "1".
        EXPECT_EQ(Marker(i).levelId->GetText(), std::to_string(i + 1));
    }
    EXPECT_EQ(Pinning(), std::vector<int>{0});
    EXPECT_TRUE(FogShown(0));
    EXPECT_EQ(Marker(9).roadWalker, nullptr) << "the last level has no trail";
    // Ten levels with up to three stars each make the total of 30.
    EXPECT_EQ(Map().starCountLabel->GetText(), "0 / 30");

    Map().button_Play();
    EXPECT_EQ(sim::Game::Level(), 0);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(Map().Shown()) << "no versus card: the start screen at once";
    EXPECT_EQ(built.gameUi->State(), State::Start);
}

TEST_F(LevelMapSceneTest, RestoredProgressShowsFlagsTrailsAndStarsWithoutAnimation)
{
    StoreBeaten({0, 1});
    // Only level 1 gets stored stars. Level 0 is beaten without a star record, so it must show
    // none, and the total is 0 + 2.
    sim::SyncManager::SetInt(std::string(sim::Stats::starsAchievedSyncKey) + "Level_01", 2);
    Build();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Marker(i).Beaten());
        EXPECT_EQ(Marker(i).flagState->ShownFlag(), "flag/nyan");
        EXPECT_FALSE(Marker(i).flagState->ChangePending());
        // Only Build's single frame has run by now, so an animation started for restored progress
        // would still be playing here.
        EXPECT_FALSE(Marker(i).flagState->flagChangeAnimation->IsPlaying());
        EXPECT_TRUE(Marker(i).roadWalker->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(Marker(i).roadWalker->Walking());
        for (const engine::UIImage* step : Marker(i).roadWalker->steps) {
            EXPECT_GT(step->GetColor().a, 0.5f);
        }
    }
    EXPECT_FALSE(Marker(2).roadWalker->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Marker(0).levelStars->Shown(), 0);
    EXPECT_EQ(Marker(1).levelStars->Shown(), 2);
    EXPECT_EQ(Map().starCountLabel->GetText(), "2 / 30");
    EXPECT_EQ(Pinning(), std::vector<int>{2});

    // A better result stored later shows at once.
    sim::SyncManager::SetInt(std::string(sim::Stats::starsAchievedSyncKey) + "Level_01", 3);
    // No frame runs between storing and reading, so the marker must look the value up or be told
    // of it at once.
    EXPECT_EQ(Marker(1).levelStars->Shown(), 3);
}

TEST_F(LevelMapSceneTest, AWinDuringTheBattleAnimatesTheFlagAndTrailWhenTheMapShowsAgain)
{
    Build();
    StartPlaying();
    Win();
    // The map is hidden: nothing plays yet.
    EXPECT_TRUE(Marker(0).Beaten());
    // The model and the picture differ on purpose here: the level counts as beaten, but the flag
    // stays neutral until the map can show the change.
    EXPECT_TRUE(Marker(0).flagState->ChangePending());
    EXPECT_EQ(Marker(0).flagState->ShownFlag(), "flag/neutral");
    EXPECT_EQ(Pinning(), std::vector<int>{1}) << "exactly one marker pulses";

    built.endScreen->button_Home();
    ASSERT_TRUE(Map().Shown());
    Frame();
    EXPECT_TRUE(Marker(0).flagState->flagChangeAnimation->IsPlaying());
    EXPECT_TRUE(Marker(0).roadWalker->Walking());
    const std::vector<engine::UIImage*>& steps = Marker(0).roadWalker->steps;
    ASSERT_GE(steps.size(), 2u);
    EXPECT_LT(steps.back()->GetColor().a, 0.05f) << "the last step comes last";
    // The steps appear one after another, so the wait grows with their number: two steps give 0.8
    // + 0.4 = 1.2 s.
    Run(0.8f + 0.2f * static_cast<float>(steps.size()));
    EXPECT_EQ(Marker(0).flagState->ShownFlag(), "flag/nyan");
    EXPECT_FALSE(Marker(0).roadWalker->Walking());
    EXPECT_GT(steps.back()->GetColor().a, 0.5f);
}

TEST_F(LevelMapSceneTest, HidingTheMapDuringTheFlagChangeLeavesTheFinalFlag)
{
    Build();
    StartPlaying();
    Win();
    built.endScreen->button_Home();
    Frame();
    ASSERT_TRUE(Marker(0).flagState->flagChangeAnimation->IsPlaying());
    Map().button_Play(); // the next level: the map hides mid-clip
    EXPECT_FALSE(Map().Shown());
    // Checked without running a frame: hiding the map must itself finish the clip, or the marker
    // would be left with a half-changed flag.
    EXPECT_EQ(Marker(0).flagState->ShownFlag(), "flag/nyan");
    EXPECT_FALSE(Marker(0).flagState->flagChangeAnimation->IsPlaying());
}

TEST_F(LevelMapSceneTest, BeatingTheLastLevelOfATierOpensTheNextAndFadesItsFog)
{
    // Leaves level 4, the last of the first tier, as the next unbeaten one, so a single win
    // completes the tier.
    StoreBeaten({0, 1, 2, 3});
    Build();
    Map().button_Play();
    ASSERT_EQ(sim::Game::Level(), 4);
    built.gameUi->button_Start();
    Run(2.0f);
    Win();
    EXPECT_EQ(sim::Game::Instance().Player().HighestTierInfo().tierConfigIdx, 1);
    for (int i = 5; i < 10; ++i) {
        EXPECT_FALSE(Marker(i).Locked()) << i;
    }
    // The fog is disabled in the model as soon as the tier opens, while its object remains to be
    // faded once the map shows again.
    EXPECT_TRUE(Manager().warFogs[0]->IsDisabled());
    EXPECT_TRUE(built.endScreen->homeOnLastLevelInTierButton->ActiveInHierarchy());

    built.endScreen->button_Home();
    ASSERT_TRUE(FogShown(0)) << "the fog shows to fade";
    Frame();
    Frame();
    // Two frames, about 0.1 s, into the fade the alpha must lie strictly between the ends, which
    // rules out both a fog that vanishes at once and one that does not fade.
    const float alpha = Manager().warFogs[0]->Group()->Alpha();
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    Run(2.0f);
    EXPECT_FALSE(FogShown(0));
    // Gone for good: hiding and showing the map does not bring it back.
    Map().button_Play();
    built.gameUi->OnButtonSettingsClicked();
    built.pauseMenu->Home();
    EXPECT_FALSE(FogShown(0));
    EXPECT_EQ(Pinning(), std::vector<int>{5});
}

TEST_F(LevelMapSceneTest, HomeThenPlayResumesTheLevelWithoutReloadingIt)
{
    Build();
    StartPlaying();
    built.gameUi->OnButtonSettingsClicked();
    built.pauseMenu->Home();
    ASSERT_TRUE(Map().Shown());
    EXPECT_TRUE(sim::Game::Paused());
    // Already 1 from StartPlaying, so the checks below compare with this count instead of with 0.
    const int before = loads;

    Map().button_Play();
    EXPECT_EQ(loads, before);
    // InGame rather than Start shows that the battle continues without the start screen and its
    // flight.
    EXPECT_EQ(built.gameUi->State(), State::InGame);
    EXPECT_FALSE(sim::Game::Paused());
    EXPECT_FALSE(Map().Shown());

    // The marker of the level in progress resumes it too.
    built.gameUi->OnButtonSettingsClicked();
    built.pauseMenu->Home();
    Tap(Centre(Marker(0)));
    EXPECT_EQ(loads, before);
    EXPECT_EQ(built.gameUi->State(), State::InGame);
}

TEST_F(LevelMapSceneTest, AfterALevelEndsPlayLoadsTheNextUnbeatenLevel)
{
    Build();
    StartPlaying();
    Win();
    built.endScreen->button_Home();
    // In this state no level is in progress, so Play loads one instead of resuming as it does
    // after Home from the pause menu.
    ASSERT_EQ(sim::Game::State(), sim::EGameState::GameCleanup);
    Map().button_Play();
    EXPECT_EQ(sim::Game::Level(), 1);
}

TEST_F(LevelMapSceneTest, ATapOnAnOpenMarkerLoadsItsLevelAndOneOnALockedMarkerDoesNothing)
{
    StoreBeaten({0, 1, 2});
    Build();
    // Level 1 is already beaten, which shows that an open marker can be replayed and need not be
    // the next level.
    Tap(Centre(Marker(1)));
    EXPECT_EQ(sim::Game::Level(), 1);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(Map().Shown());

    built.gameUi->Back(); // Escape on the start screen: back to the map
    ASSERT_TRUE(Map().Shown());
    // Click is called directly, so the refusal is tested in the marker itself, wherever it lies on
    // the map. Index 7 is in the locked second tier and is labelled 8.
    Marker(7).Click();
    EXPECT_EQ(loads, 1) << "level 8 is locked";
}

TEST_F(LevelMapSceneTest, ADragOverTheMapScrollsItAndIsNoTap)
{
    Build();
    engine::RectTransform& content = *Manager().scrollRect->content;
    // The drag starts on an unlocked marker; if it were taken for a tap, a level would load and
    // `loads` would no longer be 0.
    const engine::Vector2 at = Centre(Marker(2));
    const float before = content.CanvasRect().x;
    Frame({Mouse(SDL_MOUSEMOTION, at), Mouse(SDL_MOUSEBUTTONDOWN, at)});
    // Ten moves of 30 add up to 300 to the left, and the content must follow by more than 250 of
    // them.
    for (int i = 1; i <= 10; ++i) {
        Frame({Mouse(SDL_MOUSEMOTION, {at.x - 30.0f * i, at.y})});
    }
    Frame({Mouse(SDL_MOUSEBUTTONUP, {at.x - 300.0f, at.y})});
    EXPECT_LT(content.CanvasRect().x, before - 250.0f);
    EXPECT_EQ(loads, 0);
}

// Pinching out beyond the largest scale keeps raising the zoom while the
// scale stays at the largest; pinching in then shows nothing until the zoom
// falls below 1 again. Scrolling is off while the fingers pinch.
TEST_F(LevelMapSceneTest, ThePinchZoomsBetweenTheFirstScaleAndTheLargest)
{
    Build();
    auto* pinch = Manager().GetComponent<engine::SensitivePinchRecognizer>();
    ASSERT_NE(pinch, nullptr);
    engine::ScrollRect& scroll = *Manager().scrollRect;
    EXPECT_FLOAT_EQ(Manager().MinMapScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Manager().MaxMapScale().x, 1.5f);
    // Two fingers level with each other around the middle of the screen, `gap` apart. The second
    // point of each finger stays 50 from the middle, whatever the gap.
    const auto fingers = [](float gap, bool down) {
        engine::GestureFrame f;
        f.deltaTime = FRAME_TIME;
        f.touch = true;
        f.fingers = {{1, {640.0f - gap / 2, 360.0f}, {640.0f - 50.0f, 360.0f}, down},
                     {2, {640.0f + gap / 2, 360.0f}, {640.0f + 50.0f, 360.0f}, down}};
        return f;
    };
    const auto scale = [this] { return Manager().GetTransform().LocalScale().x; };
    // The recognizer is stepped by hand without scene frames, so these fingers are its only input.
    // The expected zooms grow by 0.003 per unit of gap beyond the 110 it starts at: (310 - 110) *
    // 0.003 = 0.6.
    pinch->Step(fingers(110.0f, true)); // starts as the second finger lands
    ASSERT_EQ(pinch->State(), engine::EGestureRecognitionState::Started);
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_FALSE(scroll.vertical);
    pinch->Step(fingers(310.0f, false));
    EXPECT_NEAR(Manager().Zoom(), 0.6f, 1e-4f);
    // The zoom moves the scale from 1.0 to 1.5: 1 + 0.6 * 0.5 = 1.3. From zoom 1 upwards it stays
    // at 1.5.
    EXPECT_NEAR(scale(), 1.3f, 1e-4f);
    pinch->Step(fingers(610.0f, false));
    EXPECT_NEAR(Manager().Zoom(), 1.5f, 1e-4f);
    EXPECT_NEAR(scale(), 1.5f, 1e-4f);
    pinch->Step(fingers(510.0f, false)); // zoom 1.2: still the largest
    EXPECT_NEAR(scale(), 1.5f, 1e-4f);
    pinch->Step(fingers(310.0f, false)); // zoom 0.6
    EXPECT_NEAR(scale(), 1.3f, 1e-4f);
    // A frame without fingers ends the pinch, which must give scrolling back in both directions.
    engine::GestureFrame lifted;
    lifted.deltaTime = FRAME_TIME;
    pinch->Step(lifted);
    EXPECT_TRUE(scroll.horizontal);
    EXPECT_TRUE(scroll.vertical);
    // Whatever the zoom, the map still covers the screen.
    const engine::Rect view = scroll.GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Rect map = scroll.content->CanvasRect();
    EXPECT_LE(map.x, view.x + 1e-3f);
    EXPECT_GE(map.XMax(), view.XMax() - 1e-3f);
}

TEST_F(LevelMapSceneTest, ResetAsksFirstThenEmptiesTheProgressAndUnlockAllBeatsEveryLevel)
{
    StoreBeaten({0, 1});
    Build();
    Map().button_Options();
    ASSERT_TRUE(Map().OptionsShown());
    Map().button_Reset();
    EXPECT_TRUE(Map().ConfirmShown());
    EXPECT_FALSE(Map().OptionsShown());
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Map().ConfirmShown()) << "Escape cancels";
    // Still 1, the higher of the two stored levels: opening and cancelling the question must not
    // touch the progress.
    EXPECT_EQ(sim::Game::Instance().Player().HighestLevelBeaten(), 1);

    Map().button_Reset();
    Map().button_Reset_Saves();
    EXPECT_FALSE(Map().ConfirmShown());
    EXPECT_EQ(sim::Game::Instance().Player().HighestLevelBeaten(), -1);
    // The stored list must be emptied along with the player's own state, or the next scene built
    // would restore the old progress.
    EXPECT_TRUE(sim::SyncManager::GetIntArray(sim::Player::levelsBeatenSyncId).empty());
    EXPECT_TRUE(Map().unlockAllButton->ActiveSelf());

    Map().button_UnlockAll();
    EXPECT_EQ(sim::Game::Instance().Player().HighestLevelBeaten(), 9);
    EXPECT_FALSE(Map().unlockAllButton->ActiveSelf());
    EXPECT_TRUE(Pinning().empty()) << "none pulses once the last level is beaten";
    Map().button_Play();
    // With no unbeaten level left, Play falls back to the highest index instead of running past
    // the end.
    EXPECT_EQ(sim::Game::Level(), 9) << "the last level again";
}

TEST_F(LevelMapSceneTest, ShowUiHidesTheMapsButtonsButNotDuringABattle)
{
    Build();
    Varnel::Debug::DebugManager::Instance().SetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowUI, false);
    EXPECT_FALSE(Map().playButton->ActiveSelf());
    EXPECT_FALSE(Map().optionsButton->ActiveSelf());
    Varnel::Debug::DebugManager::Instance().SetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowUI, true);
    EXPECT_TRUE(Map().playButton->ActiveSelf());

    StartPlaying();
    Varnel::Debug::DebugManager::Instance().SetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowUI, false);
    // ActiveSelf ignores the parents, so the button can read as active although the map is hidden
    // during the battle.
    EXPECT_TRUE(Map().playButton->ActiveSelf());
    // The setting lives in a shared instance that outlasts this scene, so it is switched back on
    // for whatever runs next.
    Varnel::Debug::DebugManager::Instance().SetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowUI, true);
}

} // namespace
