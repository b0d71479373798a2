#include "screens/tutorial/TutorialController.h"

#include "engine/di/Container.h"
#include "screens/tutorial/TutorialContainer.h"
#include "simulation/Game.h"

namespace screens {

void TutorialController::Inject(engine::Container& container)
{
    tutorialContainer = &container.Resolve<TutorialContainer>();
}

void TutorialController::Initialize()
{
    m_Finished = engine::Subscribe(tutorialContainer->OnTutorialFinished(), [this] { OnTutorialFinished(); });
    m_StateChanged = engine::Subscribe(sim::Game::Instance().OnGameStateChanged,
                                       [this](sim::EGameState state) { OnGameStateChanged(state); });
}

void TutorialController::OnGameStateChanged(sim::EGameState state)
{
    // The pages made for the level, not the names listed: a list whose every
    // name was refused has nothing to show and must not pause the battle.
    if (state != sim::EGameState::GameProgress || tutorialContainer->Pages().empty()) {
        return;
    }
    tutorialContainer->Show(true);
    sim::Game::Instance().PauseGame();
}

void TutorialController::OnTutorialFinished()
{
    sim::Game::Instance().UnPauseGame();
}

} // namespace screens
