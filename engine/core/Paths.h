#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the program keeps the player's files and finds its packaged resources.
class Paths {
public:
    // The user's data folder: the one set by --data-dir, else
    // $XDG_DATA_HOME/roadsiege, else $HOME/.local/share/roadsiege, else
    // ./roadsiege-data. Created on first use.
    static std::filesystem::path UserDataDir();
    static void SetUserDataDir(const std::filesystem::path& dir);
    static void ResetUserDataDir();

    // The packaged resource root (assets/Resources). Set by --resources, else
    // the first that exists of: assets/Resources beside the executable or in
    // one of its parent folders (a build folder inside the source tree), the
    // installed data folder's Resources, the source tree the program was built
    // from, ./assets/Resources.
    static std::filesystem::path ResourceRoot();
    static void SetResourceRoot(const std::filesystem::path& dir);
    // The folders ResourceRoot looked at, for messages about missing resources
    // (or that it was given).
    static std::string ResourceRootSearch();

    // The folder of the running executable (the working folder when unknown).
    static std::filesystem::path ExecutableDir();
    // Where an installed game keeps its data: <prefix>/share/roadsiege beside
    // <prefix>/bin. Holds Resources/, art/ and audio/.
    static std::filesystem::path InstalledDataDir();
};

} // namespace engine
