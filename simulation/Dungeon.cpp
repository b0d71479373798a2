/*
 * Sets up a beast site. InitFromSave forces the Beast owner, registers the continuous send event
 * and then spawns the beast, while the editor's path takes just the config, with no event and no
 * beast.
 */
#include "simulation/Dungeon.h"

#include "simulation/Configs.h"
#include "simulation/Spawner.h"
#include "simulation/TimeEvents.h"

#include <string>

namespace sim {

void Dungeon::InitFromSave()
{
    BaseInit();
    townConfig = &Configs::GetDungeonConfig(type);
    const std::string idText = std::to_string(id);
    beingCapturedEventId = idText + "BeingCaptured";
    sendSoldiersEventId = idText + "_Send_Soldiers";
    townState = ETownState::None;
    owner = ERace::Beast;
    // The callback holds a plain this, so the event must be removed before the dungeon is
    // destroyed.
    TimeEvents::AddEvent(sendSoldiersEventId, true, 3.0f, [this] { SendSoldiersToTarget(); });
    Spawner::SpawnBeast(*this, type);
}

Dungeon::Dungeon(const DungeonConfig& config, ERace newOwner) : Town(config, newOwner), type(config.type) {}

void Dungeon::InitFromSaveInEditor()
{
    BaseInit();
    SetTownConfig(Configs::GetDungeonConfig(type));
}

void Dungeon::GetNewConfig()
{
    SetTownConfig(Configs::GetDungeonConfig(type));
}

void Dungeon::SetStateAfterCaptured()
{
    // A site still in a fight after its capture becomes Besieged at once.
    townState = Engaged() ? ETownState::Besieged : ETownState::None;
}

} // namespace sim
