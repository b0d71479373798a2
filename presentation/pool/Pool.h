#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "presentation/pool/RoadModel.h"
#include "presentation/terrain/Road.h"
#include "simulation/Enums.h"
#include "simulation/IRoadUse.h"
#include "simulation/IUnitSpawner.h"
#include "simulation/Tornado.h"
#include "simulation/config/ConfigEnums.h"
#include "simulation/config/TornadoConfig.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace sim {
class SceneryPiece;
} // namespace sim

namespace pres {

class BeastObject;
class RoadView;
class UnitModule;
class UnitObject;

// The one scene component of the battle scene that makes and keeps the views
// of the battlefield: a view per town-like entity at each map reload, unit
// views (each owning its Unit model object) and soldier figures handed out
// during play, beast views for dungeons, one road view per road and the
// road-use highlights. It is the model's unit spawner and road-use display
// while it lives (registered when it wakes, unregistered when removed). Unit
// views, figures, roads and highlights are parked inactive and reused, never
// destroyed; town and site views destroy themselves when their town is
// Removed. It never changes the model beyond the spawner contract.
class Pool : public engine::Component, public sim::IUnitSpawner, public sim::IRoadUse {
public:
    // Authoring data: templates and scene nodes.
    engine::Template unitTemplate;
    engine::Template unitModuleTemplate;
    engine::GameObject* unitsHolder = nullptr;
    engine::GameObject* deadMenHolder = nullptr;
    // Beast templates with the type each one shows.
    std::vector<std::pair<sim::EDungeonType, engine::Template>> beasts;
    engine::Template townTemplate;
    engine::Template bridgeTemplate;
    engine::Template narrowPassageTemplate;
    engine::Template sceneryTemplate;
    engine::GameObject* sceneryParent = nullptr;
    engine::GameObject* townParent = nullptr;
    engine::GameObject* inSceneCanvas = nullptr;
    engine::Template roadUseHighlightTemplate;
    engine::Template roadTemplate;

    // The pool of the current scene: the recorded one, else the first in the
    // scene, else a new object "Pool" with one.
    static Pool& Instance();
    static Pool* InstanceIfAny();

    engine::GameObject* DeadMenHolder() const { return deadMenHolder; }
    engine::GameObject* InSceneCanvas() const { return inSceneCanvas; }

    void OnMapReload(const std::vector<sim::Town*>& towns);
    void OnSceneryReload(const std::vector<sim::SceneryPiece*>& allScenery);

    // The view side of a send of `size` soldiers: the unit view handed out (or
    // made) for it, its unit initialised. Origin's count is left to the model.
    UnitObject* SpawnUnitView(sim::Town& origin, sim::Town& target, std::int32_t size);
    void DespawnUnit(UnitObject& unit);
    UnitModule* SpawnUnitModule(sim::EOrientation orientation, engine::GameObject* parent, sim::ERace owner);
    void DespawnUnitModule(UnitModule& module);

    // sim::IUnitSpawner
    sim::Unit* SpawnUnit(sim::Town& origin, sim::Town& target, std::int32_t size) override;
    void SpawnBeast(sim::Dungeon& origin, sim::EDungeonType type) override;
    // Drops the tornadoes of the level (the model has let go of them).
    void ReleaseLevel() override;
    // A tornado model object with its own copy of `config`, kept here until
    // the level is released: the road registry refers to a tornado until
    // then, longer than its view lives.
    sim::Tornado& MakeTornado(const sim::TornadoConfig& config);
    const sim::TornadoConfig& KeptConfigOf(const sim::Tornado& tornado) const;
    std::size_t TornadoesKept() const { return levelTornadoes.size(); }

    // One road view per road: a line whose reverse already has a view adds
    // none (see the .cpp).
    void CreateRoads(const std::vector<Road>& roads);
    void RemoveRoads();
    // The view of the road between the two towns, in either order; null when
    // they are not joined.
    RoadView* GetRoadViewBetween(const sim::Town* town1, const sim::Town* town2) const;

    // sim::IRoadUse
    sim::RoadUseHandle SetRoadUse(engine::Vector2 position, float rotation, engine::Vector2 size,
                                  engine::Color color) override;
    void RemoveRoadUse(sim::RoadUseHandle handle) override;
    engine::GameObject* RoadUseObject(sim::RoadUseHandle handle) const;

    // Read-outs for tests and tools.
    std::size_t FreeUnitViewCount() const { return freeUnitViews.size(); }
    std::size_t FreeUnitModuleCount() const { return freeUnitModuleViews.size(); }
    std::size_t FreeRoadCount() const { return freeRoads.size(); }
    std::size_t RoadsInSceneCount() const { return roadsInScene.size(); }
    std::size_t RoadUseHighlightsShown() const { return roadUseHighlightsInScene.size(); }
    // Every object this pool ever made of each kind.
    std::size_t UnitViewsMade() const { return unitViewsMade; }
    std::size_t UnitModulesMade() const { return unitModulesMade; }
    std::size_t RoadsMade() const { return roadsMade; }
    // Every unit view this pool made, parked ones included.
    const std::vector<UnitObject*>& UnitViews() const { return allUnitViews; }
    // The view that owns `unit`; null for a unit this pool did not make.
    UnitObject* ViewOf(const sim::Unit& unit) const;
    const std::vector<std::pair<RoadModel, RoadView*>>& RoadsInScene() const { return roadsInScene; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Copy(const engine::Template& builder, engine::GameObject* parent);

    std::map<sim::EDungeonType, const engine::Template*> beastTemplateByType;
    std::vector<UnitObject*> freeUnitViews;
    std::vector<UnitModule*> freeUnitModuleViews;
    std::vector<engine::GameObject*> freeRoadUseHighlights;
    std::vector<std::pair<sim::RoadUseHandle, engine::GameObject*>> roadUseHighlightsInScene;
    std::vector<engine::GameObject*> freeRoads;
    std::vector<std::pair<RoadModel, RoadView*>> roadsInScene;
    std::vector<UnitObject*> allUnitViews;
    struct KeptTornado {
        std::unique_ptr<sim::TornadoConfig> config;
        std::unique_ptr<sim::Tornado> tornado;
    };
    std::vector<KeptTornado> levelTornadoes;
    sim::RoadUseHandle lastRoadUse = 0;
    std::size_t unitViewsMade = 0;
    std::size_t unitModulesMade = 0;
    std::size_t roadsMade = 0;
    engine::Subscription reloadSubscription;
    engine::Subscription sceneryReloadSubscription;
};

} // namespace pres
