#include "simulation/AIManager.h"

namespace sim {

void AIManager::OneTimeInit() {}
void AIManager::Reset() {}

} // namespace sim
