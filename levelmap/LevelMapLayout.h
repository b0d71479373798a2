#pragma once

#include "engine/core/MathTypes.h"

#include <string>
#include <vector>

namespace levelmap {

// Where the level map's markers stand: the map content's size and one
// marker centre per place, in canvas reference units measured from the
// map's top-left corner (y down), in level order along the map's path. Read
// from the resource "Map/LevelMapLayout" (kind LevelMapLayout); a missing or
// broken file is logged and a plain winding row of places stands in, so the
// map is never empty. Plain data.
struct LevelMapLayout {
    static constexpr const char* KIND = "LevelMapLayout";
    static constexpr const char* RESOURCE = "Map/LevelMapLayout";

    engine::Vector2 size{2048.0f, 1024.0f};
    std::vector<engine::Vector2> markers;

    // The shipped layout (or the stand-in), with at least `places` markers:
    // places missing from the file continue the path to the right.
    static LevelMapLayout Load(int places);
    // Parses one layout; throws engine::DataError naming `file` when it is
    // not one.
    static LevelMapLayout FromJson(const std::string& text, const std::string& file);
};

} // namespace levelmap
