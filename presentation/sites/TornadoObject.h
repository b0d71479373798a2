#pragma once

#include "engine/core/Event.h"
#include "presentation/sites/BeastObject.h"
#include "simulation/Tornado.h"
#include "simulation/config/TornadoConfig.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace pres {

// The view of a tornado: it makes the Tornado model object it shows (kept by
// the scene pool until the level is released, since the road registry refers
// to it until then), follows its position, fades with its visibility and
// spins through its frames on game time. Lives from the scene pool's
// SpawnBeast to the tornado's Destroyed state (inactive but kept while
// Disabled). Never changes the model beyond starting its tornado.
class TornadoObject : public BeastObject {
public:
    engine::SpriteRenderer* spriteRenderer = nullptr;
    sim::TornadoConfig config;
    // Frame pictures of the spin and seconds of game time per frame.
    std::vector<std::string> frames{"tornado/0", "tornado/1", "tornado/2", "tornado/3", "tornado/4", "tornado/5"};
    float frameTime = 0.08f;

    TornadoObject();
    ~TornadoObject() override;

    void Init(sim::Dungeon& origin) override;
    void OnTornadoStateChange(sim::ETornadoState state);
    void UpdateTornadoVisibility(float alpha);

    sim::Tornado* Tornado() const { return tornado; }
    bool SpriteVisible() const;
    float SpriteAlpha() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void DropSubscriptions();

    sim::Tornado* tornado = nullptr;
    engine::Subscription stateSubscription;
    engine::Subscription visibilitySubscription;
    engine::Subscription positionSubscription;
    float frameClock = 0.0f;
};

} // namespace pres
