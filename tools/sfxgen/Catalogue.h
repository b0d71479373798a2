#pragma once

#include "AudioBuffer.h"

#include <functional>
#include <string>
#include <vector>

namespace sfxgen {

// One clip file of a sound: its file name under the leaf's category folder,
// the weight suggested for the weighted random draw, and its renderer.
struct ClipSpec {
    std::string file;
    int weight;
    std::function<AudioBuffer()> render;
};

// One playable sound of the category tree: the leaf ID and unique number the
// game asks for, the category folder it sits under (Music, SFX, Characters),
// whether it loops, and its clips.
struct LeafSpec {
    std::string id;
    int uniqueId;
    std::string category;
    bool loop;
    std::vector<ClipSpec> clips;
};

// The full list of sounds the generator writes, in a fixed order. Adding a
// sound means adding one entry here (and its renderer). The list is rebuilt on
// each call and never holds state between runs.
class Catalogue {
public:
    static std::vector<LeafSpec> Build();

    static constexpr float EFFECT_PEAK_DB = -1.0f;
    static constexpr float MUSIC_PEAK_DB = -3.0f;
};

} // namespace sfxgen
