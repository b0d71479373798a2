/*
 * Builds the battle scene with no renderer and drives it through the calls its buttons make, then
 * checks the interface state, which objects are shown, the simulation's pause flag and the
 * recorded sounds. Play on the level map brings the interface to Start, and the start button then
 * hides it until the simulation is unpaused. No test here runs a frame, so what time would bring
 * about is triggered by hand, by unpausing or by raising a map event. The game, its configs and
 * the audio recorder are reached through static accessors, not through the fixture.
 */
#include "app/BattleSceneBuilder.h"
#include "app/TuningPanel.h"
#include "diagnostics/DebugManager.h"
#include "engine/core/AudioList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "levelmap/MetamapUI.h"
#include "screens/EndScreen.h"
#include "screens/GameController.h"
#include "screens/GameUi.h"
#include "screens/PauseMenuUI.h"
#include "screens/TopLevelUI.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/GameAudio.h"
#include "simulation/Map.h"
#include "simulation/Player.h"
#include "simulation/config/EngagementConfig.h"
#include "simulation/config/TownConfigShared.h"
#include "simulation/config/UnitConfig.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using State = screens::GameUi::EGameUIState;

// The authored battle scene (without pictures) over two test levels in one tier.
class BattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both levels share one layout, so a test that moves between them tells them apart by
        // Game::Level(), not by their towns.
        resources.SetLevels(2, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Scene::MakeCurrent(scene.get());
        built = app::BuildBattleScene(*scene);
    }
    // Ends the scene while the other members still exist. Left to the destructor, members would go
    // in reverse order, with built before the scene it points into.
    void TearDown() override { scene.reset(); }

    // A null pointer counts as hidden, so EXPECT_FALSE(Shown(x)) also passes when x was never set.
    // Only the EXPECT_TRUE checks prove that the builder filled the field.
    bool Shown(engine::GameObject* object) const { return object != nullptr && object->ActiveInHierarchy(); }
    screens::GameUi& Ui() { return *built.gameUi; }

    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
};

TEST_F(BattleSceneTest, TheSceneStartsOnTheSplashAboveTheLevelMap)
{
    EXPECT_EQ(built.topLevelUi->State(), screens::ETopLevelUIState::SplashScreen);
    EXPECT_TRUE(Shown(built.topLevelUi->splashScreen));
    EXPECT_TRUE(built.metamap->Shown());
    EXPECT_EQ(Ui().State(), State::Disabled);
    EXPECT_FALSE(Shown(&Ui().GetGameObject()));
    EXPECT_EQ(screens::GameController::Instance(), built.gameController);
    EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::FIRSTTIMEAPPSTARTMUSIC), 1);
}

// The start-up music loops: it must end when the level's own music begins,
// not play on under the battle and the pause music for the whole run.
TEST_F(BattleSceneTest, TheStartUpMusicEndsWhenTheFirstLevelStarts)
{
    auto& audio = sim::DefaultRecordingAudio();
    // Rescans the recorder's whole call log each time, so the count covers everything since the
    // log began and a later result shows a second stop as 2.
    const auto stops = [&audio] {
        int n = 0;
        for (const auto& c : audio.Calls()) {
            // The conditional takes in the whole && expression, so a call adds 1 only when both
            // the sound and the action match.
            n += c.soundNumber == engine::AudioList::FIRSTTIMEAPPSTARTMUSIC && c.what == "Stop" ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(stops(), 0);
    built.metamap->button_Play();
    EXPECT_EQ(stops(), 1);
    EXPECT_EQ(audio.PlayCount(engine::AudioList::GAMEAMBIENTMUSIC), 1);
    // A restart begins the level again, which would expose a stop tied to every level start
    // instead of to the first one.
    sim::Game::Instance().RestartLevel();
    EXPECT_EQ(stops(), 1) << "stopped once, for good";
}

TEST_F(BattleSceneTest, EveryScreenStateShowsItsOwnControls)
{
    built.metamap->button_Play();
    ASSERT_EQ(Ui().State(), State::Start);
    // One row per state: the flags say which of the objects checked below must be visible. Since
    // Shown() asks for visibility in the hierarchy, a hidden root makes the other interface flags
    // false as well.
    struct Case {
        State state;
        bool root, start, pause, speed, blur, menu, end, status;
    };
    // Tutorial has the same flags as InGame because without pages it passes straight on to play.
    const Case cases[] = {
        {State::Start, true, true, false, false, false, false, false, false},
        {State::Paused, true, false, true, false, false, false, false, true},
        {State::SettingsMenu, true, false, false, false, true, true, false, false},
        {State::InGame, true, false, true, true, false, false, false, true},
        {State::EndScreen, true, false, false, false, false, false, true, false},
        {State::Tutorial, true, false, true, true, false, false, false, true},
        {State::Disabled, false, false, false, false, false, false, false, false},
    };
    // The rows run one after another on the same interface, so each also checks that the state
    // before it left nothing switched on: the blur of SettingsMenu, for example, must be gone
    // again in InGame.
    for (const Case& c : cases) {
        Ui().ChangeState(c.state);
        SCOPED_TRACE(screens::GameUi::StateName(c.state));
        EXPECT_EQ(Shown(&Ui().GetGameObject()), c.root);
        EXPECT_EQ(Shown(Ui().startButton), c.start);
        EXPECT_EQ(Shown(Ui().pauseGameButton), c.pause);
        EXPECT_EQ(Shown(Ui().speedButton), c.speed);
        EXPECT_EQ(Shown(Ui().blurOverlay), c.blur);
        EXPECT_EQ(Shown(&Ui().settingsMenuUI->GetGameObject()), c.menu);
        EXPECT_EQ(Shown(&Ui().endScreen->GetGameObject()), c.end);
        EXPECT_EQ(Shown(built.status->playerStatusUiContainer), c.status);
    }
    // 42 matches none of the states, and such a value must be refused with an exception instead of
    // leaving the interface in a state without controls.
    EXPECT_THROW(Ui().ChangeState(static_cast<State>(42)), engine::ArgumentOutOfRangeError);
}

TEST_F(BattleSceneTest, PauseWorksOnlyInGameAndInThePausedState)
{
    built.metamap->button_Play();
    // The tutorial state with pages is TutorialSceneTest's; without pages (as
    // here) it passes on to play at once.
    for (State s : {State::Start, State::EndScreen}) {
        Ui().ChangeState(s);
        Ui().button_Pause();
        EXPECT_EQ(Ui().State(), s);
    }
    Ui().ChangeState(State::InGame);
    // The simulation must be running before the button is pressed, otherwise the Paused() check
    // below could pass without the button having paused anything.
    sim::Game::Instance().UnPauseGame();
    Ui().button_Pause();
    EXPECT_EQ(Ui().State(), State::Paused);
    EXPECT_TRUE(sim::Game::Paused());
    Ui().button_Pause();
    EXPECT_EQ(Ui().State(), State::InGame);
    EXPECT_FALSE(sim::Game::Paused());
}

TEST_F(BattleSceneTest, AVictoryShowsThePlayersResultAndNextLoadsTheFollowingLevel)
{
    built.metamap->button_Play();
    Ui().button_Start();
    // The start button only hides the interface; it is the unpausing that turns the state to
    // InGame.
    EXPECT_EQ(Ui().State(), State::Disabled);
    sim::Game::Instance().UnPauseGame();
    EXPECT_EQ(Ui().State(), State::InGame);
    // Raises the event directly, so no town changes hands: the test covers the reaction to a
    // victory, not how one is detected.
    sim::Game::Instance().Map().OnPlayerOwnsAllTowns.Raise();
    EXPECT_EQ(Ui().State(), State::EndScreen);
    EXPECT_TRUE(Shown(built.endScreen->victoryScreen));
    EXPECT_FALSE(Shown(built.endScreen->defeatScreen));
    // Level 0 is the first of two in the tier, so there is a next level to offer and the home
    // button for the tier's last level stays hidden.
    EXPECT_TRUE(Shown(built.endScreen->nextLevelButton));
    EXPECT_FALSE(Shown(built.endScreen->homeOnLastLevelInTierButton));
    EXPECT_TRUE(sim::Game::Paused());
    EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::VICTORY), 1);

    built.endScreen->button_Next();
    EXPECT_EQ(sim::Game::Level(), 1);
    EXPECT_EQ(Ui().State(), State::Start);
    EXPECT_FALSE(built.metamap->Shown());
    // This is the index of the level just won, not a number of wins: level 0 was beaten and level
    // 1 is merely loaded.
    EXPECT_EQ(sim::Game::Instance().Player().HighestLevelBeaten(), 0);
}

TEST_F(BattleSceneTest, ADefeatOnTheLastLevelOfTheTierOffersOnlyHome)
{
    // Level indexes start at 0, so 1 is the second and last level of the tier. Loading it directly
    // skips the level map and still has to reach the Start state.
    sim::Game::Instance().LoadMap(1);
    ASSERT_EQ(Ui().State(), State::Start);
    Ui().button_Start();
    sim::Game::Instance().UnPauseGame();
    sim::Game::Instance().Map().OnPlayerOwnsNoTowns.Raise();
    EXPECT_EQ(Ui().State(), State::EndScreen);
    EXPECT_FALSE(Shown(built.endScreen->victoryScreen));
    EXPECT_TRUE(Shown(built.endScreen->defeatScreen));
    // With no level to follow, both the next button and the ordinary home button give way to the
    // special home button.
    EXPECT_FALSE(Shown(built.endScreen->nextLevelButton));
    EXPECT_FALSE(Shown(built.endScreen->homeButton));
    EXPECT_TRUE(Shown(built.endScreen->homeOnLastLevelInTierButton));
    EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::DEFEAT), 1);

    built.endScreen->button_Home();
    EXPECT_EQ(Ui().State(), State::Disabled);
    EXPECT_TRUE(built.metamap->Shown());
}

TEST_F(BattleSceneTest, HomeKeepsTheLevelPausedAndPlayResumesIt)
{
    built.metamap->button_Play();
    Ui().button_Start();
    sim::Game::Instance().UnPauseGame();
    Ui().OnButtonSettingsClicked();
    EXPECT_EQ(Ui().State(), State::SettingsMenu);
    built.pauseMenu->Home();
    EXPECT_EQ(Ui().State(), State::Disabled);
    EXPECT_TRUE(built.metamap->Shown());
    EXPECT_TRUE(sim::Game::Paused());
    // The level counts as still in progress while the map is shown, and that is what the second
    // Play relies on.
    EXPECT_EQ(sim::Game::State(), sim::EGameState::GameProgress);

    // The same button now resumes instead of loading: a fresh load would end in Start with the
    // simulation paused, as after a restart.
    built.metamap->button_Play();
    EXPECT_EQ(Ui().State(), State::InGame);
    EXPECT_FALSE(sim::Game::Paused());
    EXPECT_EQ(sim::Game::Level(), 0);
}

TEST_F(BattleSceneTest, RestartFromThePauseMenuReloadsTheLevelIntoTheStartState)
{
    built.metamap->button_Play();
    Ui().button_Start();
    sim::Game::Instance().UnPauseGame();
    Ui().OnButtonSettingsClicked();
    built.pauseMenu->RestartLevel();
    EXPECT_EQ(Ui().State(), State::Start);
    EXPECT_EQ(sim::Game::State(), sim::EGameState::GameStart);
    EXPECT_TRUE(sim::Game::Paused());
}

TEST_F(BattleSceneTest, WithShowUiOffEveryStateEndsHidden)
{
    built.metamap->button_Play();
    // The setting belongs to a singleton and not to the scene, so it has to be switched on again
    // before the test ends.
    Varnel::Debug::DebugManager::Instance().SetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowUI, false);
    Ui().ChangeState(State::InGame);
    EXPECT_FALSE(Shown(&Ui().GetGameObject()));
    Varnel::Debug::DebugManager::Instance().SetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowUI, true);
    // No ChangeState is made between the two settings, so the speed button can only appear if the
    // InGame state was kept while the interface was hidden.
    EXPECT_TRUE(Shown(&Ui().GetGameObject()));
    EXPECT_TRUE(Shown(Ui().speedButton));
}

} // namespace

namespace {

// The tester's sliders: hidden at first; when shown they take the assets'
// values and write every move back into the assets, showing the value.
TEST_F(BattleSceneTest, TheTuningSlidersShowAndWriteTheBalanceValues)
{
    ASSERT_NE(built.tuning, nullptr);
    EXPECT_FALSE(built.tuning->Visible());
    // The values are set before Show because the sliders read them at that moment. They differ
    // from each other, so a slider bound to the wrong value would be noticed.
    sim::Configs::SharedTownConfig().popGrowTime = 10.0f;
    sim::Configs::EngagementConfig().engagementSpeed = 1.5f;
    sim::Configs::GetUnitConfig().speed = 1.25f;

    built.tuning->Show(true);
    // Must be an ASSERT, since the three index accesses below would run out of bounds on a shorter
    // list.
    ASSERT_EQ(built.tuning->Rows().size(), 3u);
    const app::TuningPanel::Row& growth = built.tuning->Rows()[0];
    const app::TuningPanel::Row& fight = built.tuning->Rows()[1];
    const app::TuningPanel::Row& walk = built.tuning->Rows()[2];
    // The growth slider works in halves of popGrowTime: 10 is shown as 5, and moving it to 4
    // stores 8. The other two pass their values through unchanged.
    EXPECT_FLOAT_EQ(growth.slider->Value(), 5.0f);
    EXPECT_FLOAT_EQ(fight.slider->Value(), 1.5f);
    EXPECT_FLOAT_EQ(walk.slider->Value(), 1.25f);
    // Filling the sliders must not count as a move; writing back the unconverted 5 would change
    // the balance just by opening the panel.
    EXPECT_FLOAT_EQ(sim::Configs::SharedTownConfig().popGrowTime, 10.0f);

    growth.slider->SetValue(4.0f);
    fight.slider->SetValue(2.0f);
    walk.slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(sim::Configs::SharedTownConfig().popGrowTime, 8.0f);
    EXPECT_FLOAT_EQ(sim::Configs::EngagementConfig().engagementSpeed, 2.0f);
    EXPECT_FLOAT_EQ(sim::Configs::GetUnitConfig().speed, 0.5f);
    // The label shows the slider's own value with two decimals, not the stored 8.
    EXPECT_EQ(growth.valueLabel->GetText(), "4.00");

    built.tuning->Show(false);
    EXPECT_FALSE(built.tuning->Visible());
}

} // namespace
