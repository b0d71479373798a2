#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace diag {

// Fills "{0}"-style placeholders of a format with the given texts: "{n}" and
// "{n:anything}" become args[n]; "{{" and "}}" are literal braces. A placeholder
// whose index has no argument, or that is not well formed, is kept as written,
// so a bad format shows up in the output instead of failing the log call.
// Argument texts are inserted as they are (never expanded again).
std::string FormatString(std::string_view format, const std::vector<std::string>& args);

} // namespace diag
