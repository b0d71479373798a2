#pragma once

#include "Atlas.h"
#include "MapLayout.h"

namespace artgen {

// One function per sprite family; each adds its sprites to the atlas it is given.
void AddTowns(Atlas& atlas);
void AddSites(Atlas& atlas);
void AddUnits(Atlas& atlas);
void AddTornado(Atlas& atlas);
void AddUi(Atlas& atlas);
void AddFactionPictures(Atlas& atlas);
// The level map's plates, trail step, fog and star plaque.
void AddMapMarks(Atlas& atlas);
// The whole level map picture, drawn around the layout's marker places.
void AddMapPicture(Atlas& atlas, const MapLayout& layout);
// The versus card's panel and emblem.
void AddVersus(Atlas& atlas);
// Tileable textures: each goes into an atlas of its own so that it can wrap.
void AddTerrainTile(Atlas& atlas, const std::string& kind);
void AddSplash(Atlas& atlas);
// Trees, bushes, rocks, flowers, the water's pieces and the fish of the battlefield.
void AddScenery(Atlas& atlas);
// The tutorial's bubble, hand, cross, arrows and previous-page icon.
void AddTutorial(Atlas& atlas);

} // namespace artgen
