#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/gestures/GestureTypes.h"
#include "engine/scene/Component.h"
#include "simulation/LevelEndInfo.h"
#include "simulation/config/TierInfo.h"

#include <vector>

namespace engine {
class ScrollRect;
class SensitivePinchRecognizer;
} // namespace engine

namespace levelmap {

class MapLevel;
class Warfog;

// Keeps the level map in step with the player's progress: from its set-up
// (when it wakes) every beaten level shows its flag and trail without
// animation, every level of the tiers reached is open, the level after the
// highest beaten one pulses (none once the last is beaten), and the fog over
// each tier not reached yet shows (warFogs[i] covers tier i + 1). Later
// progress (a level beaten, a tier reached) updates the markers through the
// player's events, with animation, and fades the fog of a tier reached. A
// pinch (or the mouse wheel, which the pinch recogniser turns into one)
// zooms the map between its first scale and maxMapScaleValue about the
// fingers, with the scroll view's dragging off while it lasts; the
// recogniser is the sensitive one, so the zoom answers the first pixel of
// finger movement and the map follows the two fingers' midpoint. A component
// of the map content; the markers, fogs, scroll view and pinch recogniser
// are authoring data, the list position of a marker is its level index.
// Changes the game never; reads the player's progress.
class MapManager : public engine::Component {
public:
    static constexpr float ZOOM_SENSITIVITY = 0.003f;

    std::vector<MapLevel*> mapLevels;
    std::vector<Warfog*> warFogs;
    float maxMapScaleValue = 1.5f;
    engine::ScrollRect* scrollRect = nullptr;

    void OnLevelBeaten(int levelBeatenIdx);
    void SetCurrentLevelAsBattlefield();
    void OnLevelInterrupted();
    void OnHighestTierChangedFogUpdate(sim::TierInfo oldTierInfo);
    void ZoomControl(const engine::PinchGesture& gesture);
    // Listens to the recogniser's pinches (authoring data).
    void BindPinch(engine::SensitivePinchRecognizer& pinch);

    engine::Vector2 MinMapScale() const { return minMapScale; }
    engine::Vector2 MaxMapScale() const { return maxMapScale; }
    float Zoom() const { return zoom; }
    // The marker that pulses, or -1.
    int PinnedLevel() const { return m_Pinned; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Init(const sim::TierInfo& tier);
    void RefreshUnlockedLevels();
    // `beaten` is a level known to be beaten even if the player has not
    // counted it in its highest yet.
    void RefreshHighestBeatenPinAnim(int beaten = -1);
    void OnBattleEnd(sim::LevelEndInfo info);
    void OnTierBeatenUpdate(sim::TierInfo oldTierInfo, sim::TierInfo newTierInfo);
    MapLevel& Level(int index) const;
    void ApplyScale(engine::Vector2 scale, engine::Vector2 aroundScreenPoint);
    // Moves the map with the two fingers' midpoint.
    void PanWithFingers(const engine::PinchGesture& gesture);

    engine::Vector2 minMapScale{1.0f, 1.0f};
    engine::Vector2 maxMapScale{1.5f, 1.5f};
    float pinchDistance = 0.0f;
    float zoom = 0.0f;
    int m_Pinned = -1;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_Pinch;
};

} // namespace levelmap
