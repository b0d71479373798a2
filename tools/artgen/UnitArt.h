#pragma once

#include "Factions.h"

#include <cairo.h>

namespace artgen {

inline constexpr int WALK_FRAMES = 4;
inline constexpr int DEATH_FRAMES = 4;

// Draws one soldier into a 64 x 64 box (feet at 32, 58): `dir` 0..7 is N..NW, `phase` the
// walk phase in radians, `deathFrame` 0..3 while dying or -1 while alive. The portraits
// reuse it at a larger scale.
void DrawSoldier(cairo_t* cr, Faction f, bool spear, int dir, double phase, int deathFrame);

} // namespace artgen
