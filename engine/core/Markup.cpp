#include "engine/core/Markup.h"

#include <array>

namespace engine {

namespace {

// The length of the tag at the start of `rest`, or 0 when it is not one of
// the rich-text tags.
std::size_t TagLength(std::string_view rest)
{
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) {
        return 0;
    }
    std::string_view inner = rest.substr(1, close - 1);
    if (!inner.empty() && inner.front() == '/') {
        inner.remove_prefix(1);
    }
    const std::size_t equals = inner.find('=');
    const std::string_view name = inner.substr(0, equals);
    static constexpr std::array<std::string_view, 4> NAMES{"color", "b", "i", "size"};
    for (const std::string_view known : NAMES) {
        if (name == known) {
            // A bare name, or a value for the two tags that take one.
            const bool takesValue = known == "color" || known == "size";
            const bool valid = equals == std::string_view::npos || (takesValue && equals + 1 < inner.size());
            return valid ? close + 1 : 0;
        }
    }
    return 0;
}

} // namespace

std::string StripMarkup(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            if (const std::size_t length = TagLength(text.substr(i)); length > 0) {
                i += length;
                continue;
            }
        }
        plain += text[i];
        ++i;
    }
    return plain;
}

} // namespace engine
