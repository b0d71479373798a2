#include "engine/core/FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FloatText::Shortest(float value)
{
#ifdef __cpp_lib_to_chars
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    return ShortestPortable(value);
#endif
}

bool FloatText::Parse(std::string_view text, float& out)
{
#ifdef __cpp_lib_to_chars
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || ec != std::errc() || p != end || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
#else
    return ParsePortable(text, out);
#endif
}

std::string FloatText::ShortestPortable(float value)
{
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value < 0.0f ? "-inf" : "inf");
    }
    // A float needs at most 9 significant digits to read back exactly.
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    // %g writes "1e+08" and "1.5e-07"; to_chars writes the exponent with at
    // least two digits too, so the texts agree.
    return buffer;
}

bool FloatText::ParsePortable(std::string_view text, float& out)
{
    // strtof reads more than a plain number (blanks, "+", hexadecimal,
    // "inf"); those are refused before it sees the text.
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '-') {
            // Only first, or right after the exponent's letter.
            if (i != 0 && text[i - 1] != 'e' && text[i - 1] != 'E') {
                return false;
            }
        } else if (c == '+') {
            if (i == 0 || (text[i - 1] != 'e' && text[i - 1] != 'E')) {
                return false;
            }
        } else if (c != '.' && c != 'e' && c != 'E') {
            return false;
        }
    }
    if (!digit) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // ERANGE also comes with a subnormal result, which from_chars takes; only
    // a number beyond the range (an infinity, or a non-zero text read as 0)
    // is refused, as from_chars refuses it.
    const bool outOfRange = errno == ERANGE && (value == 0.0f || !std::isfinite(value));
    if (end != copy.c_str() + copy.size() || outOfRange || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

} // namespace engine
