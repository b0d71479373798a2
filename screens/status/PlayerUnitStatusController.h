#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "simulation/Enums.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace sim {
class Town;
class Unit;
} // namespace sim

namespace screens {

class PlayerUnitStatusUI;

// The army status row of the battle: for each included faction that owns a
// town when a level is parsed, a panel (made from the template, kept across
// levels and only shown or hidden) with its soldiers in towns and on the
// road and its growth per tick against the growth of the whole map. It
// rebuilds its lists at every map reload, follows captures and units through
// the model's events, and refreshes after those events and every
// RefreshUnitUIInterval seconds of engine time. The model raises its events
// half-way through a change (a new group exists before its soldiers leave
// their town; an arriving group joins its town before it goes), so an event
// only asks for a refresh, which the next frame makes once the battle step
// is complete: a count never shows soldiers twice. Show hides only the panel row;
// counting goes on. The template, container, factions and tint are authoring
// data. Reads the model only.
class PlayerUnitStatusController : public engine::Component {
public:
    engine::Template playerStatusTemplate;
    engine::GameObject* playerStatusUiContainer = nullptr;
    std::vector<sim::ERace> includeRaces;
    bool setFactionColor = true;

    void Show(bool show);
    void Initialize(const std::vector<sim::Town*>& towns);
    void RefreshUnitStatusUI();

    // Read-outs.
    std::int32_t UnitGrowthTotal() const { return unitGrowthTotal; }
    PlayerUnitStatusUI* StatusUI(sim::ERace race) const;
    const std::map<sim::ERace, std::vector<sim::Town*>>& TownsPerRace() const { return townsPerRace; }
    const std::map<sim::ERace, std::vector<sim::Unit*>>& UnitsPerRace() const { return unitsPerRace; }
    // Panels in the order they were made.
    const std::vector<PlayerUnitStatusUI*>& Panels() const { return panelOrder; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool Included(sim::ERace race) const;
    void OnUnitCreated(sim::Unit* unit);
    void OnUnitDestroy(sim::ERace race, sim::Unit* unit);
    void OnTownCaptured(sim::Town* town, sim::ERace oldRace, sim::ERace newRace);
    // A town the level drops (its map reset without a new level, as when the
    // editor takes back a level it played) is counted no more.
    void ForgetTown(const sim::Town* town);
    void RefreshPanels();

    std::map<sim::ERace, std::vector<sim::Town*>> townsPerRace;
    std::map<sim::ERace, std::vector<sim::Unit*>> unitsPerRace;
    std::map<sim::ERace, PlayerUnitStatusUI*> statusUIPerRace;
    std::vector<PlayerUnitStatusUI*> panelOrder;
    std::int32_t unitGrowthTotal = 0;

    engine::Subscription m_MapReload;
    engine::Subscription m_AnyTownCaptured;
    engine::Subscription m_UnitCreated;
    std::vector<engine::Subscription> m_TownSubscriptions;
    std::map<sim::Unit*, engine::Subscription> m_UnitSubscriptions;
    bool m_Refreshing = false;
    bool m_RefreshAsked = false;
    float m_RefreshInterval = 1.0f;
    float m_SinceRefresh = 0.0f;
};

} // namespace screens
