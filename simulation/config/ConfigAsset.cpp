/*
 * Parses asset text and checks resource paths, turning faults into engine::DataError with the file
 * named.
 */
#include "simulation/config/ConfigAsset.h"

#include "engine/core/Errors.h"
#include "engine/core/ResourcePath.h"

#include <algorithm>

namespace sim {

nlohmann::json ParseAssetText(std::string_view text, const std::string& file)
{
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as DataError so that callers handle one error type for syntax and field faults
        // alike.
        throw engine::DataError(file + ": not valid JSON: " + e.what());
    }
}

void CheckResourcePath(const AssetField& field)
{
    const std::string path = field.AsString();
    // Tested apart so that an empty text gets its own message.
    if (path.empty()) {
        field.Fail("empty resource path");
    }
    if (!engine::IsResourcePath(path)) {
        field.Fail("\"" + path + "\" is not a resource path below the resource root");
    }
}

std::string AssetFileName(const engine::JsonAsset& asset)
{
    return asset.path + ".json";
}

} // namespace sim
