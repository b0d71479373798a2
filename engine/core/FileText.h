#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file given on the command line or found in the resources.
// Opening a folder as a stream succeeds on Linux and then reads nothing, which
// made a folder passed as a file run as if the file were empty; this refuses
// anything but a readable regular file. Throws engine::DataError with the
// text `what` 'PATH' and the reason ("is a folder", "cannot be opened: ...").
std::string ReadFileText(const std::filesystem::path& file, const std::string& what);

} // namespace engine
