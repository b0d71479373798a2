#include "app/BotPlayer.h"

#include "simulation/Game.h"
#include "simulation/GameState.h"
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
    if (sim::Game::State() != sim::EGameState::GameProgress || sim::Game::Paused()) {
        return;
    }
    if (!m_Bot) {
        m_Bot = std::make_unique<sim::BattleBot>(seed);
    }
    ++m_Steps;
    m_Bot->Step(sim::Game::Instance().Map());
}

void BotPlayer::OnDestroy()
{
    m_LevelStart.Reset();
    m_Bot.reset();
}

} // namespace app
