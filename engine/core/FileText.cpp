/*
 * Loads a file's bytes unchanged into a string and turns each failure it detects into a DataError
 * naming the file.
 */
#include "engine/core/FileText.h"

#include "engine/core/Errors.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

std::string ReadFileText(const std::filesystem::path& file, const std::string& what)
{
    const std::string name = what + " '" + file.string() + "'";
    std::error_code ec;
    // With ec passed, a missing file does not throw here; it fails at the open below, which gives
    // the reason.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        throw DataError(name + " is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DataError(name + " cannot be opened: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream because an empty file sets the fail state on `text`, yet is a valid
    // empty result.
    if (in.bad()) {
        throw DataError(name + " could not be read: " + std::strerror(errno));
    }
    return text.str();
}

} // namespace engine
