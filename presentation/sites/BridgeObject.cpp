/*
 * Picks a bridge's picture from the direction of its road. Init shows the destroyed bridge and
 * subscribes to the model's state, and BridgeStateUpdate swaps in the built picture, both through
 * the same closest-angle lookup.
 */
#include "presentation/sites/BridgeObject.h"

#include "engine/core/Errors.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/TextMesh.h"
#include "framework/MathUtils.h"
#include "simulation/Bridge.h"
#include "simulation/Configs.h"
#include "simulation/config/BridgeConfig.h"

namespace pres {

namespace {

const sim::BridgeConfig& BridgeConfig()
{
    return static_cast<const sim::BridgeConfig&>(sim::Configs::GetSpecialTownConfig(sim::ETownType::Bridge));
}

} // namespace

// Only the first two links count, and their order sets the sign: towns at (4, 1) and (1, 1) give
// (3, 0), swapped they give (-3, 0).
engine::Vector2 BridgeObject::RoadDirection(const sim::Town& site)
{
    if (site.attachedTowns.size() < 2) {
        throw engine::IndexOutOfRangeError("site " + std::to_string(site.id) + " has " +
                                           std::to_string(site.attachedTowns.size()) + " linked towns; it needs two");
    }
    const engine::Vector2 a = site.attachedTowns[0]->position;
    const engine::Vector2 b = site.attachedTowns[1]->position;
    return {a.x - b.x, a.y - b.y};
}

void BridgeObject::Init(sim::Town& site)
{
    // Taken before the base Init, so a site with fewer than two links throws before this view sets
    // anything up.
    const engine::Vector2 direction = RoadDirection(site);
    TownObject::Init(site);
    SetSprite(
        fw::MathUtils::GetClosestAngleSprite(BridgeConfig().destroyedOrientationSprites.GetSpritesAsList(), direction)
            .first);
    // A site that is not a sim::Bridge keeps the picture chosen above and follows no bridge state.
    if (auto* bridge = dynamic_cast<sim::Bridge*>(&site)) {
        subscriptions.push_back(engine::Subscription(
            bridge->OnBridgeStateChange,
            bridge->OnBridgeStateChange.Subscribe([this](sim::EBridgeState state) { BridgeStateUpdate(state); })));
    }
    if (modelSprite != nullptr) {
        modelSprite->SetSortingOrder(-1);
    }
}

void BridgeObject::BridgeStateUpdate(sim::EBridgeState state)
{
    // There is no default case: a value outside the enumerators leaves the switch and reaches the
    // throw below.
    switch (state) {
    case sim::EBridgeState::Built:
        SetSprite(fw::MathUtils::GetClosestAngleSprite(BridgeConfig().builtOrientationSprites.GetSpritesAsList(),
                                                       RoadDirection(*town))
                      .first);
        return;
    case sim::EBridgeState::None:
    case sim::EBridgeState::Destroyed:
        return;
    }
    throw engine::ArgumentOutOfRangeError("state: bridge state " + std::to_string(static_cast<int>(state)) +
                                          " is not known");
}

// Does nothing without a count text; a count of zero is written and then the text is hidden.
void BridgeObject::OnSoldierCountChange(std::int32_t value)
{
    if (UnitCountUiText() == nullptr) {
        return;
    }
    UnitCountUiText()->SetText(std::to_string(value));
    if (value == 0) {
        UnitCountUiText()->SetEnabled(false);
    }
}

} // namespace pres
