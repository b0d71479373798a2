/*
 * Searches upwards for the enclosing GameUi on each call, inactive objects included.
 */
#include "screens/tutorial/TutorialPage.h"

#include "engine/scene/GameObject.h"
#include "screens/GameUi.h"

namespace screens {

GameUi* TutorialPage::EnclosingGameUi() const
{
    return GetGameObject().GetComponentInParent<GameUi>(true);
}

} // namespace screens
