/*
 * Builds the tags value from its JSON asset and looks tags up by a front-to-back scan, so of two
 * entries with the same name the first one wins.
 */
#include "diagnostics/DBGTags.h"

#include "engine/core/Errors.h"

namespace diag {

const DBGTag& DBGTags::GetTag(const std::string& tag) const
{
    for (const auto& entry : tags) {
        if (entry.tag == tag) {
            return entry;
        }
    }
    // The returned reference points into this object, so it must not outlive it or a change to its
    // tags.
    return defaultTag;
}

DBGTags DBGTags::FromJson(const nlohmann::json& json, const std::string& where)
{
    if (!json.is_object()) {
        throw engine::DataError(where + ": the tags asset must be an object");
    }
    DBGTags result;
    // Both keys are optional: a missing one leaves that member as constructed.
    if (auto it = json.find("defaultTag"); it != json.end()) {
        result.defaultTag = DBGTag::FromJson(*it, where + ": defaultTag");
    }
    if (auto it = json.find("tags"); it != json.end()) {
        if (!it->is_array()) {
            throw engine::DataError(where + ": \"tags\" is not an array");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            result.tags.push_back(DBGTag::FromJson((*it)[i], where + ": tags[" + std::to_string(i) + "]"));
        }
    }
    return result;
}

} // namespace diag
