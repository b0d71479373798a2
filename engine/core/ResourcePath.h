#pragma once

#include <string_view>

namespace engine {

// Whether a path read from a data file (a configuration reference, an atlas's
// picture, an art manifest entry, a sound clip) stays below the folder it is
// resolved against: relative, '/'-separated, with no empty, "." or ".."
// part, no backslash and no NUL. Data files name files of their own package;
// an absolute path or a climb out of the folder would let a damaged or
// crafted file read anything on the machine.
bool IsResourcePath(std::string_view path);

} // namespace engine
