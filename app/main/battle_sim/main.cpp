// battle-sim: runs one battle of the model alone, without SDL, and prints its
// state as JSON. See docs/cli-battle-sim.md.
#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "simulation/sim_tools/BattleRun.h"
#include "simulation/sim_tools/BattleRunOptions.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    std::cerr << "battle-sim: " << message << "\n";
    return 2;
}

// Runs the battle; returns the exit code.
int RunBattle(const sim::BattleRunOptions& options)
{
    try {
        sim::BattleRun run(options);
        auto rejected = engine::Subscribe(run.OnOrderRejected,
                                          [](const std::string& line) { std::cerr << "battle-sim: " << line << "\n"; });
        run.Prepare();
        run.Run();
        std::cout << run.State().dump() << std::endl;
        if (!run.ReplayMatches()) {
            std::cerr << "battle-sim: " << options.replay->string()
                      << ": the replay took another course than the recorded battle: " << run.ReplayMismatch() << "\n";
            return 3;
        }
        return 0;
    } catch (const engine::DataError& e) {
        return Fail(e.what());
    } catch (const engine::IndexOutOfRangeError& e) {
        return Fail(std::string("bad level: ") + e.what());
    } catch (const engine::KeyNotFoundError& e) {
        return Fail(std::string("bad level: ") + e.what());
    } catch (const engine::DuplicateKeyError& e) {
        return Fail(std::string("bad level: ") + e.what());
    } catch (const engine::ArgumentOutOfRangeError& e) {
        return Fail(std::string("bad level: ") + e.what());
    } catch (const std::exception& e) {
        // Not a fault of the user's files: still no crash, but say so.
        return Fail(std::string("internal error: ") + e.what());
    }
}

} // namespace

int main(int argc, char** argv)
{
    sim::BattleRunOptions options;
    try {
        options = sim::BattleRunOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const engine::ArgumentOutOfRangeError& e) {
        return Fail(std::string(e.what()) + "\n" + sim::BattleRunOptions::Usage());
    }
    const int code = RunBattle(options);
    // Drop the game and its level here, while every class-wide service it
    // calls on the way out still exists (the order in which statics of
    // different files are destroyed is not defined).
    try {
        engine::ClassWide::ResetAll();
    } catch (const std::exception& e) {
        std::cerr << "battle-sim: while shutting down: " << e.what() << "\n";
    }
    return code;
}
