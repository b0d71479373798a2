#pragma once

#include "ColourVision.h"

#include <filesystem>
#include <string>
#include <vector>

namespace palette {

// One faction's colour as the game's colour table gives it.
struct FactionColour {
    std::string faction;
    Srgb colour;
};

// The faction colours of the game's RacesConfig asset ("racesVisuals": each
// "id" and "color" {r, g, b}), in the asset's order. The asset is the one
// source of the faction colours: the game tints towns, counts and panels from
// it, and artgen draws the faction art from it. Throws std::runtime_error
// naming the file when it cannot be read or lacks a colour.
std::vector<FactionColour> LoadFactionPalette(const std::filesystem::path& racesConfig);

} // namespace palette
