/*
 * Ties the click sound to the button on the same object.
 */
#include "screens/ui/ButtonClick.h"

#include "engine/core/AudioList.h"
#include "engine/ui/Button.h"
#include "simulation/GameAudio.h"

namespace screens {

void ButtonClick::Awake()
{
    button = GetComponent<engine::Button>();
    if (button != nullptr) {
        // The lambda holds a bare this, so the subscription must not outlive the component.
        m_Click = engine::Subscribe(button->OnClick(), [this] { PlaySound(); });
    }
}

void ButtonClick::PlaySound()
{
    sim::GameAudio().PlayAudio(engine::AudioList::UIBUTTONCLICK);
}

} // namespace screens
