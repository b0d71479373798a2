/*
 * Shows the zero-based level index as a one-based number beside the level count: index 2 of 10
 * reads "Level 3 of 10".
 */
#include "screens/LevelNameLabel.h"

#include "engine/ui/Text.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"

#include <string>

namespace screens {

void LevelNameLabel::OnEnable()
{
    if (label != nullptr) {
        label->SetText("Level " + std::to_string(sim::Game::Level() + 1) + " of " +
                       std::to_string(sim::Configs::GetLevelCount()));
    }
}

} // namespace screens
