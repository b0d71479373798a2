/*
 * Turns folder and resource paths into files under Paths::ResourceRoot and loads JSON assets from
 * them. LoadAll gathers and sorts the files, parses each through ReadAsset and keeps the wanted
 * kind; LoadFirst takes the front of that list, while Load goes straight to one file. A missing
 * file or folder gives an empty result, whereas a file that is found but malformed throws
 * DataError.
 */
#include "engine/core/Resources.h"
#include "engine/core/FileText.h"

#include "engine/core/Errors.h"
#include "engine/core/Paths.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

std::string Resources::NormalizeFolder(const std::string& folder)
{
    std::string f = folder;
    // Leading slashes must go because joining an absolute path to the root with operator/ would
    // discard the root.
    while (!f.empty() && (f.front() == '/' || f.front() == '\\')) {
        f.erase(f.begin());
    }
    while (!f.empty() && (f.back() == '/' || f.back() == '\\')) {
        f.pop_back();
    }
    return f;
}

JsonAsset Resources::ReadAsset(const std::filesystem::path& file)
{
    const std::string text = ReadFileText(file, "the asset");
    JsonAsset asset;
    try {
        asset.data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw DataError(file.string() + ": not valid JSON: " + e.what());
    }
    if (!asset.data.is_object()) {
        throw DataError(file.string() + ": an asset must be a JSON object");
    }
    auto kind = asset.data.find("kind");
    if (kind == asset.data.end() || !kind->is_string()) {
        throw DataError(file.string() + ": the asset has no \"kind\" text");
    }
    asset.kind = kind->get<std::string>();
    asset.name = file.stem().string();
    std::error_code ec;
    auto rel = std::filesystem::relative(file, Paths::ResourceRoot(), ec);
    std::filesystem::path resourcePath = ec ? file : rel;
    // For Shared/MapSize.json under the root this gives "Shared/MapSize", the form Load accepts.
    asset.path = resourcePath.replace_extension().generic_string();
    return asset;
}

std::vector<JsonAsset> Resources::LoadAll(const std::string& folder, const std::string& kind)
{
    const auto dir = Paths::ResourceRoot() / NormalizeFolder(folder);
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && it->path().extension() == ".json") {
                files.push_back(it->path());
            }
        }
    }
    // Directory iteration has no specified order; sorting makes the result, and so LoadFirst's
    // choice, repeatable.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.generic_string() < b.generic_string(); });
    std::vector<JsonAsset> result;
    for (const auto& file : files) {
        // The kind is known only after parsing, so a malformed file of any kind below the folder
        // fails the whole call.
        JsonAsset asset = ReadAsset(file);
        if (asset.kind == kind) {
            result.push_back(std::move(asset));
        }
    }
    return result;
}

std::optional<JsonAsset> Resources::LoadFirst(const std::string& folder, const std::string& kind)
{
    auto all = LoadAll(folder, kind);
    if (all.empty()) {
        return std::nullopt;
    }
    return std::move(all.front());
}

std::optional<JsonAsset> Resources::Load(const std::string& path)
{
    // The extension is appended as text, so a name with a dot keeps it: "a.b" becomes "a.b.json".
    auto file = Paths::ResourceRoot() / (NormalizeFolder(path) + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    return ReadAsset(file);
}

std::filesystem::path Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions)
{
    return ProbeFile(Paths::ResourceRoot() / NormalizeFolder(path), extensions);
}

std::filesystem::path Resources::ProbeFile(const std::filesystem::path& base,
                                           const std::vector<std::string>& extensions)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) {
        return base;
    }
    for (const auto& ext : extensions) {
        auto candidate = base;
        // Appends without a separator, so each extension must bring its own dot; the copy keeps
        // base unchanged for the next try.
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

} // namespace engine
