#pragma once

#include "simulation/config/TornadoConfig.h"
#include "simulation/sim_tools/BattleOrder.h"
#include "simulation/sim_tools/BattleRunOptions.h"

#include "engine/core/Event.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class BattleBot;
class ReplayPlayback;
struct MapSave;

// One headless battle on the real game flow: it points the configuration at a
// resource root, starts the single Game once, loads one level through Game and
// its Map, resumes the game as the end of the start flight does, and then steps
// the scheduler's late step frame by frame, applying scripted orders and the
// bot through the player's command path, until victory, defeat or the time
// limit. battle-sim's main is a thin shell around it; the game app can reuse
// it. It owns the level asset it read and the bot; the Game stays the owner of
// the model. It never draws and never writes stored settings to disk.
class BattleRun {
public:
    // Resource path of the tornado tuning handed to the headless spawner.
    static constexpr const char* TORNADO_CONFIG_PATH = TornadoConfig::ASSET_PATH;

    explicit BattleRun(BattleRunOptions options);
    ~BattleRun();
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    // Loads the configuration, starts the game and loads the level and the
    // orders. A fault of the user's files fails with engine::DataError whose
    // message starts with "bad resources: ", "bad level: " or "bad orders: ".
    void Prepare();
    // Steps frames until the level ends or the limit is reached. An error that
    // escapes a frame's step is logged and the next frame runs, as in the game.
    void Run();

    // "victory", "defeat" or "running".
    const std::string& Result() const { return result; }
    std::int64_t Frames() const { return frames; }
    // The battle state as BattleStateJson writes it.
    nlohmann::json State() const;

    // With --replay: the replay was played to its end and reached the
    // recorded final state (true also when the record has none, as an
    // unfinished battle's).
    bool ReplayMatches() const { return replayMatches; }
    std::string ReplayMismatch() const { return replayMismatch; }

    // Raised with one line for every order that the command checks refused.
    engine::Event<const std::string&> OnOrderRejected;

    // Reads a level asset (kind MapSave) or a bare level file. A bare file
    // takes `mapSize`, else the shared map size; an asset takes `mapSize` in
    // place of its own when given. Unreadable text fails with engine::DataError.
    static std::unique_ptr<MapSave> ReadLevel(const std::filesystem::path& file,
                                              const std::optional<engine::Vector2>& mapSize);
    // The simulator's own load path, for a level that is not in the level list:
    // the same steps as Game::LoadMap with the level asset given directly
    // (state, map size event, cleared time events, AI reset, Map::Load, level
    // start). The game keeps a pointer to `save`, which must outlive the level.
    static void LoadLevelDirect(const MapSave& save);
    // The index of `save` in the level list (same resource path), or -1.
    static int FindInLevelList(const MapSave& save);

private:
    void ApplyDueOrders();
    void PrepareReplay();
    void RunReplay();
    bool LimitReached() const;

    BattleRunOptions options;
    std::unique_ptr<MapSave> save;
    std::vector<BattleOrder> orders;
    std::size_t nextOrder = 0;
    std::unique_ptr<BattleBot> bot;
    std::unique_ptr<ReplayPlayback> playback;
    bool replayMatches = true;
    std::string replayMismatch;
    std::string result = "running";
    std::int64_t frames = 0;
    engine::Subscription levelEndSubscription;
};

} // namespace sim
