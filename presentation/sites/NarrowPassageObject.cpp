/*
 * Sets two copies of one rock picture on opposite sides of a road. Init takes the direction from
 * BridgeObject::RoadDirection, chooses the nearest picture, turns the whole view by the angle left
 * over and then places the two sprites as its children. It fills in town and the subscription
 * itself and does not call TownObject::Init.
 */
#include "presentation/sites/NarrowPassageObject.h"

#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/MathUtils.h"
#include "presentation/ArtCatalogue.h"
#include "presentation/sites/BridgeObject.h"
#include "simulation/Configs.h"
#include "simulation/Town.h"
#include "simulation/config/NarrowPassageConfig.h"

#include <cmath>

namespace pres {

void NarrowPassageObject::Init(sim::Town& site)
{
    const engine::Vector2 direction = BridgeObject::RoadDirection(site);
    town = &site;
    GetTransform().SetPosition({site.position.x, site.position.y, 0.0f});
    // B − A is the reverse of the road direction.
    const engine::Vector2 ba{-direction.x, -direction.y};
    const float length = std::sqrt(ba.x * ba.x + ba.y * ba.y);
    engine::Vector2 off{0.0f, 0.0f};
    if (length > 0.0f) {
        // The road vector turned a quarter and cut to length 0.5: (0, 2) gives (-0.5, 0). When
        // both towns share one position the offset stays zero, which avoids a division by zero and
        // puts both rocks at the centre.
        off = {-ba.y / length * 0.5f, ba.x / length * 0.5f};
    }
    const auto& config =
        static_cast<const sim::NarrowPassageConfig&>(sim::Configs::GetSpecialTownConfig(sim::ETownType::NarrowPassage));
    const auto [picture, angleLeft] =
        fw::MathUtils::GetClosestAngleSprite(config.builtOrientationSprites.GetSpritesAsList(), direction);
    SetSprite(picture);
    angleOffset = angleLeft;
    // Our rotation is counter-clockwise; the leftover angle is clockwise.
    GetTransform().SetLocalRotation(-angleLeft);
    // The side offsets are in world terms; undo the view's turn for the children.
    const float rad = angleLeft * 3.14159265358979f / 180.0f;
    // Turns a vector counter-clockwise by the angle the view was turned clockwise, so the two
    // cancel. At 90 degrees (0, 1) becomes (-1, 0), which the view's turn brings back to (0, 1).
    auto toLocal = [rad](engine::Vector2 v) {
        return engine::Vector2{v.x * std::cos(rad) - v.y * std::sin(rad), v.x * std::sin(rad) + v.y * std::cos(rad)};
    };
    // Dividing by 1.5 leaves each rock a third of a unit from the road's centre line.
    const engine::Vector2 topOffset = toLocal({off.x / 1.5f, off.y / 1.5f});
    if (topSprite != nullptr) {
        topSprite->GetTransform().SetLocalPosition({topOffset.x, topOffset.y, 0.0f});
    }
    if (botSprite != nullptr) {
        botSprite->GetTransform().SetLocalPosition({-topOffset.x, -topOffset.y, 0.0f});
    }
    subscriptions.push_back(engine::Subscription(
        site.OnTownInternalStateChange, site.OnTownInternalStateChange.Subscribe([this](sim::ETownInternalState state) {
            if (state == sim::ETownInternalState::Removed) {
                // Dropped before the object is destroyed, so no later event of the site reaches
                // this view.
                DropSubscriptions();
                GetScene().Destroy(&GetGameObject());
            }
        })));
}

void NarrowPassageObject::SetSprite(const std::string& picture)
{
    currentPicture = picture;
    const engine::Sprite sprite = ArtCatalogue::Instance().Get(picture);
    if (topSprite != nullptr) {
        topSprite->SetSprite(sprite);
    }
    if (botSprite != nullptr) {
        botSprite->SetSprite(sprite);
    }
}

} // namespace pres
