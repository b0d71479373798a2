/*
 * Merges the ".json" files of two or three folders into one list and derives save paths from the
 * last folder. The order of m_Folders is the whole precedence rule: a later folder overrides an
 * earlier one and the last one takes the saves. Nothing is cached, so List, and Find through it,
 * see the disk as it is at each call. The optional levels folder is one value for the whole
 * program, which Default copies into the library it builds, so SetLevelsDir has to come before
 * Default.
 */
#include "editor/LevelLibrary.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Paths.h"

#include <algorithm>

namespace editor {

namespace {

std::optional<std::filesystem::path>& LevelsDirValue()
{
    static std::optional<std::filesystem::path> dir;
    return dir;
}

const bool registered = engine::ClassWide::Register("LevelLibrary", [] { LevelsDirValue().reset(); });

} // namespace

LevelLibrary::LevelLibrary(std::filesystem::path shippedDir, std::filesystem::path userDir,
                           std::optional<std::filesystem::path> levelsDir)
{
    // Two folders are pushed in every case, so back() in SaveFolder has an element.
    m_Folders.push_back(std::move(shippedDir));
    m_Folders.push_back(std::move(userDir));
    if (levelsDir) {
        m_Folders.push_back(std::move(*levelsDir));
    }
}

LevelLibrary LevelLibrary::Default()
{
    return LevelLibrary(engine::Paths::ResourceRoot() / "Saves", engine::Paths::UserDataDir() / "levels",
                        LevelsDirValue());
}

void LevelLibrary::SetLevelsDir(const std::filesystem::path& dir)
{
    if (dir.empty()) {
        LevelsDirValue().reset();
    } else {
        LevelsDirValue() = dir;
    }
}

std::optional<std::filesystem::path> LevelLibrary::LevelsDir()
{
    return LevelsDirValue();
}

std::vector<LevelLibrary::Entry> LevelLibrary::List() const
{
    std::vector<Entry> entries;
    for (const std::filesystem::path& folder : m_Folders) {
        std::vector<Entry> found;
        std::error_code ec;
        // The error_code overloads do not throw: a folder that is missing or cannot be opened adds
        // nothing and the next one is read.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
                found.push_back({it->path().stem().string(), it->path()});
            }
        }
        // Directory iteration has no specified order.
        std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        for (Entry& e : found) {
            auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.name == e.name; });
            if (same != entries.end()) {
                // Only the path changes: shipped A and B with the user's B and C list as A, B (the
                // user's file), C.
                same->file = e.file;
            } else {
                entries.push_back(std::move(e));
            }
        }
    }
    return entries;
}

std::optional<LevelLibrary::Entry> LevelLibrary::Find(const std::string& name) const
{
    for (Entry& e : List()) {
        if (e.name == name) {
            return e;
        }
    }
    return std::nullopt;
}

const std::filesystem::path& LevelLibrary::SaveFolder() const
{
    return m_Folders.back();
}

std::filesystem::path LevelLibrary::SaveFile(const std::string& name) const
{
    return SaveFolder() / (name + ".json");
}

} // namespace editor
