#pragma once

#include "engine/core/Event.h"
#include "presentation/sites/BeastObject.h"
#include "simulation/Tornado.h"
#include "simulation/config/TornadoConfig.h"

#include <memory>

namespace engine {
class SpriteRenderer;
}

namespace pres {

// The view of a tornado: it owns the Tornado model object it shows, follows
// its position, fades with its visibility and spins through its frames on
// game time. Lives from the scene pool's SpawnBeast to the tornado's
// Destroyed state (inactive but kept while Disabled); when removed with the
// scene it destroys a tornado still running so the model drops it first.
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

    sim::Tornado* Tornado() const { return tornado.get(); }
    bool SpriteVisible() const;
    float SpriteAlpha() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<sim::Tornado> tornado;
    engine::Subscription stateSubscription;
    engine::Subscription visibilitySubscription;
    engine::Subscription positionSubscription;
    float frameClock = 0.0f;
};

} // namespace pres
