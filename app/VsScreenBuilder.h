#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace screens {
class VsScreen;
}

namespace app {

class UiKit;

// The versus card of a level from its template name, under `parent`;
// nullptr (logged once) for an empty or unknown name.
screens::VsScreen* BuildVsScreen(const UiKit& ui, engine::GameObject* parent, const std::string& templateName);

} // namespace app
