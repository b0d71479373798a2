#pragma once

#include <cstdint>

namespace pres {

// What a soldier figure's animation shows.
enum class EUnitState : std::int32_t { None = 0, Moving = 1, Attacking = 2, Dead = 3 };

} // namespace pres
