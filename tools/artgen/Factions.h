#pragma once

#include "Draw.h"

#include <array>
#include <string>

namespace artgen {

enum class Faction { Neutral = 0, Nyan, Zombies, Toasters, Frog, Beast };

// A faction's look: the lower-case name used in sprite names and its colours. The main
// colour is the game's (RacesConfig), chosen so that every pair of factions stays apart
// under simulated deuteranopia, protanopia and tritanopia (tools/palette); the emblem
// (cat, skull, bolt, frog) is the second, shape-based cue.
struct FactionStyle {
    Faction id;
    std::string name;
    Rgb main;
    Rgb dark;
    Rgb light;
    Rgb skin;
};

const FactionStyle& Style(Faction f);
// Every faction in ERace order.
const std::array<Faction, 6>& AllFactions();
// The four factions that own towns in battle.
const std::array<Faction, 4>& PlayingFactions();

// Draws the faction's emblem centred on (cx, cy), `size` pixels across, filled with `fill`
// and outlined in ink (line width scales with size).
void DrawEmblem(cairo_t* cr, Faction f, double cx, double cy, double size, const Rgb& fill);
// A waving flag with the emblem; (x, y) is the foot of the pole, `h` the pole height.
void DrawFlag(cairo_t* cr, Faction f, double x, double y, double h, double wave, bool torn = false);

} // namespace artgen
