/*
 * Keeps the picture of a moving group in step with its simulation unit. Init picks a facing,
 * spawns the first figures and subscribes to the unit's position, soldier count and destroy
 * events; from then on those events move the view, add or kill figures and finally park the view.
 * The modules vector lists the living figures, which are borrowed from the pool and go back to it
 * one way or the other: killed figures park themselves later, released ones at once.
 */
#include "presentation/unit/UnitObject.h"

#include "diagnostics/DebugManager.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "framework/MathUtils.h"
#include "presentation/pool/Pool.h"
#include "presentation/unit/UnitAnimation.h"
#include "presentation/unit/UnitModule.h"
#include "simulation/Configs.h"
#include "simulation/Unit.h"

#include <algorithm>
#include <cmath>

namespace pres {

namespace {

// Result in degrees, from 0 to 180. A zero-length vector has no direction and would divide by
// zero, so it gives 180, which lies outside every sector.
float AngleBetween(engine::Vector2 a, engine::Vector2 b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y);
    if (la <= 0.0f || lb <= 0.0f) {
        return 180.0f;
    }
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    const float c = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / 3.14159265358979f;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares sim::Unit,
// and the unique_ptr needs the full type to delete it.
UnitObject::UnitObject() = default;
UnitObject::~UnitObject() = default;

const std::array<engine::Vector2, UnitObject::MAX_MODULES>& UnitObject::ModulePositions()
{
    static const std::array<engine::Vector2, MAX_MODULES> positions = [] {
        const float d = moduleDistance;
        // Dividing by the root of two puts the diagonal figures as far from the centre as the
        // straight ones: 0.15 becomes about 0.106 on each axis, which is again 0.15 along the
        // diagonal.
        const float diagonal = d / std::sqrt(2.0f);
        return std::array<engine::Vector2, MAX_MODULES>{engine::Vector2{0.0f, 0.0f},
                                                        engine::Vector2{d, 0.0f},
                                                        engine::Vector2{-d, 0.0f},
                                                        engine::Vector2{0.0f, d},
                                                        engine::Vector2{0.0f, -d},
                                                        engine::Vector2{diagonal, diagonal},
                                                        engine::Vector2{diagonal, -diagonal},
                                                        engine::Vector2{-diagonal, -diagonal},
                                                        engine::Vector2{-diagonal, diagonal}};
    }();
    return positions;
}

sim::EOrientation UnitObject::OrientationFor(engine::Vector2 v, sim::EOrientation previous)
{
    if (v.x == 0.0f && v.y == 0.0f) {
        return previous != sim::EOrientation::None ? previous : sim::EOrientation::S;
    }
    const float h = 1.0f / std::sqrt(2.0f);
    struct Sector {
        engine::Vector2 direction;
        sim::EOrientation orientation;
    };
    static const Sector sectors[] = {{{0.0f, 1.0f}, sim::EOrientation::N}, {{0.0f, -1.0f}, sim::EOrientation::S},
                                     {{1.0f, 0.0f}, sim::EOrientation::E}, {{-1.0f, 0.0f}, sim::EOrientation::W},
                                     {{h, h}, sim::EOrientation::NE},      {{h, -h}, sim::EOrientation::SE},
                                     {{-h, -h}, sim::EOrientation::SW},    {{-h, h}, sim::EOrientation::NW}};
    for (const Sector& sector : sectors) {
        // Each sector reaches 22.5 degrees to either side of its direction. The vector (1, 0.2) is
        // about 79 degrees from north but 11 from east, so it gives E. The comparison is strict,
        // so a border angle matches neither neighbour and falls through.
        if (AngleBetween(v, sector.direction) < MAX_ANGLE_DIFF) {
            return sector.orientation;
        }
    }
    // Exactly on a border between two sectors.
    const auto closest = fw::MathUtils::GetClosestAngle(8, v);
    return sim::ORIENTATION_ORDER[static_cast<std::size_t>(closest.index) % 8];
}

sim::Unit& UnitObject::EnsureUnit()
{
    if (!unit) {
        unit = std::make_unique<sim::Unit>();
    }
    return *unit;
}

void UnitObject::Init()
{
    sim::Unit& u = EnsureUnit();
    // The facing is chosen once per Init and reused for figures added later; a unit without a move
    // vector keeps the facing already stored in this view.
    orientation = OrientationFor(u.NormalizedMoveVector(), orientation);
    // A count of 0 still gives one figure, 5 gives five and 40 gives nine.
    const int n = std::max(1, std::min(u.SoldierCount(), MAX_MODULES));
    for (int i = 0; i < n; ++i) {
        SpawnModuleAt(i);
    }
    if (countText != nullptr) {
        countText->SetColor(sim::Configs::RacesConfig().GetRaceColor(u.Owner()));
    }
    RefreshCountText(u.SoldierCount());
    positionSubscription = engine::Subscription(
        u.onPositionChange, u.onPositionChange.Subscribe([this](engine::Vector2 p) { OnPositionChangeHandler(p); }));
    countSubscription = engine::Subscription(
        u.onSoldierCountChange,
        u.onSoldierCountChange.Subscribe([this](std::int32_t c) { OnSoldierCountChangeHandler(c); }));
    destroySubscription = engine::Subscription(u.onUnitDestroy, u.onUnitDestroy.Subscribe([this] { DestroyUnit(); }));
}

// Needs the unit to exist, which Init ensures through EnsureUnit before the first call.
void UnitObject::SpawnModuleAt(int slot)
{
    UnitModule* module = Pool::Instance().SpawnUnitModule(orientation, &GetGameObject(), unit->Owner());
    const engine::Vector2 offset = ModulePositions()[static_cast<std::size_t>(slot) % MAX_MODULES];
    // Figures further north stand behind (larger depth) the ones in front.
    module->GetTransform().SetLocalPosition({offset.x, offset.y, offset.y * 0.01f});
    modules.push_back(module);
}

void UnitObject::RefreshCountText(std::int32_t soldierCount)
{
    if (countText == nullptr) {
        return;
    }
    const float hideUnder = Varnel::Debug::DebugManager::Instance().GetFloatDebugSetting(
        Varnel::Debug::EDebugSetting::HideUnitCountTextWhenUnder);
    // The threshold itself still shows: with a setting of 5, four soldiers hide the label and five
    // show it. The text is updated even while the label is hidden.
    countWanted = hideUnder <= static_cast<float>(soldierCount);
    countText->SetEnabled(countWanted);
    countText->SetText(std::to_string(soldierCount));
}

bool UnitObject::CountTextVisible() const
{
    return countText != nullptr && countText->IsEnabled();
}

void UnitObject::OnPositionChangeHandler(engine::Vector2 p)
{
    GetTransform().SetPosition({p.x, p.y, 0.0f});
}

void UnitObject::OnSoldierCountChangeHandler(std::int32_t c)
{
    // Zero is handled before the clamp below, which would otherwise keep one figure alive. The
    // label is left as it was.
    if (c == 0) {
        KillModules(static_cast<int>(modules.size()));
        return;
    }
    RefreshCountText(c);
    // Only a change in the clamped number matters: going from 30 to 12 soldiers leaves nine
    // figures, while 12 to 7 kills two.
    const int wanted = std::max(1, std::min(c, MAX_MODULES));
    const int living = static_cast<int>(modules.size());
    if (living < wanted) {
        AddModules(wanted);
    } else if (living > wanted) {
        KillModules(living - wanted);
    }
}

void UnitObject::AddModules(int newModuleCount)
{
    for (int i = static_cast<int>(modules.size()); i < newModuleCount; ++i) {
        SpawnModuleAt(i);
    }
}

// Kills from the front of the list, so the figures spawned first die first; an amount above the
// number living just empties the list.
void UnitObject::KillModules(int amount)
{
    engine::GameObject* deadMen = Pool::Instance().DeadMenHolder();
    for (int i = 0; i < amount && !modules.empty(); ++i) {
        UnitModule* module = modules.front();
        modules.erase(modules.begin());
        // The dying figure leaves this view so that it no longer follows the group, and being out
        // of the list it is not touched by ReleaseModules.
        module->GetGameObject().SetParent(deadMen, true);
        module->ChangeState(EUnitState::Dead);
    }
}

// Parks the living figures at once, without the Dead state that KillModules gives them.
void UnitObject::ReleaseModules()
{
    // Despawn reparents each figure; work on a copy.
    const std::vector<UnitModule*> living = modules;
    modules.clear();
    for (UnitModule* module : living) {
        module->Despawn();
    }
}

// Listening ends before the figures and the view are parked, so a parked view no longer reacts to
// its unit. The unit object itself is kept for the next trip.
void UnitObject::DestroyUnit()
{
    countWanted = false;
    positionSubscription.Reset();
    countSubscription.Reset();
    destroySubscription.Reset();
    ReleaseModules();
    Pool::Instance().DespawnUnit(*this);
}

void UnitObject::OnDestroy()
{
    // The scene is going away: end a trip still running so that the model
    // lets go of the unit before it is freed with this view.
    if (unit && unit->Active()) {
        // Unsubscribing comes first so that a destroy event from the unit cannot run this view's
        // own DestroyUnit, which would hand a view that is being destroyed to the pool.
        positionSubscription.Reset();
        countSubscription.Reset();
        destroySubscription.Reset();
        unit->DestroyUnit();
    }
}

} // namespace pres
