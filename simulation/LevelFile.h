#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sim {

class Map;

// Reader and writer of level files: one JSON object without line breaks whose
// keys follow the declaration order of the level model, with integer enums,
// positions of terrain and scenery in thousandths, and each entity's kind given
// by the list it sits in. The reader takes missing keys as zero or empty and
// ignores unknown keys; anything else that does not fit fails with one
// engine::DataError. Stateless; it never initialises what it reads (that is
// Map::Load's job) and never touches a map it did not make.
class LevelFile {
public:
    // A fresh map holding the level's lists, terrain and camera position, with
    // nothing resolved or initialised. Text that is not JSON or holds a wrong
    // type fails with engine::DataError; the message starts with `sourceName`
    // ("level file" when empty) and names the key and the fault.
    static std::unique_ptr<Map> Parse(std::string_view text, std::string_view sourceName = {});

    // The level text of `map`, every key written. Floats are written in the
    // shortest form that reads back as the same 32-bit value; a non-finite float
    // or a text that is not UTF-8 fails with engine::DataError naming the key.
    static std::string Write(const Map& map);
};

} // namespace sim
