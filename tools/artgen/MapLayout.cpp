/*
 * Turns a JSON layout file into a MapLayout and returns it once its contents have passed the
 * checks. The checks go from the outside in (open, parse, kind, shape, size, markers) because
 * later ones lean on earlier ones: markers are compared with a size already known to be positive.
 * A failed check throws with the path in its message, so no half-filled layout reaches the caller.
 */
#include "MapLayout.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace artgen {

namespace {

double Number(const nlohmann::json& v, const std::string& path, const char* what)
{
    if (!v.is_number()) {
        throw std::runtime_error("'" + path + "': " + what + " is not a number");
    }
    return v.get<double>();
}

} // namespace

MapLayout MapLayout::Load(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read the map layout '" + path + "'");
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("'" + path + "' is not JSON: " + e.what());
    }
    if (!doc.is_object() || doc.value("kind", "") != "LevelMapLayout") {
        throw std::runtime_error("'" + path + "' is not of kind \"LevelMapLayout\"");
    }
    // doc is not const, so operator[] inserts a null for a missing key instead of failing; the
    // is_array tests below then reject it.
    const auto& size = doc["size"];
    const auto& markers = doc["markers"];
    if (!size.is_array() || size.size() != 2 || !markers.is_array()) {
        throw std::runtime_error("'" + path + "' needs \"size\": [W, H] and a \"markers\" list");
    }
    MapLayout layout;
    layout.m_width = Number(size[0], path, "the width");
    layout.m_height = Number(size[1], path, "the height");
    if (layout.m_width <= 0 || layout.m_height <= 0) {
        throw std::runtime_error("'" + path + "': the map size must be positive");
    }
    for (const auto& m : markers) {
        if (!m.is_array() || m.size() != 2) {
            throw std::runtime_error("'" + path + "': a marker is not [x, y]");
        }
        MapPoint p{Number(m[0], path, "a marker's x"), Number(m[1], path, "a marker's y")};
        // The edges count as inside: on a map 1280 wide, x = 1280 passes and 1280.5 throws.
        if (p.x < 0 || p.y < 0 || p.x > layout.m_width || p.y > layout.m_height) {
            throw std::runtime_error("'" + path + "': a marker lies outside the map");
        }
        layout.m_markers.push_back(p);
    }
    return layout;
}

} // namespace artgen
