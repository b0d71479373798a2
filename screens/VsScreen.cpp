#include "screens/VsScreen.h"

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WaitObjects.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/RoutineRunner.h"
#include "framework/audio/AudioManagerProjectAdapter.h"

#include <algorithm>
#include <utility>

namespace screens {

namespace {

float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

void SetAlpha(engine::CanvasGroup* group, float alpha)
{
    if (group != nullptr) {
        group->SetAlpha(alpha);
    }
}

} // namespace

VsScreen::~VsScreen() = default;

void VsScreen::Init(engine::CanvasGroup* menuCanvasGroup)
{
    fadeOutRunning = false;
    this->menuCanvasGroup = menuCanvasGroup;
    SetAlpha(mainCanG, 0.0f);
    SetAlpha(erbCanG, 0.0f);
    if (fw::RoutineRunner* runner = fw::RoutineRunner::Instance()) {
        fadeInCor = runner->RunRoutine(FadeIn(), 0.0f);
    }
    if (factionSounds.empty()) {
        return;
    }
    if (fw::AudioManagerProjectAdapter* audio = fw::AudioManagerProjectAdapter::Instance()) {
        for (engine::AudioList::Sounds sound : factionSounds) {
            audio->PlayAudioQueued(sound);
        }
    }
}

engine::Routine VsScreen::FadeIn()
{
    const std::weak_ptr<char> life = m_Life;
    float elapsed = 0.0f;
    while (elapsed < fadeInTime) {
        elapsed += engine::Time::DeltaTime();
        SetAlpha(mainCanG, Clamp01(elapsed / fadeInTime));
        co_await engine::WaitFrame{};
        if (life.expired()) {
            co_return;
        }
    }
    elapsed = 0.0f;
    while (elapsed < erbFadeInTime) {
        elapsed += engine::Time::DeltaTime();
        SetAlpha(erbCanG, Clamp01(elapsed / erbFadeInTime));
        co_await engine::WaitFrame{};
        if (life.expired()) {
            co_return;
        }
    }
    co_await engine::WaitSeconds{pauseAfterFadeIn};
    if (life.expired()) {
        co_return;
    }
    StartFadeOut(fadeOutTime);
}

void VsScreen::StartFadeOut(float duration)
{
    if (fw::RoutineRunner* runner = fw::RoutineRunner::Instance()) {
        runner->RunRoutine(FadeOut(duration), 0.0f);
    }
}

engine::Routine VsScreen::FadeOut(float duration)
{
    const std::weak_ptr<char> life = m_Life;
    fadeOutRunning = true;
    // The holder takes over the card's transparency: it multiplies the card's,
    // so the picture does not change, and from here on both fade as one.
    const float from = mainCanG != nullptr ? mainCanG->Alpha() : 1.0f;
    SetAlpha(menuCanvasGroup, from);
    SetAlpha(mainCanG, 1.0f);
    const float length = duration * from;
    float elapsed = 0.0f;
    while (elapsed < length) {
        elapsed += engine::Time::DeltaTime();
        SetAlpha(menuCanvasGroup, from + (0.0f - from) * Clamp01(elapsed / length));
        co_await engine::WaitFrame{};
        if (life.expired()) {
            co_return;
        }
    }
    OnFadeOutEnd.Raise();
    // Deferred to the end of the frame, so the subscribers above may hide or
    // destroy the card themselves.
    GetScene().Destroy(&GetGameObject());
}

void VsScreen::OnUIPointerDown(const engine::PointerEventData&)
{
    if (skiped || fadeOutRunning) {
        return;
    }
    skiped = true;
    if (fw::RoutineRunner* runner = fw::RoutineRunner::Instance()) {
        runner->StopRoutine(fadeInCor);
    }
    fadeInCor = {};
    SetAlpha(erbCanG, 1.0f);
    StartFadeOut(skipFadeOutTime);
}

void VsScreen::OnDisable()
{
    // A running fade-out holds the card until it ends and destroys it then,
    // whether or not the holder is still shown.
    if (fadeOutRunning || IsDestroyRequested()) {
        return;
    }
    GetScene().Destroy(this);
}

void VsScreen::OnDestroy()
{
    OnRemoved.Raise();
    // Through the scene's scheduler, which runs the runner's routines: asking
    // for the runner here could make a new one while the scene is torn down.
    if (fadeInCor.Valid()) {
        GetScene().Routines().Stop(fadeInCor);
        fadeInCor = {};
    }
}

} // namespace screens
