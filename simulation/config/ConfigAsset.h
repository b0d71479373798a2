#pragma once

#include "engine/core/Resources.h"
#include "simulation/config/AssetField.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// What every configuration asset knows about itself: its asset name (the file
// name without extension; scenery and levels are looked up by it) and its
// resource path. Both are empty for an asset parsed from memory.
struct ConfigAsset {
    std::string name;
    std::string path;
};

// Parses the text of one asset file; malformed JSON fails with engine::DataError
// naming `file`.
nlohmann::json ParseAssetText(std::string_view text, const std::string& file);

// Checks that a resource path written inside an asset stays below the resource
// root (relative, no "." or ".." parts, no backslashes); fails with DataError
// naming the field otherwise.
void CheckResourcePath(const AssetField& field);

// The name a DataError gives a loaded asset file.
std::string AssetFileName(const engine::JsonAsset& asset);

// Builds a T from a loaded asset: T::FromJson on its content, then its name and
// resource path.
template <class T> std::unique_ptr<T> FromAsset(const engine::JsonAsset& asset)
{
    auto result = T::FromJson(asset.data, AssetFileName(asset));
    result->name = asset.name;
    result->path = asset.path;
    return result;
}

// Resolves a reference to another asset (a resource path text in `field`): the
// asset must exist and be of T's kind; fails with DataError naming the field.
template <class T> std::unique_ptr<T> LoadReferencedAsset(const AssetField& field)
{
    CheckResourcePath(field);
    const std::string path = field.AsString();
    auto asset = engine::Resources::Load(path);
    if (!asset) {
        field.Fail("no asset at resource path \"" + path + "\"");
    }
    if (asset->kind != T::KIND) {
        field.Fail("\"" + path + "\" is a " + asset->kind + ", expected a " + T::KIND);
    }
    return FromAsset<T>(*asset);
}

// Every asset of T's kind below `folder`, in resource path order.
template <class T> std::vector<std::unique_ptr<T>> LoadAllAssets(const std::string& folder)
{
    std::vector<std::unique_ptr<T>> result;
    for (const auto& asset : engine::Resources::LoadAll(folder, T::KIND)) {
        result.push_back(FromAsset<T>(asset));
    }
    return result;
}

} // namespace sim
