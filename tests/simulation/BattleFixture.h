#pragma once

#include "simulation/AIManager.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PathsManager.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rs::test {

// A battle on the game's map with the test configuration root (growth every
// second, captures after 2 s, units at 1 map unit per second reaching 0.25),
// stepped frame by frame at 60 frames per second and speed 1.
class BattleFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        sim::Configs::UseResourceRoot(std::string(RS_FIXTURES_DIR) + "/resources/battle");
        sim::Game& game = sim::Game::Instance();
        game.Map().OneTimeInit();
        game.AiManager().OneTimeInit();
        sim::TimeEvents::speed = 1.0f;
    }

    static std::string ReadLevel(const std::string& name)
    {
        std::ifstream in(std::string(RS_FIXTURES_DIR) + "/levels/" + name + ".json", std::ios::binary);
        EXPECT_TRUE(in) << name;
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Loads like Game::LoadMap does, without the level list. A growth
    // interval can be set first (seconds) to keep towns quiet.
    void Load(const std::string& name, float growTime = 1.0f)
    {
        sim::Configs::SharedTownConfig().popGrowTime = growTime;
        Game().LoadLevelText(ReadLevel(name), name);
    }

    static sim::Game& Game() { return sim::Game::Instance(); }
    static sim::Map& Map() { return sim::Game::Instance().Map(); }
    static sim::PathsManager& Paths() { return Map().GetPathsManager(); }

    static sim::Town& T(std::int32_t id)
    {
        for (sim::Town* t : Map().GetAllTownLikeEntities()) {
            if (t->id == id) {
                return *t;
            }
        }
        ADD_FAILURE() << "no town " << id;
        throw std::runtime_error("no town");
    }

    static std::vector<sim::Unit*> Units() { return Paths().GetAllActiveUnits(); }

    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            sim::TimeEvents::LateStep(FRAME);
        }
    }

    // Steps until `done` holds (true) or `maxSeconds` passed (false).
    template <class F> static bool StepUntil(F done, float maxSeconds = 30.0f)
    {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }
};

} // namespace rs::test
