/*
 * Sets up a town-like site with the narrow-passage kind and configuration, and links the two towns
 * at its ends. InitFromSave prepares the site itself; SetNarrowPassage must follow once
 * attachedTowns is resolved, since it writes into those towns.
 */
#include "simulation/NarrowPassage.h"

#include "engine/core/Errors.h"
#include "simulation/Configs.h"

#include <string>

namespace sim {

void NarrowPassage::InitFromSave()
{
    BaseInit();
    townType = ETownType::NarrowPassage;
    townConfig = &Configs::GetSpecialTownConfig(ETownType::NarrowPassage);
    // beingCapturedEventId stays empty: an emptied passage is taken like a
    // town under that id, but never levels up or grows (Town::GetCaptured).
    townState = ETownState::None;
    owner = ERace::Neutral;
}

NarrowPassage::NarrowPassage(const TownLevelConfig& config, ERace newOwner) : Town(config, newOwner)
{
    townType = ETownType::NarrowPassage;
}

void NarrowPassage::InitFromSaveInEditor()
{
    InitFromSave();
}

void NarrowPassage::GetNewConfig()
{
    townConfig = &Configs::GetSpecialTownConfig(ETownType::NarrowPassage);
}

void NarrowPassage::SetNarrowPassage()
{
    if (attachedTowns.size() < 2) {
        throw engine::IndexOutOfRangeError("narrow passage " + std::to_string(id) + " has " +
                                           std::to_string(attachedTowns.size()) +
                                           " attached towns; it needs the two towns of its road");
    }
    // Each end records the other's id, so the passage is found from either side: between towns 3
    // and 7, town 3 gets 7 and town 7 gets 3. Further attached towns are ignored. Ids are appended
    // without a check for repeats, so a second call would list them twice.
    Town* t0 = attachedTowns[0];
    Town* t1 = attachedTowns[1];
    t0->attachedTownsNarrowPassageIds.push_back(t1->id);
    t1->attachedTownsNarrowPassageIds.push_back(t0->id);
}

} // namespace sim
