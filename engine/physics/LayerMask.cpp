/*
 * Maps layer names to numbers through a small fixed table and builds bit masks from them. GetMask
 * resolves each name and adds its bit through With, which relies on Of.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Errors.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Numbers missing here, such as 3, have no name but still work as mask bits.
constexpr std::array<std::pair<int, const char*>, 10> LAYERS = {{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Town"},
    {9, "SpriteButton"},
    {10, "Unit"},
    {11, "Ground"},
    {12, "Scenery"},
}};

} // namespace

int LayerMask::NameToLayer(const std::string& name)
{
    for (const auto& [layer, layerName] : LAYERS) {
        // The match is exact, including case.
        if (name == layerName) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    for (const auto& [l, layerName] : LAYERS) {
        if (l == layer) {
            return layerName;
        }
    }
    return "";
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names)
{
    LayerMask mask;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            throw KeyNotFoundError("LayerMask: no layer named '" + name + "'");
        }
        mask = mask.With(layer);
    }
    return mask;
}

LayerMask LayerMask::Of(int layer)
{
    // Layer 10 gives 1 << 10 = 1024. Shifting a 32-bit value by 32 or more is undefined, so layers
    // out of range give an empty mask, and With and Without then change nothing.
    return layer >= 0 && layer < 32 ? LayerMask(1u << static_cast<unsigned>(layer)) : LayerMask();
}

} // namespace engine
