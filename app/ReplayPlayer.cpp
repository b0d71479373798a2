/*
 * Turns engine time into steps of a recorded battle. Begin takes the record, locks the player's
 * commands and shows the controls; Frame then saves up scaled time in m_Budget and pays for steps
 * out of it until the record is done. Stop releases the record and the lock, and a non-null
 * m_Playback is the one sign that a replay runs.
 */
#include "app/ReplayPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "simulation/Game.h"
#include "simulation/PlayerCommands.h"
#include "simulation/TimeEvents.h"
#include "simulation/sim_tools/ReplayPlayback.h"

#include <cstdio>
#include <exception>

namespace app {

namespace {
// A frame never runs more steps than this, so a long stall cannot freeze the
// window for long.
constexpr int MAX_STEPS_PER_FRAME = 64;

// Cuts to whole seconds without rounding: 125.9 gives 2:05.
std::string Clock(double seconds)
{
    const int s = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}
} // namespace

ReplayPlayer::ReplayPlayer() = default;

ReplayPlayer::~ReplayPlayer() = default;

void ReplayPlayer::Begin(sim::BattleRecord record)
{
    m_Playback = std::make_unique<sim::ReplayPlayback>(std::move(record));
    m_Speed = 1;
    m_Budget = 0.0;
    sim::PlayerCommands::SetLocked(true);
    ShowControls(true);
    UpdateLabel();
}

void ReplayPlayer::Stop()
{
    // With no replay the lock stays as it is, so a repeated Stop cannot unlock commands locked
    // elsewhere.
    if (m_Playback == nullptr) {
        return;
    }
    m_Playback.reset();
    sim::PlayerCommands::SetLocked(false);
    ShowControls(false);
}

void ReplayPlayer::SetSpeed(int factor)
{
    m_Speed = factor == 2 || factor == 4 || factor == 0 ? factor : 1;
    UpdateLabel();
}

void ReplayPlayer::Frame(float dt)
{
    if (m_Playback == nullptr || sim::Game::Paused() || sim::Game::State() != sim::EGameState::GameProgress) {
        return;
    }
    // At speed 4 a dt of 0.05 adds 0.2; with recorded frames of 0.06, three steps run and 0.02 is
    // kept for the next call.
    m_Budget += static_cast<double>(dt) * m_Speed;
    int steps = 0;
    while (!m_Playback->Done() && steps < MAX_STEPS_PER_FRAME &&
           m_Budget >= static_cast<double>(m_Playback->NextFrameTime())) {
        // Paid before the step, so one that throws still costs its time and counts toward the cap.
        m_Budget -= m_Playback->NextFrameTime();
        ++steps;
        try {
            m_Playback->Step();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "ReplayPlayer::Frame");
        }
    }
    // At the cap the remaining time is dropped, so later frames do not race to catch up.
    if (steps == MAX_STEPS_PER_FRAME) {
        m_Budget = 0.0;
    }
    UpdateLabel();
    if (m_Playback->Done()) {
        // The record is played out (its level has ended, or the battle was
        // left there): the screens of the battle's end take over.
        Stop();
        // Stop has already run, so the handler finds Playing() false and may Begin another replay.
        if (onFinished) {
            onFinished();
        }
    }
}

void ReplayPlayer::Update()
{
    // Repeated each frame because the answer of battleShown can change during a replay.
    ShowControls(Playing());
}

void ReplayPlayer::ShowControls(bool shown)
{
    if (controls != nullptr) {
        controls->SetActive(shown && (!battleShown || battleShown()));
    }
}

void ReplayPlayer::UpdateLabel()
{
    if (label == nullptr || m_Playback == nullptr) {
        return;
    }
    const std::string pace = m_Speed == 0 ? std::string("paused") : "x" + std::to_string(m_Speed);
    label->SetText("Replay " + Clock(sim::TimeEvents::LevelTime()) + "  " + pace);
}

void ReplayPlayer::OnDestroy()
{
    Stop();
}

} // namespace app
