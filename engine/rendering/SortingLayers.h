#pragma once

#include <string>
#include <vector>

namespace engine {

// The named sorting layers of world drawing, in draw order: a layer's id is
// its place in the list, so "Default" (0) is drawn first and later layers on
// top. The list starts as "Default", "Ground", "Roads", "Towns", "Units",
// "Effects", "UI"; Add appends a layer. Class-wide, reset to the start list by
// engine::ClassWide::ResetAll(). Never removes or reorders a layer once added.
class SortingLayers {
public:
    // The id of a named layer; fails with KeyNotFoundError naming it when
    // there is no such layer.
    static int IdOf(const std::string& name);
    // The name of a layer id; fails with IndexOutOfRangeError past the last.
    static const std::string& NameOf(int id);
    static bool Exists(const std::string& name);
    // Appends a layer and returns its id (an existing name returns its id).
    static int Add(const std::string& name);
    static const std::vector<std::string>& Names();
    static void Reset();
};

} // namespace engine
