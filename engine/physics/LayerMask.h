#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// A set of physics layers as a bit mask, and the engine's fixed table of
// layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI", 8 "Town", 9 "SpriteButton", 10 "Unit", 11 "Ground", 12 "Scenery".
// A value type; the table never changes while the program runs.
struct LayerMask {
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    // -1 for a name that is not in the table.
    static int NameToLayer(const std::string& name);
    // "" for a layer without a name; layers outside 0..31 too.
    static std::string LayerToName(int layer);
    // The mask of the named layers; a name that is not in the table fails
    // with KeyNotFoundError.
    static LayerMask GetMask(std::initializer_list<std::string> names);
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static LayerMask Of(int layer);

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
    LayerMask With(int layer) const { return LayerMask(value | Of(layer).value); }
    LayerMask Without(int layer) const { return LayerMask(value & ~Of(layer).value); }
    bool operator==(const LayerMask&) const = default;
};

} // namespace engine
