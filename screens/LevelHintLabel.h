#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace screens {

// Writes the loaded level's start hint (what is new on this level, from its
// level asset) into its text each time its object is shown (the start
// screen's banner); a level without one shows `fallback`. The text and the
// fallback are authoring data.
class LevelHintLabel : public engine::Component {
public:
    engine::Text* label = nullptr;
    std::string fallback;

protected:
    void OnEnable() override;
};

} // namespace screens
