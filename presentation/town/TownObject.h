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

class CaptureRing;
class GrowthBar;

// The view of one town of the level model: its building picture (by owner,
// level and state: the damaged picture while besieged or being captured), the
// level stars in the owner's colour, the soldier-count label in the owner's
// colour with the owner's emblem beside it, the highlight ring that shows the
// selection state player commands set (and, on the player's towns, fades in
// and out once when play starts), the growth bar of the player's growing
// towns without a target, the capture ring while the town is being taken, the
// crossed ring of a refused target, and the touch capsule on layer "Town".
// The stars follow every change of level and owner, since players read a
// town's growth from them. Made by the scene pool for every ordinary town and
// dungeon at each map reload; it destroys itself (with its label and bar)
// when its town is Removed. It changes the model only through the upgrade
// handler.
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
    CaptureRing* captureRing = nullptr;
    // Shown over a town that a drag aims at but cannot reach.
    engine::GameObject* refusedMark = nullptr;

    TownObject();
    ~TownObject() override;

    virtual void Init(sim::Town& town);
    virtual void OnSoldierCountChange(std::int32_t value);
    virtual void SetSprite(const std::string& picture);

    sim::ETownState TownState() const;
    sim::Town* Town() const { return town; }
    void SetTown(sim::Town* value) { town = value; }
    engine::TextMesh* UnitCountUiText() const { return unitCountUiText; }
    // The owner's emblem beside the count; null when the label template has none.
    engine::SpriteRenderer* UnitCountEmblem() const { return unitCountEmblem; }
    // Where the count label's centre belongs at its authored size (world).
    engine::Vector3 LabelAnchor() const { return labelAnchor; }
    CaptureRing* GetCaptureRing() const { return captureRing; }
    GrowthBar* UnitGrowthProgressBar() const { return unitGrowthProgressBar; }
    // The building picture shown now (a resource path of the configuration).
    const std::string& CurrentPicture() const { return currentPicture; }
    bool LabelVisible() const;
    bool RingVisible() const;
    engine::Color RingColor() const;
    engine::Vector3 RingScale() const;
    bool GrowthBarVisible() const;
    int StarsShown() const;
    engine::Color StarColor() const;

    // The crossed ring of a refused target: shown while `show`, or flashed
    // for a moment after a release.
    void ShowRefusedTarget(bool show);
    void FlashRefusedTarget();
    bool RefusedTargetShown() const;

    void Highlight();
    void StopHighlight();
    void button_TownUpgrade();
    // The fade-in and out of the ring at play start, `time` seconds long.
    void OnLevelStart(float time);

protected:
    void Awake() override;
    void OnDestroy() override;

    void SetConfig();
    void RefreshStars();
    void RefreshEmblem();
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
    engine::SpriteRenderer* unitCountEmblem = nullptr;
    engine::Vector3 labelAnchor{};
    int refusedFlash = 0;
    engine::LineRenderer* _townColliderLineRend = nullptr;
    float templateCapsuleRadius = 0.5f;
    float templateCapsuleHeight = 1.0f;
    float lastGrowthProgress = 0.0f;
    std::shared_ptr<TownObject*> alive;
};

} // namespace pres
