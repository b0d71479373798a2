/*
 * Fills the level result panel. SetEnd switches between the victory and defeat pictures, sets the
 * matching flag and then refreshes the statistics and the chart, while the other two setters
 * decide which navigation buttons show and where Home stands. Parts that are not wired up are
 * skipped.
 */
#include "screens/EndScreen.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "presentation/ArtCatalogue.h"
#include "screens/stats/ArmyChart.h"
#include "screens/stats/StatsUi.h"
#include "simulation/Configs.h"
#include "simulation/Enums.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/RacesConfig.h"

#include <exception>
#include <map>

namespace screens {

namespace {

void SetActive(engine::GameObject* object, bool active)
{
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// The computer faction that holds most towns (Zombies when none does).
sim::ERace StrongestRival()
{
    std::map<sim::ERace, int> towns;
    for (const sim::Town* town : sim::Game::Instance().Map().GetAllTownLikeEntities()) {
        const sim::ERace owner = town->Owner();
        // Towns of the player, neutral towns and those of Beast do not count towards a rival.
        if (owner != sim::ERace::Nyan && owner != sim::ERace::Neutral && owner != sim::ERace::Beast) {
            ++towns[owner];
        }
    }
    sim::ERace best = sim::ERace::Zombies;
    int most = 0;
    for (const auto& [race, count] : towns) {
        // The strict comparison settles ties by map order: with two races on three towns each, the
        // one with the lower enum value wins.
        if (count > most) {
            best = race;
            most = count;
        }
    }
    return best;
}

void ShowFlag(engine::UIImage* image, sim::ERace race)
{
    if (image == nullptr) {
        return;
    }
    // A missing flag must not stop the result from showing: a lookup that throws is logged and the
    // image keeps its former sprite.
    try {
        image->SetSprite(pres::ArtCatalogue::Instance().Get(sim::Configs::RacesConfig().GetRaceFlag(race)));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("EndScreen: no flag for the result: ") + e.what());
    }
}

} // namespace

void EndScreen::SetEnd(bool victory)
{
    SetActive(victoryScreen, victory);
    SetActive(defeatScreen, !victory);
    ShowFlags(victory);
    if (statsUi != nullptr) {
        statsUi->Set();
    }
    if (armyChart != nullptr) {
        armyChart->Set();
    }
}

void EndScreen::ShowFlags(bool victory)
{
    if (victory) {
        ShowFlag(victoryFlag, sim::ERace::Nyan);
    } else {
        ShowFlag(defeatFlag, StrongestRival());
    }
}

void EndScreen::SetReplayAvailable(bool available)
{
    SetActive(replayButton, available);
    // Without Replay, Home takes the middle of the two places they share.
    auto* home = homeButton != nullptr ? homeButton->GetComponent<engine::RectTransform>() : nullptr;
    auto* replay = replayButton != nullptr ? replayButton->GetComponent<engine::RectTransform>() : nullptr;
    if (home == nullptr || replay == nullptr) {
        return;
    }
    // Home's place is stored once, before it is first moved. With Home at x -100 and Replay at
    // 100, hiding Replay puts Home at 0; reading the place again on the next call would start from
    // 0 and move Home on to 50.
    if (!m_HomePlace) {
        m_HomePlace = home->AnchoredPosition();
    }
    const engine::Vector2 middle = (*m_HomePlace + replay->AnchoredPosition()) * 0.5f;
    home->SetAnchoredPosition(available ? *m_HomePlace : engine::Vector2{middle.x, m_HomePlace->y});
}

// The ordinary Home and the last-level Home are never switched on together; Next goes with the
// ordinary one.
void EndScreen::SetLastLevelInTierFinishedMode(bool set)
{
    SetActive(homeButton, !set);
    SetActive(nextLevelButton, !set);
    SetActive(homeOnLastLevelInTierButton, set);
}

} // namespace screens
