/*
 * Builds the battlefield's views from templates and hands them to the model as it asks for them.
 * Awake subscribes to the map's reload events, registers the pool as spawner and road-use display,
 * then runs both reload handlers once. Units, soldier figures, roads and highlights each have a
 * free list: a spawn takes from its back or copies the template, and a removal deactivates the
 * object and puts it back. Towns, scenery and beasts are copied afresh each time. Tornado models
 * are also kept here, because the road registry goes on referring to them. OnDestroy must make the
 * model let go before it frees anything.
 */
#include "presentation/pool/Pool.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/pool/ArrowsScaler.h"
#include "presentation/pool/RoadView.h"
#include "presentation/scenery/SceneryObject.h"
#include "presentation/sites/BeastObject.h"
#include "presentation/sites/BridgeObject.h"
#include "presentation/sites/NarrowPassageObject.h"
#include "presentation/town/TownObject.h"
#include "presentation/unit/UnitModule.h"
#include "presentation/unit/UnitObject.h"
#include "simulation/Dungeon.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PathsManager.h"
#include "simulation/Spawner.h"
#include "simulation/Tornado.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"
#include "simulation/config/TornadoConfig.h"

#include <algorithm>
#include <cmath>

namespace pres {

namespace {

// Returns a reference to the pointer itself, so callers assign through it. As a function-local
// static it is ready on first use, whatever the order in which the program's globals are
// initialised.
Pool*& Recorded()
{
    static Pool* instance = nullptr;
    return instance;
}

// Hands ClassWide a function that forgets the recorded pool, since the static pointer would
// otherwise outlast the scene that owns the pool.
const bool registered = engine::ClassWide::Register("Pool", [] { Recorded() = nullptr; });

// Turns radians into degrees: atan2 gives about 1.5708 for a road going straight up, which becomes
// 90.
constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979f;

} // namespace

// Searches only while nothing is recorded; later calls return the recorded pointer. Without a
// recorded pool and a current scene it throws, as there is nowhere to look or to create one.
Pool& Pool::Instance()
{
    if (Recorded() == nullptr) {
        engine::Scene* scene = engine::Scene::Current();
        if (scene == nullptr) {
            throw engine::KeyNotFoundError("Pool.Instance: there is no current scene");
        }
        Recorded() = scene->FindObjectOfType<Pool>(true);
        if (Recorded() == nullptr) {
            Recorded() = scene->CreateGameObject("Pool")->AddComponent<Pool>();
        }
    }
    return *Recorded();
}

// Never searches or creates, so it suits callers that must not bring a pool into being; null
// before a pool is recorded and after that pool is destroyed.
Pool* Pool::InstanceIfAny()
{
    return Recorded();
}

void Pool::Awake()
{
    Recorded() = this;
    beastTemplateByType.clear();
    for (const auto& [type, beastTemplate] : beasts) {
        if (beastTemplateByType.count(type) != 0) {
            throw engine::DuplicateKeyError(std::string("Pool: two beast templates for ") + sim::DungeonTypeName(type));
        }
        // Stores the address of the template inside `beasts`, so that vector must not grow, shrink
        // or be replaced after Awake, or SpawnBeast would follow a dangling pointer.
        beastTemplateByType.emplace(type, &beastTemplate);
    }
    sim::Map& map = sim::Game::Instance().Map();
    // The handlers capture `this`, so both subscriptions are reset in OnDestroy before the pool
    // goes.
    reloadSubscription = engine::Subscription(
        map.onMapReload,
        map.onMapReload.Subscribe([this](const std::vector<sim::Town*>& towns) { OnMapReload(towns); }));
    sceneryReloadSubscription = engine::Subscription(
        map.onSceneryReload, map.onSceneryReload.Subscribe(
                                 [this](const std::vector<sim::SceneryPiece*>& scenery) { OnSceneryReload(scenery); }));
    sim::Spawner::SetSpawner(this);
    sim::SetRoadUse(this);
    // A map loaded before this pool woke raised its events with no one here to hear them, so its
    // present towns and scenery are shown by calling the handlers directly.
    OnMapReload(map.GetAllTownLikeEntities());
    OnSceneryReload(map.SceneryPieces());
}

void Pool::OnDestroy()
{
    // The scene goes while a level may still run: the model lets go of the
    // units and tornadoes that this pool's views own before they are freed.
    sim::Game::Instance().Map().GetPathsManager().ReleaseLevel();
    levelTornadoes.clear();
    reloadSubscription.Reset();
    sceneryReloadSubscription.Reset();
    // Each registration is withdrawn only if it still names this pool; another pool that woke in
    // the meantime keeps its place. The recorded pointer below follows the same rule.
    if (&sim::Spawner::Current() == this) {
        sim::Spawner::SetSpawner(nullptr);
    }
    if (&sim::RoadUse() == this) {
        sim::SetRoadUse(nullptr);
    }
    if (Recorded() == this) {
        Recorded() = nullptr;
    }
}

engine::GameObject* Pool::Copy(const engine::Template& builder, engine::GameObject* parent)
{
    return GetScene().Instantiate(builder, parent);
}

// Only adds town views; nothing here removes those of the previous map. Highlights left from that
// map are parked at the end.
void Pool::OnMapReload(const std::vector<sim::Town*>& towns)
{
    for (sim::Town* town : towns) {
        switch (town->TownType()) {
        case sim::ETownType::Bridge:
            Copy(bridgeTemplate, townParent)->GetComponent<BridgeObject>()->Init(*town);
            break;
        case sim::ETownType::NarrowPassage:
            Copy(narrowPassageTemplate, townParent)->GetComponent<NarrowPassageObject>()->Init(*town);
            break;
        case sim::ETownType::Town:
        case sim::ETownType::Dungeon:
            // Towns and dungeons share one template, so TownObject must tell them apart from the
            // model it is given.
            Copy(townTemplate, townParent)->GetComponent<TownObject>()->Init(*town);
            break;
        default:
            throw engine::ArgumentOutOfRangeError("Pool.OnMapReload: town type " +
                                                  std::to_string(static_cast<int>(town->TownType())) +
                                                  " is not known (town " + std::to_string(town->id) + ")");
        }
    }
    // Ends because RemoveRoadUse erases the entry whose handle it is given, and handles are
    // unique, so each pass shortens the list by one.
    while (!roadUseHighlightsInScene.empty()) {
        RemoveRoadUse(roadUseHighlightsInScene.back().first);
    }
}

void Pool::OnSceneryReload(const std::vector<sim::SceneryPiece*>& allScenery)
{
    // The scenery template is optional: a pool without one shows no scenery and raises no error.
    if (!sceneryTemplate) {
        return;
    }
    for (sim::SceneryPiece* piece : allScenery) {
        engine::GameObject* object = Copy(sceneryTemplate, sceneryParent);
        try {
            object->GetComponent<SceneryObject>()->Init(*piece);
        } catch (const engine::KeyNotFoundError& e) {
            // A piece of a kind this build does not know: the level still
            // plays, without that piece.
            engine::Log::Warning(std::string("Pool: scenery skipped: ") + e.what());
            // The copy was made before Init could fail, so it has to be removed here or an empty
            // object would stay in the scene.
            GetScene().Destroy(object);
        }
    }
}

// Takes a parked view or makes one, then sets up the unit before the view, because the view's Init
// follows on from a unit that already has its towns, owner and size. The owner is the one origin
// has at this moment.
UnitObject* Pool::SpawnUnitView(sim::Town& origin, sim::Town& target, std::int32_t size)
{
    UnitObject* view = nullptr;
    if (freeUnitViews.empty()) {
        engine::GameObject* object = Copy(unitTemplate, unitsHolder);
        object->GetTransform().SetPosition({origin.position.x, origin.position.y, 0.0f});
        object->GetTransform().SetRotation(0.0f);
        view = object->GetComponent<UnitObject>();
        ++unitViewsMade;
        // Entered once, when the view is made, and never taken out, so ViewOf also finds parked
        // views and the list holds no duplicates.
        allUnitViews.push_back(view);
    } else {
        view = freeUnitViews.back();
        freeUnitViews.pop_back();
        // Moved before it is activated, so a reused view does not show up where its last march
        // ended.
        view->GetTransform().SetPosition({origin.position.x, origin.position.y, 0.0f});
        view->GetGameObject().SetActive(true);
    }
    view->EnsureUnit().Init(origin, target, origin.owner, size);
    // DespawnUnit hung the parked view under the pool, so a reused one has to be brought back
    // under the holder.
    view->GetGameObject().SetParent(unitsHolder, true);
    view->Init();
    return view;
}

sim::Unit* Pool::SpawnUnit(sim::Town& origin, sim::Town& target, std::int32_t size)
{
    return SpawnUnitView(origin, target, size)->Unit();
}

// Compares addresses over every view made, so the cost grows with the largest number of units ever
// out at once.
UnitObject* Pool::ViewOf(const sim::Unit& unit) const
{
    for (UnitObject* view : allUnitViews) {
        if (view->Unit() == &unit) {
            return view;
        }
    }
    return nullptr;
}

// A second call for a parked view does nothing. Without that check the view would be in the free
// list twice and two sends would share one unit.
void Pool::DespawnUnit(UnitObject& unit)
{
    if (std::find(freeUnitViews.begin(), freeUnitViews.end(), &unit) != freeUnitViews.end()) {
        return;
    }
    unit.GetGameObject().SetActive(false);
    unit.GetGameObject().SetParent(&GetGameObject(), true);
    freeUnitViews.push_back(&unit);
}

// Reused and new figures go through the same position reset and Init, so nothing of the previous
// orientation or owner needs clearing when a figure is parked.
UnitModule* Pool::SpawnUnitModule(sim::EOrientation orientation, engine::GameObject* parent, sim::ERace owner)
{
    UnitModule* module = nullptr;
    if (!freeUnitModuleViews.empty()) {
        module = freeUnitModuleViews.back();
        freeUnitModuleViews.pop_back();
        module->GetGameObject().SetActive(true);
        module->GetGameObject().SetParent(parent, false);
    } else {
        module = Copy(unitModuleTemplate, parent)->GetComponent<UnitModule>();
        ++unitModulesMade;
    }
    // A parked figure can still carry an offset from its last place; zero puts it on the new
    // parent's origin.
    module->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    module->Init(orientation, owner);
    return module;
}

void Pool::DespawnUnitModule(UnitModule& module)
{
    // Guards against listing a figure twice, which would later give it to two parents.
    if (std::find(freeUnitModuleViews.begin(), freeUnitModuleViews.end(), &module) != freeUnitModuleViews.end()) {
        return;
    }
    module.GetGameObject().SetActive(false);
    module.GetGameObject().SetParent(&GetGameObject(), true);
    freeUnitModuleViews.push_back(&module);
}

// Beasts are not pooled: each call makes a new object with no parent. The type must be among the
// templates gathered in Awake, otherwise this throws before anything is made.
void Pool::SpawnBeast(sim::Dungeon& origin, sim::EDungeonType type)
{
    const auto found = beastTemplateByType.find(type);
    if (found == beastTemplateByType.end()) {
        throw engine::KeyNotFoundError(std::string("Pool.SpawnBeast: no beast template for ") +
                                       sim::DungeonTypeName(type));
    }
    Copy(*found->second, nullptr)->GetComponent<BeastObject>()->Init(origin);
}

void Pool::ReleaseLevel()
{
    // The model also releases when the temporary map of a level load goes,
    // right after the new level's beasts were made; keep every tornado that
    // the road registry still lists.
    const auto& listed = sim::Game::Instance().Map().GetPathsManager().Tornadoes();
    // With tornadoes A and B kept and only B still listed, A is freed together with its
    // configuration and B stays.
    std::erase_if(levelTornadoes, [&listed](const KeptTornado& kept) {
        return std::find(listed.begin(), listed.end(), kept.tornado.get()) == listed.end();
    });
}

// Both objects live on the heap, so the returned reference stays good when the vector grows; it
// ends when ReleaseLevel drops the entry or the pool is destroyed. The configuration is copied, so
// the caller's may change or go.
sim::Tornado& Pool::MakeTornado(const sim::TornadoConfig& config)
{
    KeptTornado kept{std::make_unique<sim::TornadoConfig>(config), std::make_unique<sim::Tornado>()};
    levelTornadoes.push_back(std::move(kept));
    return *levelTornadoes.back().tornado;
}

// Matches by address, so a copy of a kept tornado is not found and throws.
const sim::TornadoConfig& Pool::KeptConfigOf(const sim::Tornado& tornado) const
{
    for (const auto& kept : levelTornadoes) {
        if (kept.tornado.get() == &tornado) {
            return *kept.config;
        }
    }
    throw engine::KeyNotFoundError("Pool: the tornado is not kept here");
}

void Pool::CreateRoads(const std::vector<Road>& roads)
{
    for (const Road& listed : roads) {
        const sim::Town* town1 = listed.towns[0];
        const sim::Town* town2 = listed.towns[1];
        // A road with a missing end has no place to be drawn, and skipping it keeps null out of
        // every stored RoadModel.
        if (town1 == nullptr || town2 == nullptr) {
            continue;
        }
        // The road lists name every road from both ends. Two views laid over
        // each other would hide a highlight of the lower one, so the second
        // listing of a road adds none; GetRoadViewBetween answers either order.
        if (GetRoadViewBetween(town1, town2) != nullptr) {
            continue;
        }
        engine::GameObject* road = nullptr;
        if (!freeRoads.empty()) {
            road = freeRoads.back();
            freeRoads.pop_back();
        } else {
            road = Copy(roadTemplate, inSceneCanvas);
            ++roadsMade;
        }
        // The strip is centred on its object, so the object goes to the midpoint and turns along
        // d. For towns at (3, 4) and (0, 0), d is (3, 4), the length 5, the angle about 53.1
        // degrees and the midpoint (1.5, 2).
        const engine::Vector2 d{town1->position.x - town2->position.x, town1->position.y - town2->position.y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        road->GetTransform().SetRotation(0.0f);
        road->GetTransform().SetRotation(std::atan2(d.y, d.x) * RAD_TO_DEG);
        road->GetTransform().SetPosition({town2->position.x + d.x * 0.5f, town2->position.y + d.y * 0.5f, 0.0f});
        road->SetActive(true);
        RoadView* view = road->GetComponent<RoadView>();
        // Only the length changes; the width is read back from the view, so it keeps its authored
        // value through every reuse.
        view->SetSize({length, view->Size().y});
        // A reused road may have been parked while highlighted.
        view->SetDefaultColor();
        roadsInScene.emplace_back(RoadModel(town1, town2), view);
    }
}

// Parks every road and drops its town pair. The pairs only point at the map's towns, so they
// should not be kept once those towns are gone.
void Pool::RemoveRoads()
{
    while (!roadsInScene.empty()) {
        RoadView* view = roadsInScene.back().second;
        view->GetGameObject().SetActive(false);
        freeRoads.push_back(&view->GetGameObject());
        roadsInScene.pop_back();
    }
}

// Towns are compared by address. A null argument matches nothing, since CreateRoads stores no null
// ends.
RoadView* Pool::GetRoadViewBetween(const sim::Town* town1, const sim::Town* town2) const
{
    for (auto it = roadsInScene.rbegin(); it != roadsInScene.rend(); ++it) {
        const RoadModel& model = it->first;
        if ((model.Town1() == town1 && model.Town2() == town2) || (model.Town1() == town2 && model.Town2() == town1)) {
            return it->second;
        }
    }
    return nullptr;
}

sim::RoadUseHandle Pool::SetRoadUse(engine::Vector2 position, float rotation, engine::Vector2 size, engine::Color color)
{
    engine::GameObject* highlight = nullptr;
    if (!freeRoadUseHighlights.empty()) {
        highlight = freeRoadUseHighlights.back();
        freeRoadUseHighlights.pop_back();
    } else {
        highlight = Copy(roadUseHighlightTemplate, inSceneCanvas);
    }
    highlight->GetTransform().SetPosition({position.x, position.y, 0.0f});
    highlight->GetTransform().SetRotation(rotation);
    auto* arrows = highlight->GetComponent<ArrowsScaler>();
    arrows->SetSize(size);
    // The alpha of `color` is ignored: highlights are drawn at a fixed 0.3.
    arrows->SetColor({color.r, color.g, color.b, 0.3f});
    highlight->SetActive(true);
    // Counts up from 1 and does not take back the number of a removed highlight, so a stale handle
    // cannot reach a highlight shown later.
    const sim::RoadUseHandle handle = ++lastRoadUse;
    roadUseHighlightsInScene.emplace_back(handle, highlight);
    arrows->Init();
    return handle;
}

// Unknown or already removed handles are ignored, so the holder of a handle may still remove it
// after a map reload has cleared the highlights.
void Pool::RemoveRoadUse(sim::RoadUseHandle handle)
{
    const auto found = std::find_if(roadUseHighlightsInScene.begin(), roadUseHighlightsInScene.end(),
                                    [handle](const auto& entry) { return entry.first == handle; });
    if (found == roadUseHighlightsInScene.end()) {
        return;
    }
    // Copied out first, because erasing the entry invalidates `found`.
    engine::GameObject* highlight = found->second;
    roadUseHighlightsInScene.erase(found);
    freeRoadUseHighlights.push_back(highlight);
    highlight->SetActive(false);
}

engine::GameObject* Pool::RoadUseObject(sim::RoadUseHandle handle) const
{
    for (const auto& [h, object] : roadUseHighlightsInScene) {
        if (h == handle) {
            return object;
        }
    }
    return nullptr;
}

} // namespace pres
