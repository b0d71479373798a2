/*
 * Raises the click event only while the button can be used.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        m_OnClick.Raise();
    }
}

} // namespace engine
