/*
 * Keeps lists of towns and travelling units per faction and turns them into the numbers on the
 * status panels. A map reload runs Initialize, which rebuilds the lists, shows or makes the panels
 * and subscribes to town and unit events. The event handlers only edit the lists and set
 * m_RefreshAsked; Update later calls RefreshUnitStatusUI, which sums the lists into the panels.
 * Panels outlive a level, whereas the lists and the subscriptions to single towns and units do
 * not.
 */
#include "screens/status/PlayerUnitStatusController.h"

#include "diagnostics/DebugManager.h"
#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/ArtCatalogue.h"
#include "screens/status/PlayerUnitStatusUI.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"
#include "simulation/config/RacesConfig.h"
#include "simulation/config/TownLevelConfig.h"

#include <algorithm>
#include <exception>

namespace screens {

namespace {

// A town's growth per tick; neutral towns count 2 for the map's total.
std::int32_t PopPerTick(const sim::Town& town)
{
    // A town without a configuration adds no growth.
    return town.TownConfig() != nullptr ? town.TownConfig()->popPerTick : 0;
}

} // namespace

void PlayerUnitStatusController::Awake()
{
    sim::Map& map = sim::Game::Instance().Map();
    // Only the map event is subscribed here; everything else waits for Initialize, since there are
    // no towns to follow before a map is loaded.
    m_MapReload = engine::Subscription(
        map.onMapReload,
        map.onMapReload.Subscribe([this](const std::vector<sim::Town*>& towns) { Initialize(towns); }));
}

bool PlayerUnitStatusController::Included(sim::ERace race) const
{
    return std::find(includeRaces.begin(), includeRaces.end(), race) != includeRaces.end();
}

PlayerUnitStatusUI* PlayerUnitStatusController::StatusUI(sim::ERace race) const
{
    const auto found = statusUIPerRace.find(race);
    return found != statusUIPerRace.end() ? found->second : nullptr;
}

void PlayerUnitStatusController::Initialize(const std::vector<sim::Town*>& towns)
{
    // The lists and subscriptions hold raw pointers to the previous level's towns and units, so
    // both go before the new towns are read. The panels are just hidden, and those of factions
    // that own a town are shown again below.
    townsPerRace.clear();
    unitsPerRace.clear();
    m_TownSubscriptions.clear();
    m_UnitSubscriptions.clear();
    unitGrowthTotal = 0;
    for (PlayerUnitStatusUI* panel : panelOrder) {
        panel->GetGameObject().SetActive(false);
    }
    for (sim::Town* town : towns) {
        m_TownSubscriptions.emplace_back(
            town->OnTownOwnerChange,
            town->OnTownOwnerChange.Subscribe(
                [this, town](sim::ERace oldRace, sim::ERace newRace) { OnTownCaptured(town, oldRace, newRace); }));
        m_TownSubscriptions.emplace_back(
            town->OnTownInternalStateChange,
            town->OnTownInternalStateChange.Subscribe([this, town](sim::ETownInternalState s) {
                if (s == sim::ETownInternalState::Removed) {
                    ForgetTown(town);
                }
            }));
        // Counted before the faction filter, so that the total covers the whole map. Two neutral
        // towns and one owned town with 3 per tick give 2 + 2 + 3 = 7. The total is fixed here and
        // does not change with later captures.
        unitGrowthTotal += town->Owner() == sim::ERace::Neutral ? 2 : PopPerTick(*town);
        const sim::ERace owner = town->Owner();
        if (!Included(owner)) {
            continue;
        }
        // True for the first town of each owner only, so the panel is set up once per faction
        // however many towns it holds.
        if (townsPerRace.find(owner) == townsPerRace.end()) {
            // Creates the empty list that makes the check above fail for this owner's next town.
            townsPerRace[owner];
            if (PlayerUnitStatusUI* panel = StatusUI(owner)) {
                panel->GetGameObject().SetActive(true);
            } else if (playerStatusTemplate) {
                engine::GameObject* made = GetScene().Instantiate(playerStatusTemplate, playerStatusUiContainer);
                panel = made != nullptr ? made->GetComponentInChildren<PlayerUnitStatusUI>(true) : nullptr;
                if (panel != nullptr) {
                    // A missing portrait or colour costs the panel its looks only; it is still
                    // registered below and shows its numbers.
                    try {
                        sim::RacesConfig& races = sim::Configs::RacesConfig();
                        panel->SetFactionImage(pres::ArtCatalogue::Instance().Get(races.GetRacePortrait(owner)));
                        if (setFactionColor) {
                            panel->SetColor(races.GetUnitStatusColor(owner));
                        }
                    } catch (const std::exception& e) {
                        engine::Log::Warning(std::string("PlayerUnitStatusController: no looks for ") +
                                             sim::RaceName(owner) + ": " + e.what());
                    }
                    // Registering the panel lets the next level find it through StatusUI instead
                    // of making another.
                    statusUIPerRace[owner] = panel;
                    panelOrder.push_back(panel);
                }
            }
        }
        unitsPerRace[owner];
        townsPerRace[owner].push_back(town);
    }
    // The panels need the total before the refresh below, because SetUnitGrowth divides by it.
    for (PlayerUnitStatusUI* panel : panelOrder) {
        panel->SetUnitGrowthTotal(unitGrowthTotal);
    }
    m_AnyTownCaptured = engine::Subscription(
        sim::Town::OnAnyTownCaptured(), sim::Town::OnAnyTownCaptured().Subscribe([this] { m_RefreshAsked = true; }));
    m_UnitCreated =
        engine::Subscription(sim::Unit::onUnitCreated(),
                             sim::Unit::onUnitCreated().Subscribe([this](sim::Unit* unit) { OnUnitCreated(unit); }));
    // Update does nothing until the first map has been set up.
    m_Refreshing = true;
    m_RefreshInterval = Varnel::Debug::DebugManager::Instance().GetFloatDebugSetting(
        Varnel::Debug::EDebugSetting::RefreshUnitUIInterval);
    m_SinceRefresh = 0.0f;
    // Refreshes at once so that a reused panel does not show the last level's numbers until the
    // next frame.
    RefreshUnitStatusUI();
}

void PlayerUnitStatusController::RefreshUnitStatusUI()
{
    m_RefreshAsked = false;
    RefreshPanels();
}

// Refreshes on request or when the interval has passed. The interval is needed because no handler
// here reacts when a town's soldier count changes without a capture.
void PlayerUnitStatusController::Update()
{
    if (!m_Refreshing) {
        return;
    }
    m_SinceRefresh += engine::Time::UnscaledDeltaTime();
    // A non-positive interval refreshes every frame rather than never.
    if (m_RefreshAsked || m_SinceRefresh >= m_RefreshInterval) {
        // A requested refresh restarts the interval too: with 1 s set and an event at 0.4 s, the
        // next timed refresh falls at about 1.4 s.
        m_SinceRefresh = 0.0f;
        RefreshUnitStatusUI();
    }
}

void PlayerUnitStatusController::OnUnitCreated(sim::Unit* unit)
{
    if (unit == nullptr || !Included(unit->Owner())) {
        return;
    }
    unitsPerRace[unit->Owner()].push_back(unit);
    // Keyed by unit so that OnUnitDestroy can drop exactly this subscription. The owner is read
    // when the event fires, so the unit must still have the owner it was listed under.
    m_UnitSubscriptions[unit] = engine::Subscription(
        unit->onUnitDestroy, unit->onUnitDestroy.Subscribe([this, unit] { OnUnitDestroy(unit->Owner(), unit); }));
    m_RefreshAsked = true;
}

void PlayerUnitStatusController::OnUnitDestroy(sim::ERace race, sim::Unit* unit)
{
    auto& units = unitsPerRace[race];
    units.erase(std::remove(units.begin(), units.end(), unit), units.end());
    // A pooled unit is used again and its next trip subscribes anew, so this
    // trip's subscription ends here (safe while the event is being raised).
    m_UnitSubscriptions.erase(unit);
    m_RefreshAsked = true;
}

void PlayerUnitStatusController::ForgetTown(const sim::Town* town)
{
    // The owner is not passed in, so every faction's list is searched.
    for (auto& [race, towns] : townsPerRace) {
        towns.erase(std::remove(towns.begin(), towns.end(), town), towns.end());
    }
    m_RefreshAsked = true;
}

void PlayerUnitStatusController::OnTownCaptured(sim::Town* town, sim::ERace oldRace, sim::ERace newRace)
{
    bool changed = false;
    // The two sides are handled separately: a town taken from a faction outside includeRaces is
    // only added, and one lost to such a faction is only removed.
    if (Included(oldRace)) {
        auto& list = townsPerRace[oldRace];
        list.erase(std::remove(list.begin(), list.end(), town), list.end());
        changed = true;
    }
    if (Included(newRace)) {
        townsPerRace[newRace].push_back(town);
        unitsPerRace[newRace];
        changed = true;
    }
    if (changed) {
        m_RefreshAsked = true;
    }
}

void PlayerUnitStatusController::RefreshPanels()
{
    // A faction that has lost its last town keeps an empty list here, so its panel goes on showing
    // its travelling units, or 0. One that gains its first town during the level has lists but no
    // panel made for it, and is skipped if none exists from before.
    for (const auto& [race, towns] : townsPerRace) {
        PlayerUnitStatusUI* panel = StatusUI(race);
        if (panel == nullptr) {
            continue;
        }
        // Towns with 12 and 8 soldiers and a unit of 5 on the road give a count of 25.
        std::int32_t count = 0;
        std::int32_t growth = 0;
        for (const sim::Town* town : towns) {
            count += town->SoldierCount();
            growth += PopPerTick(*town);
        }
        const auto units = unitsPerRace.find(race);
        if (units != unitsPerRace.end()) {
            for (const sim::Unit* unit : units->second) {
                count += unit->SoldierCount();
            }
        }
        panel->SetUnitCount(count);
        panel->SetUnitGrowth(growth);
    }
}

void PlayerUnitStatusController::Show(bool show)
{
    if (playerStatusUiContainer != nullptr) {
        playerStatusUiContainer->SetActive(show);
    }
}

} // namespace screens
