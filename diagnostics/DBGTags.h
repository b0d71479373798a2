#pragma once

#include "diagnostics/DBGTag.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace diag {

// The tags configuration asset (kind "DBGTags", resource path "DBGTags"): the
// known categories and the tag used for any other category. A plain value owned
// by DBG once set.
struct DBGTags {
    static constexpr const char* KIND = "DBGTags";

    DBGTag defaultTag;
    std::vector<DBGTag> tags;

    // The first entry whose name equals `tag` exactly, else the default tag.
    const DBGTag& GetTag(const std::string& tag) const;

    // Reads the asset's JSON ({"defaultTag": tag, "tags": [tag...]}); throws
    // engine::DataError naming `where` and the fault.
    static DBGTags FromJson(const nlohmann::json& json, const std::string& where);
};

} // namespace diag
