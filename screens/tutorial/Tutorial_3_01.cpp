/*
 * Showing the page starts a pulse on the speed button's images, and hiding it stops the pulse.
 */
#include "screens/tutorial/Tutorial_3_01.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "screens/GameUi.h"

namespace screens {

void Tutorial_3_01::OnShow(bool show)
{
    if (!show) {
        m_Pulse.Stop();
        return;
    }
    GameUi* gameUi = EnclosingGameUi();
    if (gameUi == nullptr || gameUi->SpeedButton() == nullptr) {
        return;
    }
    // The images are gathered anew at each show, inactive ones included.
    m_Pulse.Start(gameUi->SpeedButton()->GetComponentsInChildren<engine::UIImage>(true), buttonTweenColor,
                  buttonTweenTime);
}

void Tutorial_3_01::OnDestroy()
{
    m_Pulse.Kill();
}

} // namespace screens
