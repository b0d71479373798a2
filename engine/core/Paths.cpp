/*
 * Works out the program's folders from the running executable, the environment and the working
 * folder. The user data folder and the resource root are settled on first request and kept in
 * file-level variables, where an empty path means not chosen yet. A setter called before that
 * first request therefore replaces the search.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {
std::filesystem::path g_DataDir;
std::filesystem::path g_ResourceRoot;
std::string g_ResourceRootSearch;
} // namespace

std::filesystem::path Paths::ExecutableDir()
{
    std::error_code ec;
    // With the error code overload a failed read of the link does not throw but falls back to the
    // working folder.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path Paths::InstalledDataDir()
{
    // Folds the ".." as text, so /usr/bin gives /usr/share/roadsiege.
    return (ExecutableDir() / ".." / "share" / "roadsiege").lexically_normal();
}

std::filesystem::path Paths::UserDataDir()
{
    if (g_DataDir.empty()) {
        // A variable set to an empty string counts as unset; otherwise the result would be a
        // relative path.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            g_DataDir = std::filesystem::path(xdg) / "roadsiege";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            g_DataDir = std::filesystem::path(home) / ".local" / "share" / "roadsiege";
        } else {
            g_DataDir = std::filesystem::current_path() / "roadsiege-data";
        }
    }
    std::error_code ec;
    // Runs on every call, so a folder given to SetUserDataDir is created here too.
    std::filesystem::create_directories(g_DataDir, ec);
    return g_DataDir;
}

void Paths::SetUserDataDir(const std::filesystem::path& dir)
{
    g_DataDir = dir;
}
void Paths::ResetUserDataDir()
{
    g_DataDir.clear();
}

std::filesystem::path Paths::ResourceRoot()
{
    if (!g_ResourceRoot.empty()) {
        return g_ResourceRoot;
    }
    std::vector<std::filesystem::path> candidates;
    // Beside the executable and up the tree (build/bin → source root).
    for (auto dir = ExecutableDir(); !dir.empty(); dir = dir.parent_path()) {
        candidates.push_back(dir / "assets" / "Resources");
        // The parent of "/" is "/" itself, so without this check the walk would never end.
        if (dir == dir.parent_path()) {
            break;
        }
    }
    candidates.push_back(InstalledDataDir() / "Resources");
#ifdef RS_DEFAULT_RESOURCE_ROOT
    candidates.emplace_back(RS_DEFAULT_RESOURCE_ROOT);
#endif
    candidates.push_back(std::filesystem::current_path() / "assets" / "Resources");
    g_ResourceRootSearch.clear();
    std::string searched;
    for (const auto& candidate : candidates) {
        searched += (searched.empty() ? "" : ", ") + candidate.string();
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) {
            g_ResourceRoot = candidate;
            break;
        }
    }
    if (g_ResourceRoot.empty()) {
        // Keeps the last candidate, the one under the working folder, so later calls return it
        // without searching again.
        g_ResourceRoot = candidates.back();
        g_ResourceRootSearch = "no resource folder found (searched " + searched + ")";
    } else {
        g_ResourceRoot = g_ResourceRoot.lexically_normal();
        g_ResourceRootSearch = g_ResourceRoot.string() + " (searched " + searched + ")";
    }
    return g_ResourceRoot;
}

void Paths::SetResourceRoot(const std::filesystem::path& dir)
{
    g_ResourceRoot = dir;
    g_ResourceRootSearch = dir.string() + " (given by --resources or the caller)";
}

std::string Paths::ResourceRootSearch()
{
    // Makes sure the search has run and filled in the text.
    ResourceRoot();
    return g_ResourceRootSearch;
}

} // namespace engine
