#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "input/cursor/AxisSteps.h"

#include <functional>
#include <vector>

namespace engine {
class Scene;
}

namespace sim {
class Town;
}

namespace controls {

class CameraControls;
class PlayerInputs;

// The battle without a pointer: a cursor on one town, moved by the arrow
// keys (or WASD), the d-pad or the left stick to the nearest town in the
// direction pushed, one town per push (TownCursorNavigation, AxisSteps).
// Submit (Return, the pad's A; not Space, which pauses) on an own town picks
// it as the source; the cursor then moves only between the source and its
// linked towns, pointing the choice at the town it is on with the highlights
// and road tint of a drag; Submit sends (the town's standing target, as a
// drag's release), Submit on the source itself stops the source's standing
// order, and Cancel (Backspace, the pad's B) drops the choice and brings the
// cursor back to the source. While the cursor moves, the camera glides to
// keep its town inside the middle of the screen.
//
// Every selection, highlight and order goes through PlayerInputs (PickTown,
// PointAt, LockTarget, CancelSelection) and so through sim::PlayerCommands:
// the cursor holds only which town it is on and which town it picked. The
// cursor is hidden until a key or the pad is used (the first push only shows
// it, on the player's first town) and hides again when the pointer is
// pressed, whose press drops a choice the cursor made; once used it stays
// shown into the next level. It acts only while the
// battle runs, the screen allows it (`screenAllowsInput`) and both held in the
// frame before, so the key that closes a menu does not also act here. One
// component in the battle scene, made by Install after PlayerInputs; it
// goes back to the player's first town whenever a level loads.
class TownCursor : public engine::Component {
public:
    // The part of the screen the camera keeps the cursor's town in, as
    // fractions of the screen from each edge (more at the top, where the army
    // panels are).
    static constexpr float FOLLOW_MARGIN_SIDE = 0.2f;
    static constexpr float FOLLOW_MARGIN_TOP = 0.25f;
    static constexpr float FOLLOW_MARGIN_BOTTOM = 0.15f;
    // Share of the remaining way the camera closes per second of engine time.
    static constexpr float FOLLOW_RATE = 8.0f;

    // Authoring data (set before the component wakes).
    PlayerInputs* playerInputs = nullptr;
    CameraControls* cameraControls = nullptr;
    // Whether the screens leave the battle to the cursor; null means always.
    std::function<bool()> screenAllowsInput;

    // Makes the cursor object (the cursor and its ring view) in `scene`.
    static TownCursor* Install(engine::Scene& scene, PlayerInputs& playerInputs, CameraControls* cameraControls,
                               std::function<bool()> screenAllowsInput);

    bool Shown() const { return m_Shown; }
    // The town the cursor is on (at a level's start the player's first
    // town); null while no level is loaded.
    sim::Town* CursorTown() const { return m_Cursor; }
    // The town picked as the source, or null.
    sim::Town* Source() const { return m_Source; }
    // Whether the keys and the pad act this frame.
    bool CanAct() const;

    // What a push, Submit and Cancel do (Update calls them from the input).
    void Step(engine::Vector2 direction);
    void Submit();
    void Cancel();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ForgetTowns();
    // Shows a hidden cursor; false when it was hidden (the input only shows it).
    bool Reveal();
    sim::Town* HomeTown() const;
    std::vector<sim::Town*> Candidates() const;
    void EndChoice();
    void CheckChoice();
    void FollowCursor();

    engine::Subscription m_LevelStartSubscription;
    engine::Subscription m_MapReloadSubscription;
    AxisSteps m_Steps;
    sim::Town* m_Cursor = nullptr;
    sim::Town* m_Source = nullptr;
    bool m_Shown = false;
    bool m_Following = false;
    bool m_CouldActLastFrame = false;
};

} // namespace controls
