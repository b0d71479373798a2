/*
 * Reads one faction's look from JSON; the id read here later becomes the lookup key in
 * RacesConfig.
 */
#include "simulation/config/RaceVisuals.h"

namespace sim {

RaceVisuals RaceVisuals::Read(const AssetField& object)
{
    RaceVisuals visuals;
    visuals.id = object["id"].AsRace();
    visuals.color = object.Color("color");
    visuals.unitStatusColor = object.Color("unitStatusColor");
    visuals.flag = object.String("flag");
    visuals.portrait = object.String("portrait");
    return visuals;
}

} // namespace sim
