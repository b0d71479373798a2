#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "simulation/IRoadUse.h"

#include <string>

namespace engine {
class Animation;
class GameObject;
} // namespace engine

namespace screens {

// The hand of the first level's hints, in the world over the battlefield:
// it glides from one point to another while a trail of road arrows in the
// player's colour, borrowed from the scene pool, marks the way (the
// send-soldiers hint), or taps twice on a town and shows a cross half-way to
// the next one, over and over (the double-tap hint). The trail goes back to
// the pool when a glide ends and whenever the hand's object is hidden, and
// the hand's routines end with it. The pictures and the double-tap clip (on
// the animation found on the same object) are authoring data.
class TutorialHand : public engine::Component {
public:
    static constexpr float SHOW_CROSS_WAIT_TIME = 1.5f;
    static constexpr const char* DOUBLETAP_ANIM_NAME = "HandDoubleTapAnim";

    engine::GameObject* handImage = nullptr;
    engine::GameObject* crossImage = nullptr;

    void PlayMoveHandAnim(engine::Vector2 startPosition, engine::Vector2 endPosition, float time);
    void PlayDoubleTapAnim(engine::Vector2 town1Position, engine::Vector2 town2Position);
    void RemoveRoad();

    // The borrowed trail (0: none), for tests.
    sim::RoadUseHandle Road() const { return road; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend struct TutorialHandRoutines;

    sim::RoadUseHandle road = 0;
    engine::Animation* animationComp = nullptr;
};

} // namespace screens
