#include "input/cursor/TownCursorView.h"

#include "engine/app/Time.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "input/cursor/TownCursor.h"
#include "presentation/ArtCatalogue.h"
#include "simulation/Configs.h"
#include "simulation/Enums.h"
#include "simulation/Town.h"
#include "simulation/config/RacesConfig.h"
#include "simulation/config/TownLevelConfig.h"

#include <cmath>

namespace controls {

namespace {

constexpr float TWO_PI = 6.28318530718f;

} // namespace

TownCursorView* TownCursorView::Build(engine::Scene& scene, engine::GameObject* parent, TownCursor& cursor)
{
    engine::GameObject* object = scene.CreateGameObject("CursorRing", parent);
    auto* view = object->AddComponent<TownCursorView>();
    view->cursor = &cursor;
    view->ring = object->AddComponent<engine::SpriteRenderer>();
    // Beneath the town's building and its own selection ring (order -2).
    view->ring->SetSortingLayerName("Towns");
    view->ring->SetSortingOrder(-3);
    view->ring->SetSprite(pres::ArtCatalogue::Instance().Get("ring/cursor"));
    view->ring->SetEnabled(false);
    return view;
}

void TownCursorView::LateUpdate()
{
    if (ring == nullptr) {
        return;
    }
    const sim::Town* town = cursor != nullptr && cursor->Shown() ? cursor->CursorTown() : nullptr;
    ring->SetEnabled(town != nullptr);
    if (town == nullptr) {
        return;
    }
    engine::Transform& t = GetTransform();
    t.SetPosition({town->position.x, town->position.y, 0.06f});
    const float breath = std::sin(engine::Time::TimeSinceStart() * BREATH_RATE * TWO_PI);
    // A town's own ring is drawn at (2, 1) times its configured size, flat
    // against the ground; this one stands a little taller, so that it shows
    // round the town's island behind the building too.
    const float size = town->TownConfig() != nullptr ? town->TownConfig()->size : 1.0f;
    const float scale = RING_SCALE * size * (1.0f + BREATH * breath);
    t.SetLocalScale({2.0f * scale, HEIGHT_SHARE * scale, 1.0f});
    const engine::Color colour = sim::Configs::RacesConfig().GetRaceColor(sim::ERace::Nyan);
    ring->SetColor(colour.WithAlpha(0.85f + 0.15f * breath));
}

} // namespace controls
