#pragma once

#include <string>
#include <string_view>

namespace engine {

// Floats as decimal text, the same in every build: Shortest gives the fewest
// significant digits that read back as the very same float, Parse reads a
// plain decimal number (digits, one point, an exponent; a leading minus)
// and nothing else: no blanks, no plus sign, no hexadecimal, no "inf", and
// the whole text or it fails. Where the standard library has std::to_chars
// and std::from_chars for floats, they do the work; where it does not (the
// browser build's C++ library), the C library does, with the same results:
// the *Portable functions are that path, public so that desktop tests hold
// it to the standard one.
class FloatText {
public:
    static std::string Shortest(float value);
    // False (and `out` left alone) when the text is not such a number or is
    // out of the float's range.
    static bool Parse(std::string_view text, float& out);

    static std::string ShortestPortable(float value);
    static bool ParsePortable(std::string_view text, float& out);
};

} // namespace engine
