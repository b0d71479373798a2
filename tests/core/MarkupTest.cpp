/*
 * Checks that rich text tags are taken out of a message, first by calling the stripping function
 * on a table of texts, then through the log, where stderr gets the plain text and subscribers the
 * original.
 */
#include "engine/core/Markup.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct MarkupCase {
    const char* text;
    const char* plain;
};

// Tags are judged one by one and not in pairs: in the bold case the opening tag with a value
// stays, yet its closing tag is removed.
const MarkupCase CASES[] = {
    // The tagged logger's own shape.
    {"<color=#FF8800><b>[Audio]</b> No clip found!</color>", "[Audio] No clip found!"},
    {"1.234 <color=#808080><b>[Default]</b> oops</color>", "1.234 [Default] oops"},
    {"<i>slanted</i> and <size=20>big</size>", "slanted and big"},
    // Text that only looks like markup stays as written.
    {"3 < 4 and 5 > 2", "3 < 4 and 5 > 2"},
    {"I <3 towns", "I <3 towns"},
    {"<color> without a value is a bare tag", " without a value is a bare tag"},
    {"<b=1>bold takes no value</b>", "<b=1>bold takes no value"},
    {"<size=>no value", "<size=>no value"},
    {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
    {"<color=#FF0000 never closed", "<color=#FF0000 never closed"},
    {"", ""},
};

TEST(MarkupTest, StripsTheRichTextTagsAndNothingElse)
{
    for (const MarkupCase& c : CASES) {
        EXPECT_EQ(engine::StripMarkup(c.text), c.plain) << c.text;
    }
}

TEST(MarkupTest, TheTerminalGetsPlainTextAndTheEventKeepsTheMarkup)
{
    const bool wasEnabled = engine::Log::ConsoleEnabled();
    // Console output is switched on for the captured warning, whatever the setting was before, and
    // the old setting is put back afterwards.
    engine::Log::SetConsoleEnabled(true);
    std::vector<std::string> heard;
    auto token = engine::Log::OnMessage().Subscribe(
        [&](const std::string& text, const std::string&, engine::ELogType) { heard.push_back(text); });
    testing::internal::CaptureStderr();
    engine::Log::Warning("<color=#FF8800><b>[Audio]</b> No clip found!</color>");
    const std::string terminal = testing::internal::GetCapturedStderr();
    // The handler holds a reference to the local list, so it must be gone before this test
    // returns.
    engine::Log::OnMessage().Unsubscribe(token);
    engine::Log::SetConsoleEnabled(wasEnabled);

    EXPECT_EQ(terminal, "warning: [Audio] No clip found!\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"<color=#FF8800><b>[Audio]</b> No clip found!</color>"}));
}

} // namespace
