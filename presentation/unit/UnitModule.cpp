/*
 * Ties a pooled soldier figure to its animation. Init starts the figure moving and subscribes to
 * two events; whichever comes first, a level start or the end of the figure's disappearance, leads
 * to Despawn.
 */
#include "presentation/unit/UnitModule.h"

#include "engine/scene/GameObject.h"
#include "presentation/pool/Pool.h"
#include "presentation/unit/UnitAnimation.h"
#include "simulation/Game.h"

namespace pres {

void UnitModule::Awake()
{
    if (animation == nullptr) {
        animation = GetComponent<UnitAnimation>();
    }
}

void UnitModule::Init(sim::EOrientation orientation, sim::ERace owner)
{
    animation->Init(orientation, EUnitState::Moving, owner);
    auto& levelStart = sim::Game::Instance().OnLevelStart;
    levelStartSubscription = engine::Subscription(levelStart, levelStart.Subscribe([this] { Despawn(); }));
    disappearSubscription =
        engine::Subscription(animation->OnUnitDisapear, animation->OnUnitDisapear.Subscribe([this] { Despawn(); }));
}

void UnitModule::ChangeState(EUnitState state)
{
    animation->SetState(state);
}

void UnitModule::Despawn()
{
    // Both subscriptions end before the figure is parked, so a later event cannot park it a second
    // time.
    levelStartSubscription.Reset();
    disappearSubscription.Reset();
    animation->OnDespawn();
    Pool::Instance().DespawnUnitModule(*this);
}

} // namespace pres
