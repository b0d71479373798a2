/*
 * Steps a figure's picture through frame lists chosen by state, orientation and a randomly drawn
 * variation. Init picks the configuration and variation, then SetState shows the first frame at
 * once and sets the next due time; Update ticks from there until OnDespawn. The counter
 * currentIndex picks frames at first and, once the death frames are through, counts fade steps.
 */
#include "presentation/unit/UnitAnimation.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "presentation/ArtCatalogue.h"
#include "simulation/Configs.h"
#include "simulation/TimeEvents.h"

#include <algorithm>

namespace pres {

namespace {

// Throws for an orientation without an entry; an entry with an empty list passes and is handled by
// the callers.
const std::vector<std::string>& FramesOf(const std::map<sim::EOrientation, std::vector<std::string>>& byOrientation,
                                         sim::EOrientation orientation)
{
    const auto found = byOrientation.find(orientation);
    if (found == byOrientation.end()) {
        throw engine::KeyNotFoundError(std::string("no frames for orientation ") + sim::OrientationName(orientation));
    }
    return found->second;
}

} // namespace

void UnitAnimation::Awake()
{
    if (spriteRenderer == nullptr) {
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
    }
}

void UnitAnimation::Update()
{
    if (!ticking || config == nullptr || !(sim::TimeEvents::GameTime() > nextTickTime)) {
        return;
    }
    // Counts from the old due time, not from now, so late frames lose no ticks: due at 1.0 with a
    // 0.1 interval, a frame at 1.25 moves it to 1.1 and the next frames catch up. It moves before
    // the tick, so a state set by a listener keeps its own due time.
    nextTickTime += config->spriteSwitchTime;
    UpdateAnimation();
}

void UnitAnimation::Init(sim::EOrientation orientation, EUnitState state, sim::ERace owner)
{
    config = &sim::Configs::GetUnitAnimation(owner);
    config->Init();
    const int variations = static_cast<int>(config->animationSprites.size());
    // With no variations the index stays 0, and UpdateAnimation then throws for every state but
    // None.
    unitVariation = variations > 0 ? engine::Random::Presentation().Range(0, variations) : 0;
    // Must precede SetState, which draws a frame for this orientation straight away.
    currentOrientation = orientation;
    SetState(state);
}

void UnitAnimation::SetState(EUnitState state)
{
    finishedOneTimeAnimation = false;
    currentState = state;
    currentIndex = 0;
    // Before the first Init the state is only recorded and no ticks start.
    if (config == nullptr) {
        return;
    }
    ticking = true;
    nextTickTime = sim::TimeEvents::GameTime() + config->spriteSwitchTime;
    UpdateAnimation();
}

void UnitAnimation::UpdateAnimation()
{
    if (config == nullptr || currentState == EUnitState::None) {
        return;
    }
    if (unitVariation >= static_cast<int>(config->animationSprites.size())) {
        throw engine::IndexOutOfRangeError("unit animation variation " + std::to_string(unitVariation) + " is missing");
    }
    const sim::AnimationSprites& variation = config->animationSprites[static_cast<std::size_t>(unitVariation)];
    switch (currentState) {
    case EUnitState::Moving:
    case EUnitState::Attacking: {
        const auto& frames = FramesOf(currentState == EUnitState::Moving ? variation.moveSpritesByOrientation
                                                                         : variation.attackSpritesByOrientation,
                                      currentOrientation);
        if (!frames.empty()) {
            // The index grows on and wraps here: with 4 frames, index 5 shows frame 1. A turn
            // therefore keeps its place in the cycle.
            ShowFrame(frames[static_cast<std::size_t>(currentIndex) % frames.size()]);
        }
        ++currentIndex;
        return;
    }
    case EUnitState::Dead: {
        // With 3 death frames, ticks 1 to 3 show them, tick 4 only resets the index for the fade,
        // and the last frame stays up meanwhile.
        if (!finishedOneTimeAnimation) {
            const auto& frames = FramesOf(variation.deathSpritesByOrientation, currentOrientation);
            if (currentIndex < static_cast<int>(frames.size())) {
                ShowFrame(frames[static_cast<std::size_t>(currentIndex)]);
                ++currentIndex;
            } else {
                finishedOneTimeAnimation = true;
                currentIndex = 0;
            }
            return;
        }
        // Fade steps give 1, 0.5, then 0, which raises the event. Later ticks stay clamped at 0
        // and raise it again until the figure is despawned or given a new state.
        const float a = std::clamp(1.0f - static_cast<float>(currentIndex) * 0.5f, 0.0f, 1.0f);
        if (a <= 0.0f) {
            // The figure is parked by the listener; it comes back opaque.
            OnUnitDisapear.Raise();
            SetAlpha(1.0f);
            ++currentIndex;
            return;
        }
        SetAlpha(a);
        ++currentIndex;
        return;
    }
    case EUnitState::None:
        return;
    }
    throw engine::ArgumentOutOfRangeError("unit animation state " + std::to_string(static_cast<int>(currentState)) +
                                          " is not known");
}

void UnitAnimation::OnDespawn()
{
    // None turns direct UpdateAnimation calls into no-ops, while the flag stops Update; the
    // configuration and variation stay until the next Init.
    currentState = EUnitState::None;
    ticking = false;
}

void UnitAnimation::ShowFrame(const std::string& picture)
{
    currentFrame = picture;
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetSprite(ArtCatalogue::Instance().Get(picture));
    }
}

void UnitAnimation::SetAlpha(float value)
{
    // Stored even without a renderer, so Alpha still reports the fade.
    alpha = value;
    if (spriteRenderer != nullptr) {
        spriteRenderer->SetColor(spriteRenderer->GetColor().WithAlpha(value));
    }
}

float UnitAnimation::Alpha() const
{
    return alpha;
}

} // namespace pres
