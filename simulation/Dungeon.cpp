#include "simulation/Dungeon.h"

#include <string>

namespace sim {

void Dungeon::InitFromSave()
{
    BaseInit();
    const std::string idText = std::to_string(id);
    beingCapturedEventId = idText + "BeingCaptured";
    sendSoldiersEventId = idText + "_Send_Soldiers";
    townState = ETownState::None;
    owner = ERace::Beast;
}

} // namespace sim
