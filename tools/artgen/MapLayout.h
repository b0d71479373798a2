#pragma once

#include <string>
#include <vector>

namespace artgen {

// A point or size in the level map's reference units (the canvas reference is 1280 x 720).
struct MapPoint {
    double x = 0;
    double y = 0;
};

// The level map layout file (assets/Resources/Map/LevelMapLayout.json): the map's content
// size and the marker centres in level order, measured from the map's top-left. The game
// reads the same file at run time to place the markers; the art tool reads it to draw the
// trail, the clearings and everything kept clear of them. A plain value; Load never keeps
// the file open.
class MapLayout {
public:
    // Reads and checks the file. Throws std::runtime_error naming the file when it cannot
    // be read, is not JSON, is not of kind "LevelMapLayout", or has a size that is not
    // positive or a marker outside the map.
    static MapLayout Load(const std::string& path);

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    const std::vector<MapPoint>& Markers() const { return m_markers; }

private:
    double m_width = 0;
    double m_height = 0;
    std::vector<MapPoint> m_markers;
};

} // namespace artgen
