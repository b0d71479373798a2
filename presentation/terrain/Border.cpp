/*
 * Draws a rectangle round the field from the shared map size. Awake subscribes to changes of that
 * size and draws once itself, since the event tells only of later changes.
 */
#include "presentation/terrain/Border.h"

#include "engine/rendering/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "simulation/Configs.h"

namespace pres {

void Border::Awake()
{
    if (sprite == nullptr) {
        sprite = GetComponent<engine::LineRenderer>();
    }
    sim::SharedVector2& mapSize = sim::Configs::MapSize();
    mapSizeSubscription =
        engine::Subscription(mapSize.OnValueChange, mapSize.OnValueChange.Subscribe([this] { UpdateSize(); }));
    UpdateSize();
}

void Border::OnDestroy()
{
    mapSizeSubscription.Reset();
}

void Border::UpdateSize()
{
    const engine::Vector2 m = sim::Configs::MapSize().Value();
    // The map size holds half extents: (8, 5) gives a frame of 18 by 12, with corners at 9 and 6.
    size = {(m.x + 1.0f) * 2.0f, (m.y + 1.0f) * 2.0f};
    if (sprite != nullptr) {
        const float x = size.x * 0.5f;
        const float y = size.y * 0.5f;
        // The loop draws the closing edge, so four points are enough.
        sprite->SetLoop(true);
        sprite->SetPoints({{-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}});
    }
}

} // namespace pres
