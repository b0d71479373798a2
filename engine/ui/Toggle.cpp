/*
 * Keeps a flag and its graphic in step: a new flag or a new graphic both lead to ShowGraphic, and
 * clicks go through SetIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on)
{
    if (on == m_IsOn) {
        return;
    }
    // Done before the event, so listeners read the new state.
    SetIsOnWithoutNotify(on);
    m_OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_IsOn = on;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* graphic)
{
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (m_Graphic != nullptr) {
        m_Graphic->SetEnabled(m_IsOn);
    }
}

void Toggle::OnUIPointerClick(const PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!m_IsOn);
    }
}

} // namespace engine
