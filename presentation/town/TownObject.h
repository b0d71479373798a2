#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenHandle.h"
#include "presentation/town/TownUiPositions.h"
#include "simulation/Enums.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CapsuleCollider;
class GameObject;
class LineRenderer;
class SpriteRenderer;
class TextMesh;
} // namespace engine

namespace sim {
class Town;
}

namespace pres {

class GrowthBar;

// The view of one town of the level model: its building picture (by owner,
// level and state: the damaged picture while besieged or being captured), the
// level stars in the owner's colour, the soldier-count label in the owner's
// colour, the highlight ring that shows the selection state player commands
// set, the growth bar of the player's growing towns without a target, and the
// touch capsule on layer "Town". Made by the scene pool for every ordinary
// town and dungeon at each map reload; it destroys itself (with its label and
// bar) when its town is Removed. It changes the model only through the
// upgrade handler.
class TownObject : public engine::Component {
public:
    // Authoring data.
    engine::SpriteRenderer* modelSprite = nullptr;
    engine::SpriteRenderer* highlightSprite = nullptr;
    engine::GameObject* upgradeButton = nullptr;
    engine::CapsuleCollider* capsuleCollider = nullptr;
    std::array<engine::GameObject*, 3> stars{};
    engine::Color selectedHighlightColor{1.0f, 1.0f, 1.0f, 0.9f};
    float highlightAnimScaleFactor = 1.2f;
    engine::Template unitGrowthTemplate;
    engine::Template unitCountTemplate;
    std::vector<TownUiPositions> townUiPositionses;

    TownObject();
    ~TownObject() override;

    virtual void Init(sim::Town& town);
    virtual void OnSoldierCountChange(std::int32_t value);
    virtual void SetSprite(const std::string& picture);

    sim::ETownState TownState() const;
    sim::Town* Town() const { return town; }
    void SetTown(sim::Town* value) { town = value; }
    engine::TextMesh* UnitCountUiText() const { return unitCountUiText; }
    GrowthBar* UnitGrowthProgressBar() const { return unitGrowthProgressBar; }
    // The building picture shown now (a resource path of the configuration).
    const std::string& CurrentPicture() const { return currentPicture; }
    bool LabelVisible() const;
    bool RingVisible() const;
    engine::Color RingColor() const;
    engine::Vector3 RingScale() const;
    bool GrowthBarVisible() const;

    void Highlight();
    void StopHighlight();
    void button_TownUpgrade();
    // The fade-in and out of the ring at play start, `time` seconds long.
    void OnLevelStart(float time);

protected:
    void Awake() override;
    void OnDestroy() override;

    void SetConfig();
    void OnTownInternalStateChange(sim::ETownInternalState state);
    void OnNewOwner(sim::ERace previousOwner, sim::ERace currentOwner);
    void RefreshUnitCountTextPosition(sim::ERace newOwner);
    void RefreshTownState(sim::ETownState state);
    void RefreshGrowthBar();
    void DropSubscriptions();
    // The picture for the town's state from its configuration.
    std::string StatePicture() const;

    sim::Town* town = nullptr;
    std::string currentPicture;
    std::vector<engine::Subscription> subscriptions;

private:
    const TownUiPositions& AnchorEntry() const;
    void InitTownColliderRend();

    engine::Color baseHighlightColor = engine::Color::White();
    engine::Color reachableHighlightColor = engine::Color::White();
    engine::Vector3 defaultHighlightScale{1.0f, 1.0f, 1.0f};
    engine::TweenHandle highlightTween;
    GrowthBar* unitGrowthProgressBar = nullptr;
    engine::TextMesh* unitCountUiText = nullptr;
    engine::LineRenderer* _townColliderLineRend = nullptr;
    float templateCapsuleRadius = 0.5f;
    float templateCapsuleHeight = 1.0f;
    float lastGrowthProgress = 0.0f;
    std::shared_ptr<TownObject*> alive;
};

} // namespace pres
