/*
 * Covers the debug panel's options, from their binding to the panel down to the settings and
 * player progress they change. A DebugPanelBinding holds no options until the DebugManager first
 * exists, and drops them when the manager is destroyed. While they are attached, showing the panel
 * pauses the game and hiding it resumes. The tests of single options leave the panel out and work
 * on a DebugOptions object directly, mostly by looking an option up by name in its container.
 */
#include "diagnostics_display/DebugOptions.h"

#include "diagnostics/DebugManager.h"
#include "diagnostics_display/DebugPanelBinding.h"
#include "diagnostics_display/DisplayTestSupport.h"
#include "engine/core/StoredSettings.h"
#include "engine/debugpanel/DebugPanel.h"
#include "engine/render/SoftwareCanvas.h"
#include "simulation/Game.h"
#include "simulation/Player.h"
#include "simulation/SyncManager.h"
#include "simulation/TimeEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Varnel::Debug::DebugManager;
using Varnel::Debug::DebugOptions;
using Varnel::Debug::EDebugSetting;

namespace {

class DebugOptionsTest : public rs::test::DisplayTest {
protected:
    // Brings the game to level 0 and unpauses it, so that a pause seen later can only come from
    // the panel.
    sim::Game& RunningGame()
    {
        sim::Game& game = sim::Game::Instance();
        game.OneTimeStart();
        game.LoadMap(0);
        game.UnPauseGame();
        return game;
    }
};

TEST_F(DebugOptionsTest, OpeningThePanelPausesTheGameAndClosingItResumes)
{
    sim::Game& game = RunningGame();
    rs::test::SoftwareCanvas canvas(320, 240);
    engine::DebugPanel panel(canvas.Renderer());
    diag::DebugPanelBinding binding(panel);
    // Called for its side effect: the first use creates the manager, and the binding answers by
    // adding its option container to the panel.
    DebugManager::Instance();
    ASSERT_NE(binding.Options(), nullptr);
    ASSERT_EQ(panel.OptionContainers().size(), 1u);

    // Show must drop this to 0, and Hide must bring back 2.0 rather than some fixed speed.
    sim::TimeEvents::speed = 2.0f; // the player's faster speed
    panel.Show();
    EXPECT_TRUE(sim::Game::Paused());
    EXPECT_EQ(sim::TimeEvents::speed, 0.0f);
    panel.Hide();
    EXPECT_FALSE(sim::Game::Paused());
    EXPECT_EQ(sim::TimeEvents::speed, 2.0f);
    EXPECT_EQ(sim::Game::State(), sim::EGameState::GameProgress);
    EXPECT_EQ(game.PreviousSpeed(), 2.0f);
}

TEST_F(DebugOptionsTest, BindingSetsTheScaleAndTakesTheOptionsOffWhenTheManagerGoes)
{
    RunningGame();
    rs::test::SoftwareCanvas canvas(320, 240);
    engine::DebugPanel panel(canvas.Renderer());
    // Set to 3 first, so that the 1 expected below must come from the binding and not from the
    // panel's initial value.
    panel.SetUIScale(3.0f);
    diag::DebugPanelBinding binding(panel);
    EXPECT_EQ(binding.Options(), nullptr) << "nothing before the manager's first run";
    DebugManager::Instance();
    EXPECT_EQ(panel.UIScale(), 1.0f);
    EXPECT_EQ(panel.OptionContainers().size(), 1u);
    DebugManager::DestroyInstance();
    EXPECT_TRUE(panel.OptionContainers().empty());
    EXPECT_EQ(binding.Options(), nullptr);
    // The panel reaches no option object any more.
    panel.Show();
    EXPECT_FALSE(sim::Game::Paused());
}

TEST_F(DebugOptionsTest, PropertiesReadAndWriteTheSettingsOfTheSameName)
{
    DebugOptions options;
    const auto& container = options.Container();
    for (EDebugSetting setting : DebugOptions::BOOL_SETTINGS) {
        const engine::DebugOption* option = container.Find(Varnel::Debug::EDebugSettingName(setting));
        ASSERT_NE(option, nullptr) << Varnel::Debug::EDebugSettingName(setting);
        ASSERT_EQ(option->kind, engine::EDebugOptionKind::Bool);
        const bool before = option->getBool();
        // Inverting whatever was there forces a change, whichever default the setting has. The
        // write must show both in the manager and in the stored settings, where true is kept as 1
        // and false as 0.
        option->setBool(!before);
        EXPECT_EQ(DebugManager::Instance().GetBoolDebugSetting(setting), !before);
        EXPECT_EQ(engine::StoredSettings::Instance().GetInt(DebugManager::BoolKey(setting)), before ? 0 : 1);
    }
    for (EDebugSetting setting : {EDebugSetting::HideUnitCountTextWhenUnder, EDebugSetting::RefreshUnitUIInterval}) {
        const engine::DebugOption* option = container.Find(Varnel::Debug::EDebugSettingName(setting));
        ASSERT_NE(option, nullptr);
        ASSERT_EQ(option->kind, engine::EDebugOptionKind::Float);
        // 1.25 has an exact binary form, so the value read back can be compared with plain
        // equality.
        option->setFloat(1.25f);
        EXPECT_EQ(DebugManager::Instance().GetFloatDebugSetting(setting), 1.25f);
        EXPECT_EQ(option->getFloat(), 1.25f);
    }
    ASSERT_NE(container.Find("UnlockAll"), nullptr);
    ASSERT_NE(container.Find("ResetProgress"), nullptr);
}

TEST_F(DebugOptionsTest, UnlockAllBeatsEveryLevelInOrder)
{
    sim::Game& game = sim::Game::Instance();
    game.OneTimeStart();
    std::vector<int> beaten;
    // Records each level as it is reported, so the check below covers the order and not just the
    // final state. The fixture sets up three levels, hence 0, 1, 2.
    game.Player().OnLevelBeaten.Subscribe([&](int level) { beaten.push_back(level); });
    rs::test::LogCapture log;
    DebugOptions options;
    options.Container().Find("UnlockAll")->action();
    EXPECT_EQ(beaten, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(game.Player().HighestLevelBeaten(), 2);
    EXPECT_EQ(log.Count("All Levels Unlocked"), 1);
}

TEST_F(DebugOptionsTest, ResetProgressForgetsEveryBeatenLevel)
{
    sim::Game& game = sim::Game::Instance();
    game.OneTimeStart();
    game.Player().SetLevelBeatenIndex(0);
    game.Player().SetLevelBeatenIndex(1);
    rs::test::LogCapture log;
    DebugOptions options;
    options.ResetProgress();
    EXPECT_EQ(game.Player().HighestLevelBeaten(), -1);
    EXPECT_EQ(game.Player().BeatenLevelIndices().Count(), 0);
    // The key must remain, with an empty array under it: a reset stores that no level is beaten
    // instead of deleting the entry.
    EXPECT_TRUE(sim::SyncManager::HasKey(sim::Player::levelsBeatenSyncId));
    EXPECT_TRUE(sim::SyncManager::GetIntArray(sim::Player::levelsBeatenSyncId).empty());
    EXPECT_EQ(log.Count("Progress reset to none."), 1);
}

TEST_F(DebugOptionsTest, ThePanelsResetAsksFirstAndErasesOnlyOnASecondPressSoonAfter)
{
    sim::Game& game = sim::Game::Instance();
    game.OneTimeStart();
    game.Player().SetLevelBeatenIndex(0);
    rs::test::LogCapture log;
    DebugOptions options;
    // The arguments are the times of the presses. The one at 10 only asks; 16 is 6 later, which is
    // too late, so it asks afresh; 19 is 3 after that and erases. The press at 19.5 follows
    // closely, but the erase has used up the request.
    EXPECT_FALSE(options.RequestResetProgress(10.0));
    EXPECT_EQ(game.Player().HighestLevelBeaten(), 0);
    EXPECT_EQ(log.Count("Press ResetProgress again"), 1);
    // Too late: this press only asks again.
    EXPECT_FALSE(options.RequestResetProgress(16.0));
    EXPECT_EQ(game.Player().HighestLevelBeaten(), 0);
    EXPECT_TRUE(options.RequestResetProgress(19.0));
    EXPECT_EQ(game.Player().HighestLevelBeaten(), -1);
    // The next reset asks again.
    EXPECT_FALSE(options.RequestResetProgress(19.5));
}

} // namespace
