/*
 * Plays a trail of footsteps as a chain of fades, now or at the object's next enable. WalkTheRoad
 * stores the walk in EnableAction and activates the object; OnEnable, or WalkTheRoad itself when
 * the trail was showing already, takes the action and runs it once. The tweens are registered
 * under this component, which is how Walking finds them and OnDestroy ends them.
 */
#include "levelmap/LevelRoadWalker.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Lifetime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

#include <utility>

namespace levelmap {

void LevelRoadWalker::SetImagesFromEditor()
{
    steps = GetGameObject().GetComponentsInChildren<engine::UIImage>(true);
}

void LevelRoadWalker::WalkTheRoad(bool animate)
{
    const bool wasShown = IsActiveAndEnabled();
    if (animate) {
        EnableAction = [this] { AnimateWalk(); };
    }
    GetGameObject().SetActive(true);
    // Activating the object ran a pending walk when the map shows; one shown
    // already walks now.
    if (wasShown && EnableAction) {
        std::function<void()> run = std::move(EnableAction);
        EnableAction = nullptr;
        run();
    }
}

void LevelRoadWalker::AnimateWalk()
{
    engine::Tweens::Kill(this, true);
    engine::TweenHandle sequence = engine::Tweens::Sequence(this, engine::Lifetime::Of(GetGameObject()));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::UIImage* step = steps[i];
        if (step == nullptr) {
            continue;
        }
        engine::Color color = step->GetColor();
        // The step's own alpha is the fade's target, so it is read before the step is made
        // transparent.
        const float alpha = color.a;
        color.a = 0.0f;
        step->SetColor(color);
        step->GetGameObject().SetActive(true);
        // The index sets the start time even past null entries: step 3 starts at 0.6 s and is
        // fully shown at 0.8 s, and a null step 2 just leaves a gap.
        sequence.Insert(STEP_INTERVAL * static_cast<float>(i),
                        engine::Tweens::Fade([step] { return step->GetColor(); },
                                             [step](engine::Color c) { step->SetColor(c); }, alpha, STEP_INTERVAL, step,
                                             engine::Lifetime::Of(step->GetGameObject())));
    }
}

bool LevelRoadWalker::Walking() const
{
    return engine::Tweens::IsTweening(this);
}

void LevelRoadWalker::OnEnable()
{
    if (EnableAction) {
        std::function<void()> run = std::move(EnableAction);
        EnableAction = nullptr;
        run();
    }
}

void LevelRoadWalker::OnDestroy()
{
    engine::Tweens::Kill(this);
}

} // namespace levelmap
