/*
 * Expands a format in one pass from left to right, with i at the next unread character. Argument
 * texts go straight to the output and are not scanned.
 */
#include "diagnostics/StringFormat.h"

namespace diag {

std::string FormatString(std::string_view format, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // "{" digits [":" anything-but-braces] "}"
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool hasDigits = false;
        bool tooLarge = false;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
            // Tested before the multiplication, so index never exceeds 100000 * 10 + 9 and cannot
            // overflow, however many digits follow.
            if (index > 100000) {
                tooLarge = true;
            } else {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
            }
            hasDigits = true;
            ++j;
        }
        // The text after the colon is skipped and has no effect: "{0:F2}" gives the same as "{0}".
        if (hasDigits && j < format.size() && format[j] == ':') {
            while (j < format.size() && format[j] != '}' && format[j] != '{') {
                ++j;
            }
        }
        if (hasDigits && !tooLarge && j < format.size() && format[j] == '}' && index < args.size()) {
            out += args[index];
            i = j + 1;
            continue;
        }
        // Scanning resumes right after the brace, so later placeholders still work: "{0:{0}" with
        // the argument "a" gives "{0:a".
        out += c; // not a usable placeholder: keep the brace literally
        ++i;
    }
    return out;
}

} // namespace diag
