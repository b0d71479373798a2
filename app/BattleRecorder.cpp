/*
 * Builds a record of the running battle from the clock's steps and the player's commands, and
 * saves it. Begin() or Continue() opens the record, BeforeStep() adds steps, and the subscriptions
 * made in Awake() add commands and note the level's end. That end only sets m_Ended, which closes
 * the record to further input; AfterStep() then calls Finish() once the step is over. Until then
 * LateUpdate() saves the unfinished record through Flush().
 */
#include "app/BattleRecorder.h"

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/PlayerCommands.h"
#include "simulation/TimeEvents.h"
#include "simulation/config/MapSave.h"
#include "simulation/sim_tools/ReplayFile.h"
#include "simulation/sim_tools/ReplayPlayback.h"

#include <cstdio>

namespace app {

namespace {
// The scheduler's own threshold: below it a late step does nothing.
constexpr float MIN_SPEED = 0.0000001f;
} // namespace

std::filesystem::path BattleRecorder::ReplayFile(int level) const
{
    char name[32];
    // Pads to two digits: level 7 gives level_07.json, while level 123 keeps its three digits.
    std::snprintf(name, sizeof name, "level_%02d.json", level);
    return folder / "replays" / name;
}

void BattleRecorder::Awake()
{
    m_Commands = engine::Subscribe(sim::PlayerCommands::OnCommand(), [this](const sim::PlayerCommand& command) {
        if (!m_Recording || m_Ended) {
            return;
        }
        sim::RecordedOrder order;
        // BeforeStep() adds a step before it runs, so a command raised inside a step is stamped
        // with that step already counted.
        order.step = m_Record.StepCount();
        order.levelTime = sim::TimeEvents::LevelTime();
        order.byBot = command.source == sim::ECommandSource::Bot;
        order.cancel = command.cancel;
        order.fromId = command.fromId;
        order.toId = command.toId;
        m_Record.orders.push_back(order);
        m_Dirty = true;
    });
    m_LevelEnd = engine::Subscribe(sim::Game::Instance().OnLevelEnd, [this](sim::LevelEndInfo info) {
        if (m_Recording) {
            m_Ended = true;
            m_EndResult = info.victory ? "victory" : "defeat";
        }
    });
}

void BattleRecorder::Begin(bool bot, std::uint64_t botSeed)
{
    m_Record = sim::BattleRecord{};
    const int level = sim::Game::Level();
    m_Record.level = level;
    // A level outside the configured range is still recorded, with its name and digest left at
    // their defaults.
    if (level >= 0 && level < sim::Configs::GetLevelCount()) {
        const sim::MapSave& save = sim::Configs::GetLevel(level);
        m_Record.levelName = save.name;
        m_Record.levelDigest = sim::ReplayFile::LevelDigest(save);
    }
    m_Record.seed = engine::Random::BattleSeed();
    m_Record.bot = bot;
    m_Record.botSeed = botSeed;
    m_Recording = true;
    m_Ended = false;
    m_BotSeen = false;
    m_Dirty = false;
    m_Left = false;
}

void BattleRecorder::Continue(sim::BattleRecord record)
{
    m_Record = std::move(record);
    m_Recording = true;
    m_Ended = false;
    // Treats the bot as already seen in a bot battle, so BotStepped() keeps the botFirstStep that
    // came with the record.
    m_BotSeen = m_Record.bot;
    m_Dirty = true;
    m_Left = false;
}

void BattleRecorder::Stop(bool discard)
{
    m_Recording = false;
    m_Ended = false;
    m_Left = false;
    if (discard) {
        std::error_code ec;
        // The error-code overload keeps a missing file or a failed removal from throwing; the
        // outcome is ignored.
        std::filesystem::remove(InProgressFile(), ec);
    }
}

void BattleRecorder::Leave()
{
    // Blocks Flush() until BeforeStep() adds a step; otherwise the periodic write could bring the
    // removed file back.
    m_Left = true;
    std::error_code ec;
    std::filesystem::remove(InProgressFile(), ec);
}

void BattleRecorder::BotStepped()
{
    // The bot's first look may come a step after the clock started (the
    // start flight resumes the battle after the frame's Update).
    if (m_Recording && m_Record.bot && !m_BotSeen) {
        m_BotSeen = true;
        m_Record.botFirstStep = m_Record.StepCount();
    }
}

void BattleRecorder::BeforeStep(float frameTime)
{
    // A step the scheduler would skip, such as one at speed 0, is not recorded, so a paused battle
    // does not grow the record and one that was left stays marked as left.
    if (!m_Recording || m_Ended || sim::TimeEvents::speed < MIN_SPEED) {
        return;
    }
    m_Record.AddStep(frameTime, sim::TimeEvents::speed);
    m_Dirty = true;
    m_Left = false;
}

void BattleRecorder::AfterStep()
{
    if (m_Recording && m_Ended) {
        Finish();
    }
}

void BattleRecorder::Finish()
{
    // After the whole step: the level ends inside it, and the passes after
    // the end still run.
    m_Record.result = m_EndResult;
    m_Record.levelTime = sim::TimeEvents::LevelTime();
    m_Record.finalDigest = sim::ReplayPlayback::StateDigest(m_EndResult);
    // Cleared before the event below is raised, so a listener that begins a new recording does not
    // have it switched off again.
    m_Recording = false;
    m_Ended = false;
    const std::filesystem::path file = ReplayFile(m_Record.level);
    Write(file);
    std::error_code ec;
    std::filesystem::remove(InProgressFile(), ec);
    engine::Log::Info("Replay of level " + std::to_string(m_Record.level) + " written to " + file.string());
    OnReplaySaved.Raise(file);
}

void BattleRecorder::Write(const std::filesystem::path& file)
{
    std::string problem;
    if (sim::ReplayFile::Save(file, m_Record, problem)) {
        ++m_Writes;
        m_Problem.clear();
    } else if (problem != m_Problem) {
        // The same problem is logged once however often it repeats; a successful write clears it,
        // so its return is logged again.
        engine::Log::Warning("The battle record could not be written: " + problem);
        m_Problem = problem;
    }
}

void BattleRecorder::Flush()
{
    if (!m_Recording || m_Ended || m_Left || m_Record.steps.empty()) {
        return;
    }
    Write(InProgressFile());
    m_Dirty = false;
    m_LastWrite = engine::Time::UnscaledTimeSinceStart();
}

void BattleRecorder::LateUpdate()
{
    if (m_Dirty && engine::Time::UnscaledTimeSinceStart() - m_LastWrite >= INTERVAL) {
        Flush();
    }
}

void BattleRecorder::OnDestroy()
{
    // Saves the latest steps of a running battle, which the periodic write may not have reached
    // yet.
    Flush();
    m_Commands.Reset();
    m_LevelEnd.Reset();
}

} // namespace app
