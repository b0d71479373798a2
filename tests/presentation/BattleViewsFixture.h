#pragma once

#include "engine/scene/Scene.h"
#include "presentation/BattleViews.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rs::test {

// A battle scene with the battlefield views installed (no pictures) over the
// test resources, and a level loaded through the game.
class BattleViewsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        resources.SetLevels(2, THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        scene = std::make_unique<engine::Scene>("Battle");
        engine::Scene::MakeCurrent(scene.get());
        sim::Game::Instance().OneTimeStart();
    }
    void TearDown() override { scene.reset(); }

    void Install() { views = pres::InstallBattleViews(*scene); }
    void Load(int level = 0) { sim::Game::Instance().LoadMap(level); }
    sim::Map& Map() { return sim::Game::Instance().Map(); }
    sim::Town& TownById(int id) { return *Map().GetTownById(id); }
    // Ends the frame so that destroyed objects go.
    void Frame() { scene->RunFrame(); }

    TestResources resources;
    std::unique_ptr<engine::Scene> scene;
    pres::BattleViews views;
};

} // namespace rs::test
