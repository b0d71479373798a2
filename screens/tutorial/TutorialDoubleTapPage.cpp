/*
 * Starts the double-tap hint when shown and stops it when hidden; a page shown under an inactive
 * parent also takes the stop path.
 */
#include "screens/tutorial/TutorialDoubleTapPage.h"

#include "engine/scene/GameObject.h"
#include "screens/tutorial/TutorialControllerLegacy.h"

namespace screens {

void TutorialDoubleTapPage::OnShow(bool show)
{
    if (legacyTutorial == nullptr) {
        return;
    }
    if (show && GetGameObject().ActiveInHierarchy()) {
        legacyTutorial->PlayTutorial(controls::ETutorialType::CancelUnitSend);
    } else {
        legacyTutorial->StopTutorial(controls::ETutorialType::CancelUnitSend);
    }
}

} // namespace screens
