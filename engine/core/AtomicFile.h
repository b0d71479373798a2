#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `text` as the whole of `file` so that a reader, a crash or a power
// cut sees either the old file or the new one, never a part: a temporary file
// beside it is written, flushed to the disk and renamed over it, and the
// folder entry is synced. Returns an empty text, or what failed (the
// temporary file is removed then and the old file stays).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

} // namespace engine
