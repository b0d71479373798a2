#include "engine/ui/Selectable.h"

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const
{
    return m_Interactable && CanvasGroup::Evaluate(GetGameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const
{
    return m_Target != nullptr ? m_Target : GetComponent<Graphic>();
}

ESelectionState Selectable::State() const
{
    if (!IsInteractable()) {
        return ESelectionState::Disabled;
    }
    if (m_Held) {
        return ESelectionState::Pressed;
    }
    return m_Hovered ? ESelectionState::Highlighted : ESelectionState::Normal;
}

void Selectable::OnEnable()
{
    m_LastState = State();
    ApplyTransition(true);
}

void Selectable::OnDisable()
{
    m_Hovered = false;
    m_Held = false;
}

void Selectable::LateUpdate()
{
    const ESelectionState state = State();
    if (state != m_LastState) {
        m_LastState = state;
        m_StateChanged.Raise(state);
    }
    ApplyTransition(false);
}

void Selectable::ApplyTransition(bool instant)
{
    Color target = m_Colors.normalColor;
    switch (State()) {
    case ESelectionState::Highlighted:
        target = m_Colors.highlightedColor;
        break;
    case ESelectionState::Pressed:
        target = m_Colors.pressedColor;
        break;
    case ESelectionState::Disabled:
        target = m_Colors.disabledColor;
        break;
    case ESelectionState::Normal:
        break;
    }
    if (instant || m_Colors.fadeDuration <= 0.0f) {
        m_Tint = target;
    } else {
        m_Tint = Color::Lerp(m_Tint, target, Time::UnscaledDeltaTime() / m_Colors.fadeDuration);
    }
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetTransitionTint(m_Tint);
    }
}

} // namespace engine
