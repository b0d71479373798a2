/*
 * Showing the page starts a pulse on the pause button, and hiding it stops the pulse.
 */
#include "screens/tutorial/Tutorial_3_02.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "screens/GameUi.h"

namespace screens {

void Tutorial_3_02::OnShow(bool show)
{
    if (!show) {
        m_Pulse.Stop();
        return;
    }
    GameUi* gameUi = EnclosingGameUi();
    if (gameUi == nullptr || gameUi->PauseGameButton() == nullptr) {
        return;
    }
    // Only the first image found pulses; with none, the page shows without a pulse.
    if (auto* image = gameUi->PauseGameButton()->GetComponentInChildren<engine::UIImage>(true)) {
        m_Pulse.Start({image}, buttonTweenColor, buttonTweenTime);
    }
}

void Tutorial_3_02::OnDestroy()
{
    m_Pulse.Kill();
}

} // namespace screens
