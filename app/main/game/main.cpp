// The game's entry point. Until the battle scene has a window, it runs the
// battle spine headless on a level and reports what happened.
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/StoredSettings.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

struct Options {
    int level = 0;
    int frames = 600;
    float frameTime = 1.0f / 60.0f;
};

int Usage(const char* message)
{
    std::fprintf(stderr, "roadsiege: %s\nusage: roadsiege [--level K] [--frames N] [--frame-time S] [--data-dir DIR]\n",
                 message);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        try {
            if (arg == "--level" && hasValue) {
                options.level = std::stoi(argv[++i]);
            } else if (arg == "--frames" && hasValue) {
                options.frames = std::stoi(argv[++i]);
            } else if (arg == "--frame-time" && hasValue) {
                options.frameTime = std::stof(argv[++i]);
            } else if (arg == "--data-dir" && hasValue) {
                engine::Paths::SetUserDataDir(argv[++i]);
            } else if (arg == "--headless") {
                // The only mode for now.
            } else {
                return Usage(("unknown or incomplete option " + arg).c_str());
            }
        } catch (const std::exception&) {
            return Usage(("bad value for " + arg).c_str());
        }
    }
    if (options.frames < 0 || !(options.frameTime > 0.0f)) {
        return Usage("--frames must be at least 0 and --frame-time above 0");
    }

    std::printf("roadsiege: the game window is not built yet; running the battle spine headless on level %d\n",
                options.level);
    try {
        engine::StoredSettings::Open(engine::StoredSettings::DefaultFile());
        sim::Game& game = sim::Game::Instance();
        game.OneTimeStart();
        if (options.level < 0 || options.level >= sim::Configs::GetLevelCount()) {
            return Usage(("there is no level " + std::to_string(options.level) + " (the game has " +
                          std::to_string(sim::Configs::GetLevelCount()) + ")")
                             .c_str());
        }
        game.LoadMap(options.level);
        game.UnPauseGame();
        for (int frame = 0; frame < options.frames && sim::Game::State() == sim::EGameState::GameProgress; ++frame) {
            try {
                sim::TimeEvents::LateStep(options.frameTime);
            } catch (const std::exception& e) {
                engine::Log::Exception(e.what(), "in the battle's late step");
            }
        }
        std::printf("level %d (%s): %zu towns after %.2f s of level time, state %s\n", options.level,
                    game.CurrentMapSave() ? game.CurrentMapSave()->name.c_str() : "?", game.Map().Towns().size(),
                    sim::TimeEvents::LevelTime(), sim::GameStateName(sim::Game::State()));
        for (const auto& town : game.Map().Towns()) {
            std::printf("  town %d: %s, %d soldiers\n", town->Id(), sim::RaceName(town->Owner()), town->SoldierCount());
        }
        engine::StoredSettings::Instance().Save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "roadsiege: %s\n", e.what());
        return 2;
    }
    return 0;
}
