/*
 * Fills the text when the object is enabled, choosing the fallback if no map is loaded or its hint
 * is empty.
 */
#include "screens/LevelHintLabel.h"

#include "engine/ui/Text.h"
#include "simulation/Game.h"
#include "simulation/config/MapSave.h"

namespace screens {

void LevelHintLabel::OnEnable()
{
    if (label == nullptr) {
        return;
    }
    const sim::MapSave* save = sim::Game::Instance().CurrentMapSave();
    label->SetText(save != nullptr && !save->startHint.empty() ? save->startHint : fallback);
}

} // namespace screens
