#include "simulation/NarrowPassage.h"

#include "engine/core/Errors.h"

#include <string>

namespace sim {

void NarrowPassage::InitFromSave()
{
    BaseInit();
    townType = ETownType::NarrowPassage;
    townState = ETownState::None;
    owner = ERace::Neutral;
}

void NarrowPassage::SetNarrowPassage()
{
    if (attachedTowns.size() < 2) {
        throw engine::IndexOutOfRangeError("narrow passage " + std::to_string(id) + " has " +
                                           std::to_string(attachedTowns.size()) +
                                           " attached towns; it needs the two towns of its road");
    }
    Town* t0 = attachedTowns[0];
    Town* t1 = attachedTowns[1];
    t0->attachedTownsNarrowPassageIds.push_back(t1->id);
    t1->attachedTownsNarrowPassageIds.push_back(t0->id);
}

} // namespace sim
