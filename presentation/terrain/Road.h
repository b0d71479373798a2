#pragma once

#include "framework/Line.h"

#include <array>

namespace sim {
class Town;
}

namespace pres {

// A road of the level as the battlefield views lay it out: the segment between
// two towns' positions and the two towns it joins. The towns are the model's
// (owned by the map); a road only points at them and is rebuilt with every
// level. Road lists name each road from both of its towns.
struct Road {
    fw::Line line;
    std::array<const sim::Town*, 2> towns{};
};

} // namespace pres
