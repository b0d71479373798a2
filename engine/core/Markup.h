#pragma once

#include <string>
#include <string_view>

namespace engine {

// The rich-text tags that log lines carry for the on-screen error display
// (`<color=#FF8800>`, `<b>`, `<i>`, `<size=20>` and their closing forms).
// Plain-text sinks (the terminal, a log file) take the text without them.
// Only these tag names count as markup: any other `<` (a comparison, "<3",
// an unknown or unclosed tag) is kept as written.
std::string StripMarkup(std::string_view text);

} // namespace engine
