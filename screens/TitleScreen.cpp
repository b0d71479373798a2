/*
 * Shows the title panel and decides what Play does: return to a level still loaded, or load one.
 * After LoadMap the switch to battle comes through the game's level-start event, whose handler
 * hides the panel and puts GameUi into its start state. The label is written in Awake and Activate
 * only, so it tells the game's state at those moments.
 */
#include "screens/TitleScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/GameUi.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Player.h"

#include <string>

namespace screens {

void TitleScreen::Awake()
{
    sim::Game& game = sim::Game::Instance();
    // The handler captures this, so the subscription is held as a member and ends with the
    // component.
    m_LevelStart = engine::Subscription(game.OnLevelStart, game.OnLevelStart.Subscribe([this] { OnLevelStart(); }));
    UpdateLabel();
}

int TitleScreen::LevelToPlay()
{
    const int highest = sim::Game::Instance().Player().HighestLevelBeaten();
    // Levels count from 0. With 10 levels, highest 3 gives 4, highest 9 stays 9, and -1 gives 0.
    const int level = highest + 1 < sim::Configs::GetLevelCount() ? highest + 1 : highest;
    return level < 0 ? 0 : level;
}

bool TitleScreen::Shown() const
{
    return panel != nullptr && panel->ActiveSelf();
}

bool TitleScreen::SettingsShown() const
{
    return settingsPanel != nullptr && settingsPanel->ActiveInHierarchy();
}

void TitleScreen::button_Settings()
{
    if (settingsPanel != nullptr) {
        settingsPanel->SetActive(!settingsPanel->ActiveSelf());
    }
}

void TitleScreen::Hide()
{
    // Closed by its own flag, so showing the title again does not bring it back open.
    if (settingsPanel != nullptr) {
        settingsPanel->SetActive(false);
    }
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

void TitleScreen::Activate()
{
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    UpdateLabel();
}

void TitleScreen::button_Play()
{
    const sim::EGameState state = sim::Game::State();
    if ((state == sim::EGameState::GameProgress || state == sim::EGameState::GameStart) &&
        sim::Game::Instance().CurrentMapSave() != nullptr) {
        Hide();
        if (gameUi != nullptr) {
            if (state == sim::EGameState::GameProgress) {
                gameUi->ChangeState(GameUi::EGameUIState::InGame);
                sim::Game::Instance().UnPauseGame();
            } else {
                gameUi->ChangeState(GameUi::EGameUIState::Start);
            }
        }
        // Returns even without a GameUi, so a level in progress is never replaced by a fresh load.
        return;
    }
    // The panel is not hidden here; OnLevelStart does that when the level starts.
    sim::Game::Instance().LoadMap(LevelToPlay());
}

void TitleScreen::OnLevelStart()
{
    Hide();
    if (gameUi != nullptr) {
        gameUi->ChangeState(GameUi::EGameUIState::Start);
    }
}

void TitleScreen::UpdateLabel()
{
    if (levelLabel == nullptr || sim::Configs::GetLevelCount() <= 0) {
        return;
    }
    const int level = LevelToPlay();
    const sim::EGameState state = sim::Game::State();
    const bool resumes = state == sim::EGameState::GameProgress || state == sim::EGameState::GameStart;
    levelLabel->SetText(resumes ? "Level " + std::to_string(sim::Game::Level() + 1) + " is waiting"
                                : "Level " + std::to_string(level + 1) + " of " +
                                      std::to_string(sim::Configs::GetLevelCount()));
}

} // namespace screens
