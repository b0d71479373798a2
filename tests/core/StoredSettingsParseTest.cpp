#include "engine/core/Errors.h"
#include "engine/core/StoredSettings.h"

#include <gtest/gtest.h>

namespace {

// Texts the fuzzer found: each must be rejected as a settings-file fault, not
// escape as a JSON library error or convert a number out of range.
TEST(StoredSettingsParseTest, MistypedFormatAndOutOfRangeFloatsAreDataErrors)
{
    const char* texts[] = {
        R"({"format":5,"values":{}})",
        R"({"format":null,"values":{}})",
        R"({"format":"roadsiege-settings","values":{"k":{"float":1e300}}})",
        R"({"format":"roadsiege-settings","values":{"k":{"float":-3.5e38}}})",
    };
    for (const char* text : texts) {
        EXPECT_THROW(engine::StoredSettings::Parse(text), engine::DataError) << text;
    }
    const auto values =
        engine::StoredSettings::Parse(R"({"format":"roadsiege-settings","values":{"k":{"float":3.4e38}}})");
    EXPECT_EQ(std::get<float>(values.at("k")), 3.4e38f);
}

} // namespace
