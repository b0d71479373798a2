/*
 * Shows or hides one faction's row by switching its three cells and its portrait's object
 * together, passing over references that are null.
 */
#include "screens/stats/RaceStats.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"

namespace screens {

void RaceStats::SetActive(bool active) const
{
    for (engine::GameObject* cell : {unitsCreated, unitsKilled, townsCaptured}) {
        if (cell != nullptr) {
            cell->SetActive(active);
        }
    }
    if (portraitImage != nullptr) {
        portraitImage->GetGameObject().SetActive(active);
    }
}

} // namespace screens
