#pragma once

#include "engine/core/Resources.h"

#include <memory>
#include <string>

namespace fw {

// Loads configuration assets of one kind by resource path. T provides
// `static constexpr const char* KIND` (the asset's "kind") and
// `static T FromJson(const engine::JsonAsset&)`. Stateless; nothing is
// created at run time.
class AssetObjectHelper {
public:
    static constexpr const char* RESOURCES = "Resources";

    // The asset at the resource path (without extension) when it exists and is
    // of T's kind, else nullptr. An unreadable file is a DataError (from the
    // resource loader), which the caller's boundary reports.
    template <class T> static std::shared_ptr<T> LoadOrCreateConfigAsset(const std::string& path)
    {
        const auto asset = engine::Resources::Load(path);
        if (!asset || asset->kind != T::KIND) {
            return nullptr;
        }
        return std::make_shared<T>(T::FromJson(*asset));
    }
};

} // namespace fw
