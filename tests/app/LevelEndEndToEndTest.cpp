#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "app/StateDump.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "levelmap/MetamapUI.h"
#include "screens/EndScreen.h"
#include "screens/GameUi.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/GameState.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Town.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

// A level played to its end through the real battle scene (BuildBattleScene,
// with the app's battle clock stepping the model after each frame): the
// map's Play loads the level, Start flies the camera in and resumes the
// battle, the player's orders go through the player-command path, and the
// frames run until the level ends. The end screen must then show, with the
// picture of the result. Checked through the --dump-state JSON (StateDump),
// the same view of the screens the headless executable writes.
namespace {

constexpr float FRAME_TIME = 0.05f;
// Level time the battles below need is well under a minute.
constexpr float TIME_LIMIT = 120.0f;

// Two linked towns: the player's and the enemy's, each with `player` and
// `enemy` soldiers.
std::string Duel(int player, int enemy)
{
    return R"({"towns":[)"
           R"({"id":1,"attachedTownsIds":[2],"townUiPosition":0,"owner":1,"level":1,"basePopulation":)" +
           std::to_string(player) +
           R"(,"position":{"x":-2.0,"y":0.0}},)"
           R"({"id":2,"attachedTownsIds":[1],"townUiPosition":0,"owner":2,"level":1,"basePopulation":)" +
           std::to_string(enemy) + R"(,"position":{"x":2.0,"y":0.0}}]})";
}

class LevelEndEndToEndTest : public ::testing::Test {
protected:
    void Build(const std::string& level)
    {
        resources.SetLevels(1, level);
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Scene::MakeCurrent(scene.get());
        engine::Time::SetFixedFrameTime(FRAME_TIME);
        scene->CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(*scene);
        sim::Game& game = sim::Game::Instance();
        levelEnd = engine::Subscription(game.OnLevelEnd, game.OnLevelEnd.Subscribe([this](sim::LevelEndInfo info) {
            result = info.victory ? "victory" : "defeat";
        }));
        built.metamap->button_Play();
        ASSERT_EQ(built.gameUi->State(), screens::GameUi::EGameUIState::Start);
        built.gameUi->button_Start();
        // The start flight takes 1.5 s; its end resumes the battle.
        Run(2.0f);
        ASSERT_EQ(sim::Game::State(), sim::EGameState::GameProgress);
        ASSERT_FALSE(sim::Game::Paused());
        const nlohmann::json playing = Dump()["app"];
        ASSERT_EQ(playing["screen"], "InGame") << playing.dump(1);
        ASSERT_FALSE(playing["endScreen"]["shown"].get<bool>());
    }

    void TearDown() override
    {
        levelEnd = {};
        scene.reset();
    }

    void Frame()
    {
        engine::Time::Advance();
        scene->RunFrame();
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += FRAME_TIME) {
            Frame();
        }
    }

    // Frames until the level ends (or the time limit), then one second more
    // for the screens to follow.
    void PlayToTheEnd()
    {
        for (float t = 0.0f; t < TIME_LIMIT && !result; t += FRAME_TIME) {
            Frame();
        }
        Run(1.0f);
    }

    nlohmann::json Dump() const { return app::StateDump::Collect(built, result.value_or("running")); }

    sim::Town& TownById(int id) const
    {
        sim::Town* town = sim::Game::Instance().Map().GetTownById(id);
        EXPECT_NE(town, nullptr) << "town " << id;
        return *town;
    }

    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Battle");
    app::BattleScene built;
    engine::Subscription levelEnd;
    std::optional<std::string> result;
};

TEST_F(LevelEndEndToEndTest, TakingTheLastEnemyTownShowsTheVictoryScreen)
{
    Build(Duel(40, 1));
    ASSERT_TRUE(sim::PlayerCommands::IssueOrder(TownById(1), TownById(2)));
    PlayToTheEnd();

    ASSERT_EQ(result, "victory") << Dump().dump(1);
    const nlohmann::json state = Dump();
    EXPECT_EQ(state["result"], "victory");
    EXPECT_GT(state["levelTime"].get<float>(), 0.0f);
    const nlohmann::json& app = state["app"];
    EXPECT_EQ(app["screen"], "EndScreen") << app.dump(1);
    EXPECT_TRUE(app["endScreen"]["shown"].get<bool>());
    EXPECT_TRUE(app["endScreen"]["victoryShown"].get<bool>());
    EXPECT_FALSE(app["endScreen"]["defeatShown"].get<bool>());
    EXPECT_TRUE(sim::Game::Paused());
    EXPECT_EQ(TownById(2).Owner(), sim::ERace::Nyan);
}

TEST_F(LevelEndEndToEndTest, LosingTheLastPlayerTownShowsTheDefeatScreen)
{
    // The computer outnumbers the player's one soldier and marches on its own.
    Build(Duel(1, 40));
    PlayToTheEnd();

    ASSERT_EQ(result, "defeat") << Dump().dump(1);
    const nlohmann::json state = Dump();
    EXPECT_EQ(state["result"], "defeat");
    EXPECT_GT(state["levelTime"].get<float>(), 0.0f);
    const nlohmann::json& app = state["app"];
    EXPECT_EQ(app["screen"], "EndScreen") << app.dump(1);
    EXPECT_TRUE(app["endScreen"]["shown"].get<bool>());
    EXPECT_FALSE(app["endScreen"]["victoryShown"].get<bool>());
    EXPECT_TRUE(app["endScreen"]["defeatShown"].get<bool>());
    EXPECT_TRUE(sim::Game::Paused());
    EXPECT_EQ(TownById(1).Owner(), sim::ERace::Zombies);
}

} // namespace
