#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "presentation/unit/EUnitState.h"
#include "simulation/Enums.h"
#include "simulation/config/ConfigEnums.h"

namespace pres {

class UnitAnimation;

// One soldier figure of a unit view. Handed out and parked by the scene pool;
// while dying it belongs to the pool's holder of dead figures and parks itself
// when its fade ends or a new level starts. Never changes the model.
class UnitModule : public engine::Component {
public:
    // Authoring data; taken from the object when unset.
    UnitAnimation* animation = nullptr;

    void Init(sim::EOrientation orientation, sim::ERace owner);
    void ChangeState(EUnitState state);
    void Despawn();

protected:
    void Awake() override;

private:
    engine::Subscription levelStartSubscription;
    engine::Subscription disappearSubscription;
};

} // namespace pres
