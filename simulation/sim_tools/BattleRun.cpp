/*
 * Drives one battle from a set of options. Prepare loads the configuration and the level and must
 * come before Run, which steps the game until the battle ends or a limit is reached; State then
 * describes the outcome. The level end callback links the two: it writes the result that the loop
 * tests. Named data faults during Prepare surface as DataError, while those inside a frame are
 * logged and the battle goes on.
 */
#include "simulation/sim_tools/BattleRun.h"
#include "engine/core/FileText.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/PooledUnitSpawner.h"
#include "simulation/Spawner.h"
#include "simulation/TimeEvents.h"
#include "simulation/config/TornadoConfig.h"
#include "simulation/sim_tools/BattleBot.h"
#include "simulation/sim_tools/BattleStateJson.h"
#include "simulation/sim_tools/OrdersFile.h"
#include "simulation/sim_tools/ReplayFile.h"
#include "simulation/sim_tools/ReplayPlayback.h"
#include "simulation/sim_tools/ScriptedOrders.h"

#include <fstream>
#include <sstream>

namespace sim {

namespace {

// Runs `step`, turning every named fault of the user's data into one DataError
// that says which file was at fault. Data errors name their file already; the
// faults of the rules (a missing configuration, a passage without its towns)
// get `file` in front.
template <class F> void Guard(const std::string& prefix, const std::string& file, F&& step)
{
    // Without a file name the prefix stands alone, so no stray colon appears. Exception types not
    // listed below pass through unchanged.
    const std::string where = file.empty() ? prefix : prefix + file + ": ";
    try {
        step();
    } catch (const engine::DataError& e) {
        throw engine::DataError(prefix + e.what());
    } catch (const engine::IndexOutOfRangeError& e) {
        throw engine::DataError(where + e.what());
    } catch (const engine::KeyNotFoundError& e) {
        throw engine::DataError(where + e.what());
    } catch (const engine::DuplicateKeyError& e) {
        throw engine::DataError(where + e.what());
    } catch (const engine::ArgumentOutOfRangeError& e) {
        throw engine::DataError(where + e.what());
    }
}

std::string ReadText(const std::filesystem::path& file)
{
    return engine::ReadFileText(file, "the file");
}

// One of the four keys is enough, so a level file with only dungeons is accepted.
bool IsLevelFileObject(const nlohmann::json& data)
{
    for (const char* key : {"towns", "dungeons", "bridges", "narrowPassages"}) {
        if (data.contains(key)) {
            return true;
        }
    }
    return false;
}

// The resource path of `file` when it lies below the resource root.
std::string ResourcePathOf(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(engine::Paths::ResourceRoot(), ec);
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) {
        return {};
    }
    const auto relative = full.lexically_relative(root);
    // A file outside the root gives a path that climbs out: root /res and file /tmp/a.json yield
    // ../tmp/a.json.
    if (relative.empty() || *relative.begin() == "..") {
        return {};
    }
    // With root /res, /res/levels/one.json becomes levels/one, with forward slashes on every
    // platform, the form compared with the level list.
    auto withoutExtension = relative;
    withoutExtension.replace_extension();
    return withoutExtension.generic_string();
}

} // namespace

BattleRun::BattleRun(BattleRunOptions runOptions) : options(std::move(runOptions)) {}

// Defined here, where BattleBot and ReplayPlayback are complete types, which unique_ptr needs to
// destroy them.
BattleRun::~BattleRun() = default;

std::unique_ptr<MapSave> BattleRun::ReadLevel(const std::filesystem::path& file,
                                              const std::optional<engine::Vector2>& mapSize)
{
    const std::string text = ReadText(file);
    const nlohmann::json data = ParseAssetText(text, file.string());
    if (!data.is_object()) {
        throw engine::DataError(file.string() + ": expected a JSON object (a level asset or a level file)");
    }
    std::unique_ptr<MapSave> result;
    // An asset carries its level text inside jsonString and may bring its own map size, which a
    // size from the caller replaces.
    if (data.contains("kind") || data.contains("jsonString")) {
        result = MapSave::FromJson(data, file.string());
        if (mapSize) {
            result->mapSize = *mapSize;
        }
    } else if (IsLevelFileObject(data)) {
        result = std::make_unique<MapSave>();
        result->jsonString = text;
        // Here the whole file is the level text, so the size comes from the caller or else from
        // Configs, which must be loaded by then.
        result->mapSize = mapSize ? *mapSize : Configs::MapSize().Value();
    } else {
        throw engine::DataError(file.string() + ": neither a level asset (kind \"MapSave\") nor a "
                                                "level file (no \"towns\")");
    }
    result->name = file.stem().string();
    result->path = ResourcePathOf(file);
    // Parse the level text now, so a broken file is reported before the game
    // changes (Game::LoadMap would only log it).
    LevelFile::Parse(result->jsonString, file.string());
    return result;
}

int BattleRun::FindInLevelList(const MapSave& level)
{
    // A level outside the resource root has an empty path, which must not match a list entry that
    // has none either.
    if (level.path.empty()) {
        return -1;
    }
    for (int i = 0; i < Configs::GetLevelCount(); ++i) {
        if (Configs::GetLevel(i).path == level.path) {
            return i;
        }
    }
    return -1;
}

void BattleRun::LoadLevelDirect(const MapSave& level)
{
    Game& game = Game::Instance();
    if (Game::State() != EGameState::GameCleanup) {
        game.OnLevelInterrupted.Raise();
    }
    Game::SetState(EGameState::GameCleanup);
    // The game receives a pointer; Prepare passes the level that save goes on owning after the
    // load.
    game.SetCurrentMapSave(&level);
    game.OnMapSizeLoad.Raise(level.mapSize);
    // Clears the time events, resets the AI and loads the map, as LoadMap does.
    game.LoadLevelText(level.jsonString, level.name);
    game.OnLevelStart.Raise();
    Game::SetState(EGameState::GameStart);
}

void BattleRun::Prepare()
{
    Guard("bad resources: ", options.resources ? options.resources->string() : std::string(), [&] {
        if (options.resources) {
            if (!std::filesystem::is_directory(*options.resources)) {
                throw engine::DataError(options.resources->string() + ": the resource folder does not exist");
            }
            // Has to come before Load, which would otherwise read from the previous root.
            Configs::UseResourceRoot(*options.resources);
        }
        Configs::Load();
        // The tornado's tuning belongs to its view; headless, the spawner's
        // stand-in holds it, taken from the asset when the root has one.
        if (const auto asset = engine::Resources::Load(TORNADO_CONFIG_PATH)) {
            Spawner::Headless().GetTornadoConfig() = *FromAsset<TornadoConfig>(*asset);
        }
    });
    // A replay brings its own seed, level and steps, so the orders, seed, level, speed and bot
    // options are not used on this path.
    if (options.replay) {
        PrepareReplay();
        return;
    }
    // Read before the game starts, so a broken orders file stops the run before a level is loaded.
    Guard("bad orders: ", options.orders ? options.orders->string() : std::string(), [&] {
        if (options.orders) {
            orders = OrdersFile::Read(*options.orders);
        }
    });

    // Seeded before the start and the level load, so random draws made there depend on the seed
    // too.
    engine::Random::Seed(options.seed);
    Game& game = Game::Instance();
    game.OneTimeStart();
    levelEndSubscription = engine::Subscribe(game.OnLevelEnd, [this](LevelEndInfo info) {
        result = info.victory ? "victory" : "defeat";
        // As the battle scene does at a level end: pause, so no further event
        // runs.
        Game::Instance().PauseGame();
    });

    Guard("bad level: ", options.level.string(), [&] {
        save = ReadLevel(options.level, options.mapSize);
        const int index = FindInLevelList(*save);
        // Index 0 is a listed level as well; only -1 takes the direct way.
        if (index >= 0) {
            game.LoadMap(index);
        } else {
            LoadLevelDirect(*save);
        }
    });

    // The end of the start flight resumes the game at the saved speed (1.05).
    game.UnPauseGame();
    // Set after UnPauseGame, which would overwrite it with the saved speed.
    if (options.speed) {
        TimeEvents::speed = *options.speed;
    }
    if (options.bot) {
        // The bot gets the same seed number but its own generator, so its tie-breaking draws do
        // not shift the game's random stream.
        bot = std::make_unique<BattleBot>(options.seed, BotProfile::For(options.botSkill));
    }
}

void BattleRun::PrepareReplay()
{
    const std::string where = options.replay->string();
    BattleRecord record;
    // A rejected record ends the preparation here, before the seeding and the level load.
    Guard("bad replay: ", {}, [&] {
        record = ReplayFile::Read(*options.replay);
        ReplayFile::CheckLevel(record, where);
    });
    engine::Random::Seed(record.seed);
    Game& game = Game::Instance();
    game.OneTimeStart();
    levelEndSubscription = engine::Subscribe(game.OnLevelEnd, [this](LevelEndInfo info) {
        result = info.victory ? "victory" : "defeat";
        Game::Instance().PauseGame();
    });
    Guard("bad level: ", {}, [&] { game.LoadMap(record.level); });
    game.UnPauseGame();
    // The record is moved away here, so its seed and level have to be read before this line.
    playback = std::make_unique<ReplayPlayback>(std::move(record));
}

void BattleRun::RunReplay()
{
    while (!playback->Done()) {
        // A standard exception costs only its own step; the checks after the loop then tell
        // whether the outcome still agrees.
        try {
            playback->Step();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "BattleRun::RunReplay");
        }
        ++frames;
    }
    const BattleRecord& record = playback->Record();
    // The first check that hits sets the message. A record still "running" has no final result or
    // digest to compare, so only refused orders can fail it.
    if (playback->Refused() > 0) {
        replayMatches = false;
        replayMismatch = std::to_string(playback->Refused()) + " of its orders were refused";
    } else if (record.Finished() && result != record.result) {
        replayMatches = false;
        replayMismatch = "it ended in " + result + ", the recorded battle in " + record.result;
    } else if (record.Finished() && ReplayPlayback::StateDigest(result) != record.finalDigest) {
        replayMatches = false;
        replayMismatch = "the final state differs from the recorded one";
    }
}

bool BattleRun::LimitReached() const
{
    // A frame limit replaces the time limit: with frames set to 600, the seconds are not looked
    // at. A limit of 0 ends the run before its first frame.
    if (options.frames) {
        return frames >= *options.frames;
    }
    return TimeEvents::LevelTime() >= options.seconds.value_or(BattleRunOptions::DEFAULT_SECONDS);
}

void BattleRun::ApplyDueOrders()
{
    Map& map = Game::Instance().Map();
    // Stops at the first order that is not due, so the list has to be in time order. At level time
    // 1.5, orders at 1.0, 1.0 and 2.0 give two commands in this frame.
    while (nextOrder < orders.size() && TimeEvents::LevelTime() >= orders[nextOrder].time) {
        // The index moves on before the order is given, so one that throws is not repeated in the
        // next frame.
        const BattleOrder& order = orders[nextOrder++];
        const std::string fault = ScriptedOrders::SendTo(map, order.fromId, order.toId);
        if (!fault.empty()) {
            std::string where = options.orders ? options.orders->string() : std::string("orders");
            // Reads like orders.txt:4: order 2 -> 5 rejected: and the reason.
            OnOrderRejected.Raise(where + ":" + std::to_string(order.line) + ": order " + std::to_string(order.fromId) +
                                  " -> " + std::to_string(order.toId) + " rejected: " + fault);
        }
    }
}

void BattleRun::Run()
{
    if (playback) {
        RunReplay();
        return;
    }
    Map& map = Game::Instance().Map();
    while (result == "running" && !LimitReached()) {
        // Faults that escape a frame abort that frame only; the next one runs.
        try {
            // Commands go in ahead of the step, so this frame's step already works with them.
            ApplyDueOrders();
            if (bot) {
                // Lives to the end of this block, so it covers the bot's commands but neither the
                // scripted orders above nor the step below.
                const PlayerCommands::BotScope byBot;
                bot->Step(map);
            }
            TimeEvents::LateStep(options.frameTime);
        } catch (const engine::IndexOutOfRangeError& e) {
            engine::Log::Exception(e.what(), "BattleRun::Run");
        } catch (const engine::KeyNotFoundError& e) {
            engine::Log::Exception(e.what(), "BattleRun::Run");
        } catch (const engine::DuplicateKeyError& e) {
            engine::Log::Exception(e.what(), "BattleRun::Run");
        } catch (const engine::ArgumentOutOfRangeError& e) {
            engine::Log::Exception(e.what(), "BattleRun::Run");
        } catch (const engine::DataError& e) {
            engine::Log::Exception(e.what(), "BattleRun::Run");
        }
        // Failed frames count too, so a frame limit ends the loop even when every frame throws.
        ++frames;
    }
}

nlohmann::json BattleRun::State() const
{
    nlohmann::json state = BattleStateJson::Write(Game::Instance().Map(), result);
    // The frame count belongs to the run, not to the map, so it is added on top of the written
    // battle state.
    state["frames"] = frames;
    return state;
}

} // namespace sim
