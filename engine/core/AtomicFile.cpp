/*
 * Replaces a file by filling a sibling whose name has .tmp appended and renaming it into place.
 * The data is synced before the rename and the folder after it, so the new name does not reach the
 * disk ahead of its bytes.
 */
#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text)
{
    std::error_code ec;
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    auto tmp = file;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) {
        return "cannot create " + tmp.string() + " (" + std::strerror(errno) + ")";
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The call stands before `&& ok` so that it still runs after an earlier step failed.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    const int writeErrno = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return "cannot write " + tmp.string() + " (" + std::strerror(writeErrno) + ")";
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is copied first because the remove below overwrites ec.
        const std::string why = ec.message();
        std::filesystem::remove(tmp, ec);
        return "cannot replace " + file.string() + " (" + why + ")";
    }
    // A bare file name has no parent path, so its folder is the current one.
    const std::string folder = file.parent_path().empty() ? std::string(".") : file.parent_path().string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return {};
}

} // namespace engine
