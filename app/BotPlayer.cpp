#include "app/BotPlayer.h"

#include "app/BattleRecorder.h"

#include "simulation/Game.h"
#include "simulation/GameState.h"
#include "simulation/PlayerCommands.h"
#include "simulation/sim_tools/BattleBot.h"

namespace app {

BotPlayer::BotPlayer() = default;

BotPlayer::~BotPlayer() = default;

void BotPlayer::Awake()
{
    // The bot's clock is the level time, which starts again with each level.
    m_LevelStart = engine::Subscribe(sim::Game::Instance().OnLevelStart, [this] { m_Bot.reset(); });
}

void BotPlayer::Update()
{
    // A replay plays: the battle is the record's.
    if (sim::Game::State() != sim::EGameState::GameProgress || sim::Game::Paused() || sim::PlayerCommands::Locked()) {
        return;
    }
    if (recorder != nullptr) {
        recorder->BotStepped();
    }
    StepBot();
}

void BotPlayer::StepBot()
{
    if (!m_Bot) {
        m_Bot = std::make_unique<sim::BattleBot>(seed);
    }
    ++m_Steps;
    const sim::PlayerCommands::BotScope byBot;
    m_Bot->Step(sim::Game::Instance().Map());
}

void BotPlayer::OnDestroy()
{
    m_LevelStart.Reset();
    m_Bot.reset();
}

} // namespace app
