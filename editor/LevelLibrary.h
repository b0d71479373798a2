#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// The level assets the editor offers and where it writes: the shipped levels
// (the resource root's "Saves"), the user's levels folder in the data folder
// ("levels") and, when given (--levels-dir, a designer's source checkout),
// one more folder. Saving goes to the last of these. An asset in a later
// folder stands in for the one of the same name before it, so an edited copy
// of a shipped level is what the load list offers. Reads folder listings
// only; it never parses an asset.
class LevelLibrary {
public:
    struct Entry {
        std::string name;
        std::filesystem::path file;
    };

    LevelLibrary(std::filesystem::path shippedDir, std::filesystem::path userDir,
                 std::optional<std::filesystem::path> levelsDir = std::nullopt);
    // The game's folders: ResourceRoot()/Saves, UserDataDir()/levels, and the
    // --levels-dir folder when set.
    static LevelLibrary Default();
    // The --levels-dir folder for the runs that follow; empty clears it.
    static void SetLevelsDir(const std::filesystem::path& dir);
    static std::optional<std::filesystem::path> LevelsDir();

    // Every "*.json" asset of the folders, shipped ones by name, then the
    // others by name; a name seen before keeps its place and takes the later
    // file.
    std::vector<Entry> List() const;
    // The listed asset named `name`, if any.
    std::optional<Entry> Find(const std::string& name) const;
    // The folder saves go to, and the file of a level named `name` there.
    const std::filesystem::path& SaveFolder() const;
    std::filesystem::path SaveFile(const std::string& name) const;

private:
    std::vector<std::filesystem::path> m_Folders;
};

} // namespace editor
