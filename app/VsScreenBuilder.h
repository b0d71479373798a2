#pragma once

#include "simulation/Enums.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class VsScreen;
} // namespace screens

namespace sim {
class Map;
} // namespace sim

namespace app {

class UiKit;

// The versus card templates a level asset names in its "vsScreen": "VsDuel"
// (the player against one faction), "VsTrio" (against two) and "VsQuad"
// (against three). Each lays out that many faction places on the `vs/card`
// background: the player's portrait, the `vs/badge` emblem, the opponents'
// portraits, the faction names under them and the level's number and title
// above. The card reads the factions, title and number of the level loaded
// in sim::Game, so it is built once the level has been loaded. The card
// stretches over `parent` (the level map screen), shrinks to fit a narrow
// parent, and starts hidden until VsScreen::Init. An empty or unknown name
// makes nothing and logs one line naming the level and the template.
screens::VsScreen* BuildVsScreen(const UiKit& ui, engine::GameObject* parent, const std::string& templateName);

// How many factions the named template shows; 0 for a name that is no
// template.
int VsScreenPlaces(const std::string& templateName);

// The factions a card shows for a level: those that own a town, the player
// first, then the computer's factions in the status row's order; neutral
// towns and dungeons' beasts are left out.
std::vector<sim::ERace> VsScreenFactions(const sim::Map& map);

} // namespace app
