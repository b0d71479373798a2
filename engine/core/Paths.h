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

    // The packaged resource root (assets/Resources). Set by --resources or found
    // next to the executable, in its parent folders, or in the source tree.
    static std::filesystem::path ResourceRoot();
    static void SetResourceRoot(const std::filesystem::path& dir);
};

} // namespace engine
