#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

#include <limits>

namespace engine {
class SlicedSpriteRenderer;
}

namespace sim {
class Town;
}

namespace controls {

class CameraControls;
class ICommandViews;
class ILegacyTutorial;
class IRoadHighlight;

// Turns the pointer (mouse button 0 or the first touch) into the player's
// commands in the battle: press on an own town, drag towards a linked town
// and let go, and the town gets that town as its standing target. A press and
// release on the same own town arms it (Editing); pressing it again while it
// has a target cancels the target. While dragging, the linked towns show as
// Reachable, the town the drag points at as Selected (after passing
// SelectedDestination) with its road in the highlight colour and the way strip
// stretched along the road; a town under the pointer that the road network
// does not join to the selected one gets the crossed ring of a refused
// target (its road, having none, stays as it is), which flashes once more at a
// release on it. Dragging into the screen's edge band pushes the camera. Two quick taps on empty ground toggle the
// camera's overview. A press that starts over an interface element is left to the interface.
//
// One component in the battle scene, made by the scene builder, which sets
// the authored references (way strip, camera controls, views, legacy
// tutorial) before it wakes. It changes the model only through the town's
// player operations (HighlightTown, SetAttachedTownsState,
// StopHighlightAttachedTowns, the internal state) and gives and cancels
// orders through the shared sim::PlayerCommands path, and never keeps a
// town past the level: it forgets its towns at every level start.
class PlayerInputs : public engine::Component {
public:
    static constexpr float EDGE_CAMERA_SPEED = 0.1f;
    static constexpr float TARGET_CITY_DISTANCE_OFFSET = 5.0f;
    static constexpr float TIME_TO_DETECT_CLICK = 0.5f;
    static constexpr float ANGLE_TO_CHOOSE_DESTINATION_CITY = 22.0f;
    // Longest time between the two taps of a double tap, seconds.
    static constexpr float DOUBLE_TAP_TIME = 1.0f;
    // Length of the town ray, world units.
    static constexpr float TOWN_RAY_LENGTH = 50.0f;
    // A drag this close to the selected town (world units) points nowhere.
    static constexpr float MIN_DRAG_DISTANCE = 1.0f;
    static constexpr float OVERVIEW_FLIGHT_TIME = 0.5f;

    // Authoring data (set by the scene builder; any may stay null).
    engine::SlicedSpriteRenderer* wayHighlight = nullptr;
    ILegacyTutorial* tutorialControllerLegacy = nullptr;
    CameraControls* cameraControls = nullptr;
    ICommandViews* views = nullptr;

    // The recorded component; else the one in the current scene; else a new
    // object "PlayerInputs" with a new component. Null when there is no scene.
    static PlayerInputs* Instance();

    bool SelectMode() const { return m_SelectedTown != nullptr; }
    sim::Town* SelectedTown() const { return m_SelectedTown; }
    sim::Town* DestinationTown() const { return m_DestinationTown; }
    IRoadHighlight* CurrentlyHighlightedRoad() const { return m_CurrentlyHighlightedRoad; }
    float EdgePixelSize() const { return m_EdgePixelSize; }
    float MaxDistanceForClick() const { return m_MaxDistanceForClick; }

    // Ends the selection: linked towns back to None and the town forgotten.
    void DeselectTown();
    // Ends the whole choice: the pointed-at town and its road tint, the way
    // strip, then the selection (DeselectTown). An armed town that is not the
    // selected one stays armed.
    void CancelSelection();
    // A press on `town` as the pointer's press makes it: the choice so far is
    // cancelled, then the town is selected (Select) when it is the player's,
    // else TOWNSELECTED plays and nothing stays selected. True for an own town.
    bool PickTown(sim::Town* town);
    // Points the selection at `destination` as a drag does: the town pointed
    // at before goes back to Reachable and its road to the default colour;
    // then `destination` passes SelectedDestination and ends Selected, its road
    // is tinted (TOWNSELECTED when the road changes) and the way strip lies
    // along it. Null (or no selection) points nowhere.
    void PointAt(sim::Town* destination);
    // Selects the town a press hit; true when it is the player's own.
    bool Select(sim::Town* hitTown);
    void SelectDestination(sim::Town* destination);
    void LockTarget();

    // Whether a screen point lies in the band along the screen's edges.
    bool InEdgeBand(engine::Vector2 screenPoint) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLevelStart();
    void Press();
    void Release();
    void Drag();
    void DetectTap();
    sim::Town* CastTownRay() const;
    engine::Vector2 ScreenToWorld(engine::Vector2 screen) const;
    void HideWayHighlight();
    void ShowWayHighlight(sim::Town& from, sim::Town& to);
    void RestoreHighlightedRoad();
    void MarkRefused(sim::Town* town);

    engine::Subscription m_LevelStartSubscription;
    sim::Town* m_SelectedTown = nullptr;
    sim::Town* m_DestinationTown = nullptr;
    engine::Vector2 m_TownOrigin;
    engine::Vector2 m_LastButtonDownPosition;
    engine::Vector2 m_LastButtonUpPosition;
    float m_ButtonDownTime = 0.0f;
    float m_ClickTime = 0.0f;
    // Far away until the first tap, and again after each double tap, so no
    // tap pairs with one before it by accident.
    engine::Vector2 m_LastClickedPosition{std::numeric_limits<float>::infinity(),
                                          std::numeric_limits<float>::infinity()};
    float m_EdgePixelSize = 10.0f;
    float m_MaxDistanceForClick = 10.0f;
    IRoadHighlight* m_CurrentlyHighlightedRoad = nullptr;
    sim::Town* m_RefusedTown = nullptr;
    // The pointer went down over an interface element; cleared at its release.
    bool m_PressStartedOverUI = false;
};

} // namespace controls
