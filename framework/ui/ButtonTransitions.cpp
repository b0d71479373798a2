/*
 * Animates a button: its content scales while pressed and scales back on release, and its image
 * fades between a base and a highlighted colour. Pointer events start the scaling; without a
 * manager the button then highlights itself, with one it reports its index to the manager and
 * raises the click on its own. Each animation is a frame-by-frame routine that writes its progress
 * to a field, so the opposite routine can resume from there instead of jumping. Directional
 * navigation is answered here too, by walking from neighbour to neighbour until a usable button
 * turns up.
 */
#include "framework/ui/ButtonTransitions.h"

#include "engine/animation/Animation.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/ButtonTransitionsManager.h"

#include <algorithm>
#include <vector>

namespace fw {

namespace {

// The clamp keeps the result between a and b even when a long frame pushes t past 1.
float Lerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

void ButtonTransitions::Awake()
{
    m_Button = GetComponent<engine::Button>();
    if (m_Button != nullptr) {
        m_Pointer[0] = engine::Subscribe(m_Button->OnPointerPressed(),
                                         [this](const engine::PointerEventData& data) { OnPointerDown(&data); });
        m_Pointer[1] = engine::Subscribe(m_Button->OnPointerReleased(),
                                         [this](const engine::PointerEventData& data) { OnPointerUp(&data); });
        // A manager is already set here when Init ran before Awake; Init and Awake work in either
        // order.
        if (m_Manager != nullptr) {
            m_Button->SetInteractable(false);
        }
    }
    if (engine::Graphic* image = Image()) {
        m_BaseColor = image->GetColor();
    }
    // Highlighting changes only the alpha, to 0.7; the hue stays that of the image as it was at
    // Awake.
    m_HighlightedColor = {m_BaseColor.r, m_BaseColor.g, m_BaseColor.b, 0.7f};
}

void ButtonTransitions::Init(ButtonTransitionsManager* buttonsManager, int index)
{
    m_Manager = buttonsManager;
    m_GivenIndex = index;
    // Init may run before Awake has looked up the button, so it fetches it itself.
    if (m_Button == nullptr) {
        m_Button = GetComponent<engine::Button>();
    }
    if (m_Button != nullptr) {
        m_Button->SetInteractable(false);
        // The button is non-interactable only because its presses come from
        // here: it must not look disabled for it.
        m_Button->Colors().disabledColor = m_Button->Colors().normalColor;
    }
}

// Interactability is deliberately not tested: Init turns it off for managed buttons, which would
// make every one of them unusable.
bool ButtonTransitions::Usable() const
{
    return GetGameObject().ActiveInHierarchy() && m_Button != nullptr && m_Button->IsEnabled();
}

engine::Graphic* ButtonTransitions::Image() const
{
    return m_Button != nullptr ? m_Button->TargetGraphic() : nullptr;
}

void ButtonTransitions::SetImageColor(engine::Color color)
{
    if (engine::Graphic* image = Image()) {
        image->SetColor(color);
    }
}

void ButtonTransitions::SetContentScale(float scale)
{
    if (contentTransform != nullptr) {
        contentTransform->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

void ButtonTransitions::OnEnable()
{
    // A fade started as the screen opened (the manager selecting its
    // default) decides the colour itself.
    if (m_Button == nullptr || !m_Button->IsEnabled() || m_Fading) {
        return;
    }
    // The manager's selection may have changed while this button was hidden, so it overrides the
    // remembered highlight. An unmanaged button keeps its own.
    if (m_Manager != nullptr) {
        m_HighlightOn = m_GivenIndex == m_Manager->SelectedButtonIndex();
    }
    SetImageColor(m_HighlightOn ? m_HighlightedColor : m_BaseColor);
    m_CurrentColorHighlight = m_HighlightOn ? 1.0f : 0.0f;
}

void ButtonTransitions::OnDisable()
{
    // Routines stop with the object; nothing of a press survives it.
    m_CurrentScale = 1.0f;
    SetContentScale(1.0f);
    m_Pressed = false;
    m_ScalingRoutine = {};
    m_ColorRoutine = {};
    // Left set, this flag would make the next OnEnable return early and skip restoring the colour.
    m_Fading = false;
}

void ButtonTransitions::ShowGlow()
{
    if (glow == nullptr) {
        return;
    }
    glow->SetActive(true);
    if (auto* animation = glow->GetComponent<engine::Animation>()) {
        animation->Play();
    }
}

ButtonTransitions* ButtonTransitions::Neighbour(engine::ENavigationDirection direction) const
{
    if (m_Button == nullptr) {
        return nullptr;
    }
    // An explicit link wins over any search, even if its target is unusable or has no
    // ButtonTransitions; in the latter case the answer is nullptr, with no fallback.
    if (engine::Selectable* explicitNeighbour = m_Button->ExplicitNeighbour(direction)) {
        return explicitNeighbour->GetComponent<ButtonTransitions>();
    }
    engine::Selectable* found = nullptr;
    if (m_Manager != nullptr) {
        // Searched now rather than once when made: the screen's layout
        // follows the screen's shape, and hidden buttons drop out.
        std::vector<engine::Selectable*> candidates;
        for (ButtonTransitions* b : m_Manager->managedButtons) {
            if (b != nullptr && b != this && b->Usable()) {
                candidates.push_back(b->GetButton());
            }
        }
        found =
            engine::Selectable::FindSelectable(*m_Button, engine::Selectable::DirectionVector(direction), candidates);
    } else {
        found = m_Button->FindSelectableOn(direction);
    }
    return found != nullptr ? found->GetComponent<ButtonTransitions>() : nullptr;
}

// Steps over unusable buttons in the same direction. With A linked to a disabled B and B to C, A
// gets C; if B links back to A instead, the walk ends with nullptr, because the list of seen
// buttons starts with this one.
ButtonTransitions* ButtonTransitions::NavigateToButton(engine::ENavigationDirection direction)
{
    // Explicit links may form a loop of unusable buttons: a button met twice
    // ends the walk.
    std::vector<const ButtonTransitions*> seen{this};
    ButtonTransitions* next = Neighbour(direction);
    while (next != nullptr && std::find(seen.begin(), seen.end(), next) == seen.end()) {
        if (next->Usable()) {
            return next;
        }
        seen.push_back(next);
        next = next->Neighbour(direction);
    }
    return nullptr;
}

void ButtonTransitions::SetEnabled(bool enable)
{
    SetEnabledSilent(enable);
    if (enable) {
        SetImageColor(m_BaseColor);
    } else {
        m_HighlightOn = false;
        SetImageColor(disabledColor);
    }
}

// Switches the button without touching its colour, for callers that handle the look themselves.
void ButtonTransitions::SetEnabledSilent(bool enable)
{
    if (m_Button != nullptr) {
        m_Button->SetEnabled(enable);
    }
}

void ButtonTransitions::HighlightColor()
{
    if (m_Button == nullptr || !m_Button->IsEnabled()) {
        return;
    }
    // Both fades write the same colour and progress, so the running one must stop before another
    // starts.
    StopRoutine(m_ColorRoutine);
    if (!GetGameObject().ActiveInHierarchy()) {
        // Nothing runs on a hidden button: it shows the end of the fade when it appears.
        m_HighlightOn = true;
        m_CurrentColorHighlight = 1.0f;
        SetImageColor(m_HighlightedColor);
        return;
    }
    m_ColorRoutine = StartRoutine(FadeIn());
}

void ButtonTransitions::ResetColor()
{
    if (!GetGameObject().ActiveInHierarchy() || m_Button == nullptr || !m_Button->IsEnabled()) {
        return;
    }
    StopRoutine(m_ColorRoutine);
    m_ColorRoutine = StartRoutine(FadeOut());
    // A button that loses its highlight while held also gives up the press: it scales back, and
    // OnPointerUp then ignores the release, so no click follows.
    if (m_Pressed) {
        StartScaling(false);
        m_Pressed = false;
    }
}

engine::Routine ButtonTransitions::FadeIn()
{
    // Resumes from the current highlight: at 0.25 with a timeToScale of 0.2, elapsed starts at
    // 0.05 and the first f is 0.25 again. At full highlight, or with a zero duration, the loop is
    // skipped and the end state is set directly.
    float elapsed = m_CurrentColorHighlight * timeToScale;
    m_HighlightOn = true;
    m_Fading = true;
    while (elapsed < timeToScale) {
        const float f = elapsed / timeToScale;
        m_CurrentColorHighlight = f;
        SetImageColor(engine::Color::Lerp(m_BaseColor, m_HighlightedColor, f));
        co_await engine::WaitFrame{};
        // Unscaled time keeps the fade running at normal speed when game time is slowed or
        // stopped.
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    SetImageColor(m_HighlightedColor);
    m_CurrentColorHighlight = 1.0f;
    m_Fading = false;
}

engine::Routine ButtonTransitions::FadeOut()
{
    // Mirrors FadeIn with its own duration: at highlight 0.25 and a timeToBrighten of 0.4, elapsed
    // starts at 0.3 and f at 1 - 0.3 / 0.4 = 0.25, so the colour doesn't jump.
    float elapsed = (1.0f - m_CurrentColorHighlight) * timeToBrighten;
    m_HighlightOn = false;
    m_Fading = true;
    while (elapsed < timeToBrighten) {
        const float f = 1.0f - elapsed / timeToBrighten;
        m_CurrentColorHighlight = f;
        SetImageColor(engine::Color::Lerp(m_BaseColor, m_HighlightedColor, f));
        co_await engine::WaitFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    SetImageColor(m_BaseColor);
    m_CurrentColorHighlight = 0.0f;
    m_Fading = false;
}

void ButtonTransitions::StartScaling(bool press)
{
    StopRoutine(m_ScalingRoutine);
    if (!GetGameObject().ActiveInHierarchy()) {
        m_ScalingRoutine = {};
        return;
    }
    m_ScalingRoutine = StartRoutine(press ? PressScaling() : ReleaseScaling());
}

engine::Routine ButtonTransitions::PressScaling()
{
    const float span = 1.0f - scaleOnPress;
    // Converts the current scale back to elapsed time. With scaleOnPress 0.9 and a current scale
    // of 0.95, half the distance is done, so half of timeToScale remains. A scaleOnPress of 1
    // gives a zero span; elapsed then starts at the end, which avoids the division and skips the
    // loop.
    float elapsed = span != 0.0f ? timeToScale * (1.0f - m_CurrentScale) / span : timeToScale;
    while (elapsed < timeToScale) {
        const float s = Lerp(1.0f, scaleOnPress, elapsed / timeToScale);
        SetContentScale(s);
        m_CurrentScale = s;
        co_await engine::WaitFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    SetContentScale(scaleOnPress);
    m_CurrentScale = scaleOnPress;
}

engine::Routine ButtonTransitions::ReleaseScaling()
{
    const float span = scaleOnPress - 1.0f;
    // The same conversion from the other end: for 0.9 and 0.95 both the difference and the span
    // are negative, giving 0.5 again.
    float elapsed = span != 0.0f ? timeToScale * (scaleOnPress - m_CurrentScale) / span : timeToScale;
    while (elapsed < timeToScale) {
        const float s = Lerp(scaleOnPress, 1.0f, elapsed / timeToScale);
        SetContentScale(s);
        m_CurrentScale = s;
        co_await engine::WaitFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    SetContentScale(1.0f);
    m_CurrentScale = 1.0f;
}

void ButtonTransitions::OnPointerDown(const engine::PointerEventData*)
{
    if (m_Button == nullptr || !m_Button->IsEnabled()) {
        return;
    }
    StartScaling(true);
    if (m_Manager == nullptr) {
        HighlightColor();
    } else {
        m_Manager->SelectButton(m_GivenIndex);
    }
    // Set last, so that a ResetColor reached through the selection above can't cancel the press
    // just begun.
    m_Pressed = true;
}

void ButtonTransitions::OnPointerUp(const engine::PointerEventData* eventData)
{
    if (m_Button == nullptr || !m_Button->IsEnabled() || !m_Pressed) {
        return;
    }
    StartScaling(false);
    if (m_Manager == nullptr) {
        ResetColor();
    } else {
        m_Manager->UnselectButton(m_GivenIndex);
        // A release counts as a click only if the pointer is still over this button; a call
        // without event data counts as over.
        const bool over = eventData == nullptr || engine::EventSystem::HandlerAt(eventData->position) == m_Button;
        // Cleared before the click is raised, so handlers already see the press as finished.
        m_Pressed = false;
        if (over) {
            m_Button->OnClick().Raise();
        }
    }
    m_Pressed = false;
}

} // namespace fw
