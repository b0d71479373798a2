/*
 * Shows one town's kind, number, owner and garrison, and writes garrison changes back to it. Typed
 * numbers and step buttons both end in Apply, which updates the town, refreshes the field and
 * records one edit. Open sets m_CurrentTown and Close clears it; the panel does not own the town,
 * and without one the edits do nothing.
 */
#include "editor/TownEditUI.h"

#include "editor/LevelEditor.h"
#include "editor/MapEditUI.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "simulation/Enums.h"
#include "simulation/Town.h"

#include <string>

namespace editor {

void TownEditUI::Awake()
{
    GetGameObject().SetActive(false);
}

void TownEditUI::Open(sim::Town& town)
{
    m_CurrentTown = &town;
    GetGameObject().SetActive(true);
    if (populationCount != nullptr) {
        populationCount->SetTextWithoutNotify(std::to_string(town.basePopulation));
    }
    if (title != nullptr) {
        // The town type is tested before the owner, so a bridge held by Beast is still titled
        // "Bridge".
        const char* kind = town.TownType() == sim::ETownType::Bridge          ? "Bridge"
                           : town.TownType() == sim::ETownType::NarrowPassage ? "Narrow passage"
                           : town.owner == sim::ERace::Beast                  ? "Dungeon"
                                                                              : "Town";
        title->SetText(std::string(kind) + " " + std::to_string(town.id) + "  " + sim::RaceName(town.owner) +
                       (town.TownType() == sim::ETownType::Town && town.owner != sim::ERace::Beast
                            ? "  level " + std::to_string(town.level)
                            : std::string()));
    }
}

void TownEditUI::Close()
{
    m_CurrentTown = nullptr;
    GetGameObject().SetActive(false);
}

void TownEditUI::Apply(std::int32_t population)
{
    if (m_CurrentTown == nullptr) {
        return;
    }
    // The base population and the present soldier count are kept equal here.
    m_CurrentTown->basePopulation = population;
    m_CurrentTown->SetSoldierCount(population);
    if (populationCount != nullptr) {
        populationCount->SetTextWithoutNotify(std::to_string(population));
    }
    if (levelEditor != nullptr) {
        levelEditor->CommitEdit();
    }
}

void TownEditUI::OnChangePopulationCount()
{
    // A text that is not a whole number reads as 0, so "12a" sets the garrison to 0.
    Apply(MapEditUI::ReadInteger(populationCount != nullptr ? populationCount->GetText() : std::string()));
}

void TownEditUI::button_addPopulation(std::int32_t step)
{
    // From 5, a step of -5 gives 0 and is taken; a step of -6 is refused whole, not cut to 0.
    if (m_CurrentTown == nullptr || static_cast<long long>(m_CurrentTown->basePopulation) + step < 0) {
        return;
    }
    Apply(m_CurrentTown->basePopulation + step);
}

void TownEditUI::button_removeTown()
{
    if (m_CurrentTown == nullptr || levelEditor == nullptr) {
        return;
    }
    // Close clears m_CurrentTown, so the pointer is kept here for the removal.
    sim::Town* town = m_CurrentTown;
    Close();
    levelEditor->RemoveTown(*town);
}

} // namespace editor
