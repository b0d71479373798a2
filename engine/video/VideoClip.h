#pragma once

#include <string>

namespace engine {

// A video asset as the game sees it: a name and a length in seconds. No
// pictures are decoded; the tutorial only reads the length and waits for the
// end. Plain data.
struct VideoClip {
    std::string name;
    float length = 0.0f;
};

} // namespace engine
