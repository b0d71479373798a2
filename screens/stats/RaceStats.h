#pragma once

#include "simulation/Enums.h"

namespace engine {
class GameObject;
class Text;
class UIImage;
} // namespace engine

namespace screens {

// One faction's row of the statistics panel: the three cells (soldiers
// created, soldiers killed, towns captured) with their numbers and icons,
// and the faction portrait. A plain record authored as a list on StatsUi;
// the objects belong to the scene.
struct RaceStats {
    sim::ERace race = sim::ERace::Neutral;
    engine::GameObject* unitsCreated = nullptr;
    engine::GameObject* unitsKilled = nullptr;
    engine::GameObject* townsCaptured = nullptr;
    engine::Text* unitsCreatedText = nullptr;
    engine::Text* unitsKilledText = nullptr;
    engine::Text* townsCapturedText = nullptr;
    engine::UIImage* unitsCreatedImage = nullptr;
    engine::UIImage* unitsKilledImage = nullptr;
    engine::UIImage* townsCapturedImage = nullptr;
    engine::UIImage* portraitImage = nullptr;

    // Shows or hides the three cells and the portrait's object.
    void SetActive(bool active) const;
};

} // namespace screens
