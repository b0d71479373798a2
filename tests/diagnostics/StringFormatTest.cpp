/*
 * Runs diag::FormatString over a table of formats and arguments, and checks that placeholders it
 * cannot fill come back unchanged.
 */
#include "diagnostics/StringFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(StringFormatTest, FillsPlaceholdersAndKeepsWhatItCannotFill)
{
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // With one argument, {2} has no value and stays as written, while {0:0.00} still gives x: the
    // part after the colon changes nothing here.
    const Case cases[] = {
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0:0.00}", {"x"}, "x"},
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"}} {{", {}, "} {"},
        {"{2}", {"a"}, "{2}"},
        {"{", {"a"}, "{"},
        {"{0", {"a"}, "{0"},
        {"{x}", {"a"}, "{x}"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"{0}", {"{0}"}, "{0}"}, // an argument is not expanded again
        {"no placeholders", {"a"}, "no placeholders"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(diag::FormatString(c.format, c.args), c.expected) << c.format;
    }
}

} // namespace
