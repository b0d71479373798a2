#pragma once

#include <cstdint>

namespace editor {

// What a left click in the editor does: nothing (a brush tab is open), edit
// what is there, or place a town, a dungeon or a special site.
enum class ELevelEditorMode : std::int32_t {
    None = 0,
    Edit = 1,
    TownBuilding = 2,
    DungeonBuilding = 3,
    SpecialBuilding = 4,
};

} // namespace editor
