#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace screens {

// Writes the loaded level's number ("Level 3") into its text each time its
// object is shown (the start screen's banner). The text is authoring data.
class LevelNameLabel : public engine::Component {
public:
    engine::Text* label = nullptr;

protected:
    void OnEnable() override;
};

} // namespace screens
