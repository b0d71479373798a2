#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One packaged resource that is a JSON asset: its name (the file name without
// extension), its resource path (relative to the root, without extension), the
// kind it names, and its content.
struct JsonAsset {
    std::string name;
    std::string path;
    std::string kind;
    nlohmann::json data;
};

// Loading of packaged resources by folder and kind. Every configuration asset is
// a JSON file under the resource root that names its kind in a top-level "kind"
// key. A folder is searched with its sub-folders; assets come back sorted by
// resource path, which is what "the first asset of a kind in a folder" means.
//
// A JSON file that cannot be parsed fails with engine::DataError naming the file
// and the fault; a file of another kind is passed over.
class Resources {
public:
    // Every asset of `kind` below `folder` ("Configs/Town/", "/Configs/Town" and
    // "Configs/Town" are the same folder).
    static std::vector<JsonAsset> LoadAll(const std::string& folder, const std::string& kind);
    // The first asset of `kind` below `folder`, or none.
    static std::optional<JsonAsset> LoadFirst(const std::string& folder, const std::string& kind);
    // The asset at a resource path ("Shared/MapSize" is Shared/MapSize.json), or
    // none when there is no such file.
    static std::optional<JsonAsset> Load(const std::string& path);
    // The file behind a resource path of any type (a picture, a clip), by trying
    // the path as given and with the usual extensions; empty when missing.
    static std::filesystem::path FindFile(const std::string& path, const std::vector<std::string>& extensions = {});
    // `base` when it is a file, else the first of `base` with each of
    // `extensions` appended that is one; empty when none is. The asset
    // manager probes its own search roots with it.
    static std::filesystem::path ProbeFile(const std::filesystem::path& base,
                                           const std::vector<std::string>& extensions);

    // Reads and parses one JSON asset file; throws DataError naming the file.
    static JsonAsset ReadAsset(const std::filesystem::path& file);
    static std::string NormalizeFolder(const std::string& folder);
};

} // namespace engine
