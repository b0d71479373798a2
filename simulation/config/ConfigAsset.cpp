#include "simulation/config/ConfigAsset.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace sim {

nlohmann::json ParseAssetText(std::string_view text, const std::string& file)
{
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw engine::DataError(file + ": not valid JSON: " + e.what());
    }
}

void CheckResourcePath(const AssetField& field)
{
    const std::string path = field.AsString();
    if (path.empty()) {
        field.Fail("empty resource path");
    }
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
        field.Fail("\"" + path + "\" is not a resource path below the resource root");
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            field.Fail("\"" + path + "\" is not a resource path below the resource root");
        }
        start = end + 1;
    }
}

std::string AssetFileName(const engine::JsonAsset& asset)
{
    return asset.path + ".json";
}

} // namespace sim
