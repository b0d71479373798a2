/*
 * Shows a tornado by listening to a model object it creates itself. Init subscribes to the model's
 * state, visibility and position and only then starts it; from there the events switch, fade and
 * move the sprite, while Update picks the frame of the spin. The view ends when the model reports
 * Destroyed, and OnDestroy ends the model when the view goes first.
 */
#include "presentation/sites/TornadoObject.h"

#include "engine/core/Errors.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "presentation/ArtCatalogue.h"
#include "simulation/Dungeon.h"
#include "simulation/TimeEvents.h"

#include <cmath>

namespace pres {

TornadoObject::TornadoObject() = default;
// Members are destroyed in reverse order of declaration, so the subscriptions go before the
// tornado whose events they refer to.
TornadoObject::~TornadoObject() = default;

void TornadoObject::Init(sim::Dungeon& origin)
{
    GetTransform().SetPosition({origin.position.x, origin.position.y, -0.2f});
    tornado = std::make_unique<sim::Tornado>();
    // All three subscriptions are made before the model's Init, so that events raised while it
    // starts already reach the view.
    stateSubscription = engine::Subscription(
        tornado->OnStateChange,
        tornado->OnStateChange.Subscribe([this](sim::ETornadoState state) { OnTornadoStateChange(state); }));
    visibilitySubscription = engine::Subscription(
        tornado->OnVisibilityChange,
        tornado->OnVisibilityChange.Subscribe([this](float alpha) { UpdateTornadoVisibility(alpha); }));
    positionSubscription =
        engine::Subscription(tornado->OnPositionChange, tornado->OnPositionChange.Subscribe([this](engine::Vector2 p) {
            GetTransform().SetPosition({p.x, p.y, -0.2f});
        }));
    tornado->Init(origin, config);
    // The sprite stays hidden until a Creating or other enabling step follows.
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetEnabled(false);
    }
}

void TornadoObject::OnTornadoStateChange(sim::ETornadoState state)
{
    switch (state) {
    case sim::ETornadoState::None:
        GetGameObject().SetActive(true);
        if (spriteRenderer != nullptr) {
            spriteRenderer->SetEnabled(false);
        }
        return;
    case sim::ETornadoState::Creating:
        if (spriteRenderer != nullptr) {
            spriteRenderer->SetEnabled(true);
            // Starts fully transparent; the visibility events then raise the alpha.
            UpdateTornadoVisibility(0.0f);
        }
        return;
    case sim::ETornadoState::Executing:
        UpdateTornadoVisibility(1.0f);
        return;
    case sim::ETornadoState::Disabled:
        // Deactivates the object but keeps it, so that a later None state can activate it again.
        GetGameObject().SetActive(false);
        return;
    case sim::ETornadoState::Destroyed:
        GetScene().Destroy(&GetGameObject());
        return;
    }
    throw engine::ArgumentOutOfRangeError("state: tornado state " + std::to_string(static_cast<int>(state)) +
                                          " is not known");
}

// Replaces only the alpha, so the sprite's tint is kept.
void TornadoObject::UpdateTornadoVisibility(float alpha)
{
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor(spriteRenderer->GetColor().WithAlpha(alpha));
    }
}

bool TornadoObject::SpriteVisible() const
{
    return spriteRenderer != nullptr && spriteRenderer->IsEnabled() && GetGameObject().ActiveInHierarchy();
}

float TornadoObject::SpriteAlpha() const
{
    return spriteRenderer != nullptr ? spriteRenderer->GetColor().a : 0.0f;
}

void TornadoObject::Update()
{
    // An empty list or a frame time of zero would otherwise lead to a modulo or a division by zero
    // below.
    if (spriteRenderer == nullptr || frames.empty() || frameTime <= 0.0f) {
        return;
    }
    // The spin runs on game time, so it stops while the battle is paused.
    frameClock = sim::TimeEvents::GameTime();
    // With six frames of 0.08 s, a clock of 0.6 s gives 7.5 frames, which wraps to 1.5 and so
    // shows frame 1.
    const auto index = static_cast<std::size_t>(std::fmod(frameClock / frameTime, static_cast<float>(frames.size())));
    spriteRenderer->SetSprite(ArtCatalogue::Instance().Get(frames[index % frames.size()]));
}

void TornadoObject::OnDestroy()
{
    // Unsubscribing comes first, so the events of Destroy below do not call back into a view that
    // is going away. The state check keeps a finished tornado from being destroyed twice.
    stateSubscription.Reset();
    visibilitySubscription.Reset();
    positionSubscription.Reset();
    if (tornado && tornado->State() != sim::ETornadoState::Destroyed) {
        tornado->Destroy();
    }
}

} // namespace pres
