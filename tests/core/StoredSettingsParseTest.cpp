#include "engine/core/Errors.h"
#include "engine/core/StoredSettings.h"

#include <gtest/gtest.h>

namespace {

// Texts the fuzzer found: a mistyped format must be rejected as a settings-file
// fault, not escape as a JSON library error; a number out of range must be
// left out, never converted.
TEST(StoredSettingsParseTest, MistypedFormatIsADataErrorAndOutOfRangeNumbersAreLeftOut)
{
    for (const char* text : {R"({"format":5,"values":{}})", R"({"format":null,"values":{}})"}) {
        EXPECT_THROW(engine::StoredSettings::Parse(text), engine::DataError) << text;
    }
    const char* outOfRange[] = {
        R"({"format":"roadsiege-settings","values":{"k":{"float":1e300}}})",
        R"({"format":"roadsiege-settings","values":{"k":{"float":-3.5e38}}})",
        R"({"format":"roadsiege-settings","values":{"k":{"int":2147483648}}})",
        R"({"format":"roadsiege-settings","values":{"k":{"int":-2147483649}}})",
        R"({"format":"roadsiege-settings","values":{"k":{"int":18446744073709551615}}})",
    };
    for (const char* text : outOfRange) {
        const auto parsed = engine::StoredSettings::ParseFile(text);
        EXPECT_TRUE(parsed.values.empty()) << text;
        EXPECT_EQ(parsed.problems.size(), 1u) << text;
        EXPECT_EQ(parsed.droppedJson.count("k"), 1u) << text;
    }
    const auto values =
        engine::StoredSettings::Parse(R"({"format":"roadsiege-settings","values":{"k":{"float":3.4e38}}})");
    EXPECT_EQ(std::get<float>(values.at("k")), 3.4e38f);
}

} // namespace
