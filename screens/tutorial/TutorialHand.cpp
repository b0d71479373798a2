/*
 * Drives the hand through coroutines: one glides it once from start to end along a borrowed trail,
 * the other repeats tap and cross without end. Each play call stops the running routines before
 * starting its own, so the two never move the hand together. A routine that is stopped early does
 * not reach its closing lines, so OnDisable does the clean-up of trail and cross as well. The road
 * handle records what is borrowed, with 0 meaning nothing.
 */
#include "screens/tutorial/TutorialHand.h"

#include "engine/animation/Animation.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WaitObjects.h"
#include "presentation/pool/ArrowsScaler.h"
#include "presentation/pool/Pool.h"
#include "simulation/Configs.h"
#include "simulation/config/RacesConfig.h"

#include <algorithm>

namespace screens {

// The hand's routines, with access to its trail.
struct TutorialHandRoutines {
    static engine::Routine MoveHand(TutorialHand& hand, engine::Vector2 start, engine::Vector2 end, float time)
    {
        const engine::Vector2 d = end - start;
        if (pres::Pool* pool = pres::Pool::InstanceIfAny()) {
            // A glide cut short may still hold its trail; overwriting the handle would leave no
            // way to give that one back.
            hand.RemoveRoad();
            // From 0, 0 to 4, 0 the trail is centred at 2, 0 with angle 0 and size 2 by 0.4: the
            // first size is half the distance, the second is fixed.
            hand.road = pool->SetRoadUse(
                start + d * 0.5f, engine::Vector2::SignedAngle(engine::Vector2{1.0f, 0.0f}, d.Normalized()),
                {d.Magnitude() / 2.0f, 0.4f}, sim::Configs::RacesConfig().GetRaceColor(sim::ERace::Nyan));
            // The pool draws a town's standing target faintly; the hint's
            // trail must stand out on the road.
            if (engine::GameObject* trail = pool->RoadUseObject(hand.road)) {
                if (auto* arrows = trail->GetComponent<pres::ArrowsScaler>()) {
                    engine::Color c = arrows->Color();
                    c.a = 0.85f;
                    arrows->SetColor(c);
                }
            }
        }
        // The last half second the hand rests on the target.
        time -= 0.5f;
        SetShown(hand.handImage, true);
        hand.GetTransform().SetPosition({start.x, start.y, 0.0f});
        // A time of 1.5 leaves 1.0 second of glide, and the clamp makes the last step land exactly
        // on the end. At 0.5 or less the loop is skipped and the hand rests at the start.
        for (float elapsed = 0.0f; elapsed < time;) {
            co_await engine::WaitFrame{};
            elapsed += engine::Time::DeltaTime();
            const float t = time > 0.0f ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
            const engine::Vector2 at = start + d * t;
            hand.GetTransform().SetPosition({at.x, at.y, 0.0f});
        }
        co_await engine::WaitSeconds{0.5f};
        SetShown(hand.handImage, false);
        hand.RemoveRoad();
        hand.GetGameObject().SetActive(false);
    }

    static engine::Routine DoubleTap(TutorialHand& hand, engine::Vector2 tap, engine::Vector2 cross)
    {
        SetShown(hand.handImage, true);
        while (true) {
            hand.GetTransform().SetPosition({tap.x, tap.y, 0.0f});
            if (hand.animationComp != nullptr && hand.animationComp->Play(TutorialHand::DOUBLETAP_ANIM_NAME)) {
                while (hand.animationComp->IsPlaying()) {
                    co_await engine::WaitFrame{};
                }
            }
            if (hand.crossImage != nullptr) {
                hand.crossImage->GetTransform().SetPosition({cross.x, cross.y, 0.0f});
                hand.crossImage->SetActive(true);
            }
            // This wait also suspends the endless loop when there is no clip to play; without it
            // the routine would then never yield.
            co_await engine::WaitSeconds{TutorialHand::SHOW_CROSS_WAIT_TIME};
            SetShown(hand.crossImage, false);
        }
    }

    static void SetShown(engine::GameObject* object, bool shown)
    {
        if (object != nullptr) {
            object->SetActive(shown);
        }
    }
};

void TutorialHand::Awake()
{
    animationComp = GetComponent<engine::Animation>();
}

void TutorialHand::PlayMoveHandAnim(engine::Vector2 startPosition, engine::Vector2 endPosition, float time)
{
    StopAllRoutines();
    StartRoutine(TutorialHandRoutines::MoveHand(*this, startPosition, endPosition, time));
}

void TutorialHand::PlayDoubleTapAnim(engine::Vector2 town1Position, engine::Vector2 town2Position)
{
    StopAllRoutines();
    // The cross goes half-way between the towns: for 0, 0 and 4, 2 it stands at 2, 1.
    StartRoutine(
        TutorialHandRoutines::DoubleTap(*this, town1Position, town1Position + (town2Position - town1Position) * 0.5f));
}

void TutorialHand::RemoveRoad()
{
    if (road == 0) {
        return;
    }
    if (pres::Pool* pool = pres::Pool::InstanceIfAny()) {
        pool->RemoveRoadUse(road);
    }
    // Cleared even when the pool is gone, so a second call does nothing.
    road = 0;
}

void TutorialHand::OnDisable()
{
    RemoveRoad();
    TutorialHandRoutines::SetShown(crossImage, false);
}

} // namespace screens
