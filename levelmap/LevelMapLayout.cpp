/*
 * Turns the level map's JSON into a size and a list of marker points, and tops the list up when it
 * is too short. Parse checks the data and throws at the first fault; FromJson hands such errors to
 * its caller, while Load logs them and carries on with a default layout. Load then adds markers
 * until every place asked for has one, and widens the map to fit.
 */
#include "levelmap/LevelMapLayout.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace levelmap {

namespace {

constexpr float STAND_IN_STEP = 130.0f;

LevelMapLayout Parse(const nlohmann::json& data, const std::string& file)
{
    const auto fail = [&file](const std::string& what) { return engine::DataError(file + ": " + what); };
    if (!data.is_object() || data.value("kind", "") != LevelMapLayout::KIND) {
        throw fail("not a LevelMapLayout");
    }
    LevelMapLayout layout;
    const auto& size = data.at("size");
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) {
        throw fail("\"size\" is not [width, height]");
    }
    layout.size = {size[0].get<float>(), size[1].get<float>()};
    // Written as a negation so that NaN is refused too.
    if (!(layout.size.x > 0.0f) || !(layout.size.y > 0.0f)) {
        throw fail("\"size\" is not positive");
    }
    for (const auto& marker : data.at("markers")) {
        if (!marker.is_array() || marker.size() != 2 || !marker[0].is_number() || !marker[1].is_number()) {
            throw fail("a marker is not [x, y]");
        }
        const engine::Vector2 at{marker[0].get<float>(), marker[1].get<float>()};
        // A number that fits a double can still become infinite as a float.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
            throw fail("a marker is not a finite point");
        }
        layout.markers.push_back(at);
    }
    return layout;
}

} // namespace

LevelMapLayout LevelMapLayout::FromJson(const std::string& text, const std::string& file)
{
    try {
        return Parse(nlohmann::json::parse(text), file);
    } catch (const engine::DataError&) {
        // Parse has already put the file name in this message, so it passes unwrapped.
        throw;
    } catch (const std::exception& e) {
        throw engine::DataError(file + ": " + e.what());
    }
}

LevelMapLayout LevelMapLayout::Load(int places)
{
    LevelMapLayout layout;
    try {
        if (auto asset = engine::Resources::Load(RESOURCE)) {
            layout = Parse(asset->data, asset->path);
        } else {
            engine::Log::Warning(std::string("No ") + RESOURCE + ": the level map stands its markers in a row");
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        layout = LevelMapLayout{};
    }
    // A zigzag along the middle, from where the file's path ends.
    while (static_cast<int>(layout.markers.size()) < places) {
        // With no markers yet, the first lands at x = 130, half the height minus 65, and the
        // second at x = 260, half the height plus 65.
        const std::size_t i = layout.markers.size();
        const engine::Vector2 last =
            i > 0 ? layout.markers.back() : engine::Vector2{STAND_IN_STEP, layout.size.y * 0.5f};
        const float y = layout.size.y * 0.5f + ((i % 2 == 0) ? -STAND_IN_STEP : STAND_IN_STEP) * 0.5f;
        layout.markers.push_back(i > 0 ? engine::Vector2{last.x + STAND_IN_STEP, y} : engine::Vector2{last.x, y});
    }
    // Covers the file's own markers too: one at x = 1000 needs a width of at least 1130, and a
    // wider map keeps its width.
    for (const engine::Vector2 at : layout.markers) {
        layout.size.x = std::max(layout.size.x, at.x + STAND_IN_STEP);
    }
    return layout;
}

} // namespace levelmap
