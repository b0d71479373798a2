#include "app/VsScreenBuilder.h"

namespace app {

// No card is authored yet: every level goes from the map straight to its
// start screen.
screens::VsScreen* BuildVsScreen(const UiKit&, engine::GameObject*, const std::string&)
{
    return nullptr;
}

} // namespace app
