/*
 * Checks that the speed toggle acts only while the game runs, and that pausing sets the speed to 0
 * while the chosen speed is remembered. The game and the speed are global state, so the order of
 * the steps matters.
 */
#include "presentation/tuning/SpeedControl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "simulation/Game.h"
#include "simulation/TimeEvents.h"

#include <gtest/gtest.h>

namespace {

TEST(SpeedControlTest, TheToggleChangesTheSpeedOnlyWhilePlayingAndThePauseKeepsIt)
{
    engine::Scene scene("Speed");
    auto* control = scene.CreateGameObject("Speed")->AddComponent<pres::SpeedControl>();
    sim::Game& game = sim::Game::Instance();
    sim::Game::SetState(sim::EGameState::GameProgress);

    ASSERT_TRUE(sim::Game::Paused());
    control->toggle_Speed(true);
    EXPECT_EQ(sim::TimeEvents::speed, 0.0f);

    game.UnPauseGame();
    control->toggle_Speed(true);
    EXPECT_FLOAT_EQ(sim::TimeEvents::speed, 1.7639998f);
    // Resuming has to bring back the toggled speed, not the base speed.
    game.PauseGame();
    EXPECT_EQ(sim::TimeEvents::speed, 0.0f);
    game.UnPauseGame();
    EXPECT_FLOAT_EQ(sim::TimeEvents::speed, 1.7639998f);
    control->toggle_Speed(false);
    EXPECT_FLOAT_EQ(sim::TimeEvents::speed, sim::TimeEvents::BASE_SPEED);
}

} // namespace
