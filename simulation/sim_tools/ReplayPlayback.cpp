/*
 * Replays a recorded battle against the global Game. One index walks the runs of equal steps,
 * another the orders, and a position counts steps over all runs. Each Step gives the orders due,
 * lets the bot act, moves the counters on and then runs the model. That sequence gives an order
 * recorded at step 5 its place: after 5 steps have run and before the next.
 */
#include "simulation/sim_tools/ReplayPlayback.h"

#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/sim_tools/BattleStateJson.h"
#include "simulation/sim_tools/ScriptedOrders.h"

namespace sim {

// The total is taken from the member, as the parameter has been moved from; this relies on
// m_Record being declared first.
ReplayPlayback::ReplayPlayback(BattleRecord record) : m_Record(std::move(record)), m_Total(m_Record.StepCount()) {}

std::string ReplayPlayback::StateDigest(const std::string& result)
{
    return BattleRecord::Digest(BattleStateJson::Write(Game::Instance().Map(), result).dump());
}

void ReplayPlayback::GiveCommands()
{
    Map& map = Game::Instance().Map();
    const PlayerCommands::PlaybackScope playback;
    while (m_NextOrder < m_Record.orders.size() && m_Record.orders[m_NextOrder].step <= m_Position) {
        const RecordedOrder& order = m_Record.orders[m_NextOrder++];
        if (order.byBot && botStep) {
            continue; // the bot, run again, gives it itself
        }
        Town* from = ScriptedOrders::FindEntity(map, order.fromId);
        bool given = false;
        if (from != nullptr && order.cancel) {
            given = PlayerCommands::CancelTarget(*from);
            // The release that follows a cancelling press: nothing stays armed.
            from->SetTownInternalState(ETownInternalState::None);
            from->StopHighlightAttachedTowns();
        } else if (from != nullptr) {
            Town* to = ScriptedOrders::FindEntity(map, order.toId);
            given = to != nullptr && PlayerCommands::IssueOrder(*from, *to);
        }
        if (!given) {
            ++m_Refused;
        }
    }
}

float ReplayPlayback::NextFrameTime() const
{
    return Done() ? 0.0f : m_Record.steps[m_Run].frameTime;
}

void ReplayPlayback::Step()
{
    if (Done()) {
        return;
    }
    GiveCommands();
    if (botStep && m_Record.bot && m_Position >= m_Record.botFirstStep) {
        // The scope inside GiveCommands has ended by now, so the bot's commands need their own.
        const PlayerCommands::PlaybackScope playback;
        botStep();
    }
    const RecordedSteps& run = m_Record.steps[m_Run];
    // Runs of 2 and 1 steps take m_Run and m_InRun through 0,1 then 1,0 then 2,0. The counters
    // move before the model runs, so a step that throws counts as played.
    if (++m_InRun >= run.count) {
        ++m_Run;
        m_InRun = 0;
    }
    ++m_Position;
    TimeEvents::speed = run.speed;
    TimeEvents::LateStep(run.frameTime);
    if (Done()) {
        // The orders given after the last step (the battle left in their
        // frame) stand when the battle goes on from here.
        GiveCommands();
    }
}

} // namespace sim
