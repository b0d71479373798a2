#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {
std::filesystem::path g_DataDir;
std::filesystem::path g_ResourceRoot;

std::filesystem::path ExecutableDir()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}
} // namespace

std::filesystem::path Paths::UserDataDir()
{
    if (g_DataDir.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            g_DataDir = std::filesystem::path(xdg) / "roadsiege";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            g_DataDir = std::filesystem::path(home) / ".local" / "share" / "roadsiege";
        } else {
            g_DataDir = std::filesystem::current_path() / "roadsiege-data";
        }
    }
    std::error_code ec;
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
    if (g_ResourceRoot.empty()) {
        // Look beside the executable and up the tree (build/bin → source root).
        for (auto dir = ExecutableDir(); !dir.empty(); dir = dir.parent_path()) {
            auto candidate = dir / "assets" / "Resources";
            std::error_code ec;
            if (std::filesystem::is_directory(candidate, ec)) {
                g_ResourceRoot = candidate;
                break;
            }
            if (dir == dir.parent_path()) {
                break;
            }
        }
#ifdef RS_DEFAULT_RESOURCE_ROOT
        if (g_ResourceRoot.empty()) {
            g_ResourceRoot = RS_DEFAULT_RESOURCE_ROOT;
        }
#endif
        if (g_ResourceRoot.empty()) {
            g_ResourceRoot = std::filesystem::current_path() / "assets" / "Resources";
        }
    }
    return g_ResourceRoot;
}

void Paths::SetResourceRoot(const std::filesystem::path& dir)
{
    g_ResourceRoot = dir;
}

} // namespace engine
