#pragma once

#include "engine/core/Event.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "simulation/GameState.h"

namespace screens {

class TutorialContainer;

// Pauses the battle for the tutorial: when the battle starts (game state
// GameProgress) on a level with pages it shows the container and pauses the
// game, and when the container reports the tutorial finished it resumes the
// game. A level without pages is never paused. A single instance of the
// tutorial's dependency set-up, which gives it the container.
class TutorialController : public engine::IInjectable, public engine::IInitializable {
public:
    TutorialContainer* tutorialContainer = nullptr;

    void Inject(engine::Container& container) override;
    void Initialize() override;

private:
    void OnGameStateChanged(sim::EGameState state);
    void OnTutorialFinished();

    engine::Subscription m_StateChanged;
    engine::Subscription m_Finished;
};

} // namespace screens
