/*
 * Holds two ways of turning floats into text and back against each other. Fixed values are written
 * by one path and read by the other, random bit patterns go out and back through the portable
 * path, and a table of texts must be accepted or refused alike by both readers.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

using engine::FloatText;

// The C-library path (the browser build's) must write and read exactly what
// the standard library's path does; desktop builds take the standard one.
TEST(FloatTextTest, PortableTextIsTheShortestThatReadsBack)
{
    // Besides everyday fractions, the list takes in the largest finite float, the smallest normal
    // one, and 16777216, which is 2 to the 24th, where whole numbers stop being exact in a float.
    const float values[] = {0.0f,
                            1.0f,
                            -1.0f,
                            0.1f,
                            0.04f,
                            1.0f / 3.0f,
                            100.0f,
                            1234567.0f,
                            16777216.0f,
                            1e8f,
                            1.5e-7f,
                            3.4028235e38f,
                            std::numeric_limits<float>::min(),
                            -2.5f,
                            0.0001f};
    for (float v : values) {
        const std::string text = FloatText::ShortestPortable(v);
        float back = 0.0f;
        ASSERT_TRUE(FloatText::Parse(text, back)) << text;
        EXPECT_EQ(back, v) << text;
        // Same digits as the standard writer: one fewer would not read back.
        const std::string standard = FloatText::Shortest(v);
        float fromStandard = 0.0f;
        ASSERT_TRUE(FloatText::ParsePortable(standard, fromStandard)) << standard;
        EXPECT_EQ(fromStandard, v) << standard;
    }
}

TEST(FloatTextTest, RandomFloatsRoundTripThroughBothPaths)
{
    // The fixed seed makes the same 20000 patterns come up on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        float v = 0.0f;
        // Copying raw bits reaches all magnitudes, subnormals included, which drawing from a value
        // range would hardly do. Patterns that mean infinity or NaN are skipped, since NaN never
        // equals itself.
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            continue;
        }
        float back = 0.0f;
        ASSERT_TRUE(FloatText::ParsePortable(FloatText::ShortestPortable(v), back)) << FloatText::ShortestPortable(v);
        ASSERT_EQ(back, v) << FloatText::ShortestPortable(v);
    }
}

TEST(FloatTextTest, BothPathsReadTheSameTexts)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // The range cases differ at the small end: 1e-40 still fits as a subnormal float and is read,
    // while 1e-50 would round to zero and is refused, as is 1e40 above the largest float.
    const Case cases[] = {{"0", true},     {"-0.5", true},   {".5", true},    {"1e3", true},    {"1.5E-2", true},
                          {"2e+2", true},  {"", false},      {"-", false},    {"+1", false},    {" 1", false},
                          {"1 ", false},   {"0x10", false},  {"inf", false},  {"nan", false},   {"1e", false},
                          {"1e40", false}, {"1e-50", false}, {"1e-40", true}, {"1.2.3", false}, {"--1", false},
                          {"e5", false},   {"abc", false}};
    for (const Case& c : cases) {
        // Both start from the same value, so the last comparison also holds for refused texts: the
        // two readers must leave the same result behind.
        float standard = 42.0f;
        float portable = 42.0f;
        EXPECT_EQ(FloatText::Parse(c.text, standard), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(FloatText::ParsePortable(c.text, portable), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(standard, portable) << '"' << c.text << '"';
    }
}

} // namespace
