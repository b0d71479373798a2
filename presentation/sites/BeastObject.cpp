/*
 * Gives beast views an empty default Init for kinds to override.
 */
#include "presentation/sites/BeastObject.h"

namespace pres {

void BeastObject::Init(sim::Dungeon&) {}

} // namespace pres
