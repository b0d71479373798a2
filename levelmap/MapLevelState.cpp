/*
 * Changes a marker's flag at once or through a clip, and pulses it with a looping tween.
 * SetNewOwner records the owner first; the picture is looked up from it only when SetFlagSprite
 * runs, whether by the clip's event, an instant change or the finish on hiding. EnableAction and
 * DisableAction each hold one step for the next enable or disable and are cleared before they run.
 */
#include "levelmap/MapLevelState.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Lifetime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "presentation/ArtCatalogue.h"
#include "simulation/Configs.h"
#include "simulation/config/RacesConfig.h"

#include <utility>

namespace levelmap {

namespace {

// Takes the pending action and runs it: the action may set the other one.
void RunOnce(std::function<void()>& action)
{
    if (action) {
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }
}

} // namespace

void MapLevelState::SetNewOwner(sim::ERace newOwner, bool animate)
{
    owner = newOwner;
    if (!animate) {
        // Neither a waiting clip nor the finish of an earlier one may run after an instant change.
        EnableAction = nullptr;
        DisableAction = nullptr;
        SetFlagSprite();
        return;
    }
    EnableAction = [this] { PlayFlagChange(); };
    if (IsActiveAndEnabled()) {
        RunOnce(EnableAction);
    }
}

void MapLevelState::PlayFlagChange()
{
    // Without the clip there is no event to swap the picture, so it is set directly.
    if (flagChangeAnimation == nullptr || flagChangeAnimation->GetClip(FLAG_CHANGE_CLIP) == nullptr) {
        SetFlagSprite();
        return;
    }
    flagChangeAnimation->SetEventHandler(CHANGE_SPRITE_EVENT, [this] { AnimationEvent_ChangeSprite(); });
    flagChangeAnimation->Play(FLAG_CHANGE_CLIP);
    // Stays set when the clip ends by itself; the next disable then only repeats the final pose
    // and the same flag.
    DisableAction = [this] { FinishAnimationInstant(); };
}

void MapLevelState::FinishAnimationInstant()
{
    if (flagChangeAnimation != nullptr) {
        if (const engine::AnimationClip* clip = flagChangeAnimation->GetClip(FLAG_CHANGE_CLIP)) {
            flagChangeAnimation->Stop();
            flagChangeAnimation->Sample(FLAG_CHANGE_CLIP, clip->Length());
        }
    }
    SetFlagSprite();
}

void MapLevelState::AnimationEvent_ChangeSprite()
{
    SetFlagSprite();
}

void MapLevelState::SetFlagSprite()
{
    m_ShownFlag = pres::ArtCatalogue::ArtName(sim::Configs::RacesConfig().GetRaceFlag(owner));
    if (flagImage != nullptr) {
        flagImage->SetSprite(pres::ArtCatalogue::Instance().Get(m_ShownFlag));
    }
}

void MapLevelState::DoPinningAnimation(bool activate)
{
    engine::Tweens::Kill(this);
    if (!activate || flagImage == nullptr) {
        if (flagImage != nullptr) {
            flagImage->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        return;
    }
    engine::Transform& pulsed = flagImage->GetTransform();
    // A pulse killed halfway would otherwise leave about 0.95 as the starting scale of the new
    // one.
    pulsed.SetLocalScale({1.0f, 1.0f, 1.0f});
    // One pass shrinks the flag to 0.9 in 0.6 s and the yoyo grows it back in the next, so a full
    // beat lasts 1.2 s.
    engine::Tweens::Sequence(this, engine::Lifetime::Of(GetGameObject()))
        .Insert(0.0f, engine::Tweens::Scale(pulsed, PIN_SCALE, PIN_TIME))
        .SetLoops(-1, engine::ELoopType::Yoyo);
}

bool MapLevelState::Pinning() const
{
    return engine::Tweens::IsTweening(this);
}

void MapLevelState::OnEnable()
{
    RunOnce(EnableAction);
}

void MapLevelState::OnDisable()
{
    RunOnce(DisableAction);
}

void MapLevelState::OnDestroy()
{
    engine::Tweens::Kill(this);
}

} // namespace levelmap
