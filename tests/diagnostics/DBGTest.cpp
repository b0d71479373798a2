/*
 * Checks how DBG turns a message and a category into a line in the engine log. Most tests install
 * a small tag table through SetUpTags, capture the log, call one of the logging forms and compare
 * the exact text and type. The category picks a tag, and the tag decides colour, bold name and
 * whether the message passes at all. The table, clock and flags are shared by the whole class, so
 * they are set before the first message of a test.
 */
#include "diagnostics/DBG.h"

#include "engine/core/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using diag::DBG;
using diag::DBGTag;
using diag::DBGTags;
using diag::Severity;

// Builds a tag that shows everything by default; pass false or a higher severity to make it drop
// messages.
DBGTag Tag(std::string name, engine::Color color, bool show = true, Severity min = Severity::Log)
{
    DBGTag t;
    t.tag = std::move(name);
    t.color = color;
    t.show = show;
    t.minLogSeverity = min;
    return t;
}

// Tags with a fixed clock: the tags are set up at tick 0 and "now" is 1.234 s.
void SetUpTags()
{
    DBGTags tags;
    tags.defaultTag = Tag("Default", {0.5f, 0.5f, 0.5f});
    // 136/255 is 0x88, so the Audio colour prints as #FF8800 in the expected lines.
    tags.tags.push_back(Tag("Audio", {1.0f, 136.0f / 255.0f, 0.0f}));
    tags.tags.push_back(Tag("Muted", {1, 1, 1}, false));
    tags.tags.push_back(Tag("ErrorsOnly", {1, 0, 0}, true, Severity::Error));
    DBG::SetDbgTags(tags);
    std::int64_t now = 0;
    // This clock reads a local by reference, so it may serve only UpdateTags and is replaced
    // before the function returns.
    DBG::SetClock([&now] { return now; });
    DBG::UpdateTags();
    // A tick is 100 ns: 12,340,000 / 10,000,000 = 1.234 s after the set-up at tick 0.
    DBG::SetClock([] { return std::int64_t{12'340'000}; });
}

TEST(DBGTest, DecoratesWithTimeColourAndBoldTag)
{
    SetUpTags();
    rs::test::LogCapture log;
    DBG::Log("No clip found!", "Audio");
    ASSERT_EQ(log.Lines().size(), 1u);
    // The time stands outside the colour markup, while the tag and the message are both inside it.
    EXPECT_EQ(log.Lines()[0].text, "1.234 <color=#FF8800><b>[Audio]</b> No clip found!</color>");
    EXPECT_EQ(log.Lines()[0].type, static_cast<int>(engine::ELogType::Log));
}

TEST(DBGTest, WithoutPrintTimeThePrefixIsAbsent)
{
    SetUpTags();
    DBG::SetPrintTime(false);
    rs::test::LogCapture log;
    DBG::LogWarning("x", "Audio");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#FF8800><b>[Audio]</b> x</color>");
    EXPECT_EQ(log.Lines()[0].type, static_cast<int>(engine::ELogType::Warning));
}

TEST(DBGTest, DroppedAndPassedMessagesByShowAndMinimumSeverity)
{
    struct Case {
        const char* tag;
        Severity severity;
        bool passes;
    };
    // Show comes first: "Muted" drops even errors. For shown tags the message severity must reach
    // the minimum, so "ErrorsOnly" passes just the error.
    const Case cases[] = {
        {"Muted", Severity::Log, false},       {"Muted", Severity::Error, false},
        {"ErrorsOnly", Severity::Log, false},  {"ErrorsOnly", Severity::Warning, false},
        {"ErrorsOnly", Severity::Error, true}, {"Audio", Severity::Log, true},
    };
    SetUpTags();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + diag::SeverityName(c.severity));
        // A new capture for each case, so the counts below start from zero.
        rs::test::LogCapture log;
        switch (c.severity) {
        case Severity::Log:
            DBG::Log("m", c.tag);
            break;
        case Severity::Warning:
            // The form with a context argument in the middle has to filter in the same way.
            DBG::LogWarning("m", nullptr, c.tag);
            break;
        case Severity::Error:
            DBG::LogError("m", c.tag);
            break;
        }
        EXPECT_EQ(log.Lines().size(), c.passes ? 1u : 0u);
        // The format forms follow the same rule.
        DBG::LogFormat(c.tag, nullptr, "{0}", {"f"});
        DBG::LogWarningFormat(c.tag, nullptr, "{0}", {"f"});
        DBG::LogErrorFormat(c.tag, nullptr, "{0}", {"f"});
        const auto& tag = DBG::DbgTags()->GetTag(c.tag);
        // Counts how many of the three format calls should pass. For "Audio" it is 1 * (1 + 1 + 1)
        // = 3, for "ErrorsOnly" 1 * (0 + 0 + 1) = 1 and for "Muted" 0.
        const std::size_t formatPassed =
            (tag.show ? 1u : 0u) * ((tag.minLogSeverity <= Severity::Log ? 1u : 0u) +
                                    (tag.minLogSeverity <= Severity::Warning ? 1u : 0u) + 1u);
        // The capture still holds the plain message, so both counts are added: "ErrorsOnly" with
        // an error gives 1 + 1 = 2.
        EXPECT_EQ(log.Lines().size(), (c.passes ? 1u : 0u) + formatPassed);
    }
}

TEST(DBGTest, AnUnknownCategoryIsDecoratedAsTheDefaultTag)
{
    SetUpTags();
    DBG::SetPrintTime(false);
    rs::test::LogCapture log;
    DBG::LogError("oops", "Physics");
    DBG::GetTaggedLog("Physics")("untagged", nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    // The printed name is the default tag's own, not the unknown category. Its grey of 0.5 becomes
    // 0x80 in each channel.
    EXPECT_EQ(log.Lines()[0].text, "<color=#808080><b>[Default]</b> oops</color>");
    EXPECT_EQ(log.Lines()[1].text, "<color=#808080><b>[Default]</b> untagged</color>");
}

TEST(DBGTest, WithLoggingDisabledNothingReachesTheEngineLog)
{
    SetUpTags();
    DBG::SetLoggingEnabled(false);
    rs::test::LogCapture log;
    // A known, an unknown and an empty category, so the switch is tested before any tag lookup
    // could matter.
    for (const char* tag : {"Audio", "Physics", ""}) {
        DBG::Log("m", tag);
        DBG::LogWarning("m", tag);
        DBG::LogError("m", tag);
        DBG::LogErrorFormat(tag, nullptr, "{0}", {"x"});
        DBG::GetTaggedError(tag)("m", nullptr);
    }
    // Clearing the tags must not open a way round the switch: untagged messages stay silent too.
    DBG::ClearDbgTags();
    DBG::LogError("m", "Audio");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DBGTest, WithoutTagsMessagesAndFilledFormatsPassUndecorated)
{
    rs::test::LogCapture log;
    DBG::LogError("plain", "Audio");
    // Without tags the arguments are still filled in by index, so "{1}-{0}" with a and b gives
    // "b-a".
    DBG::GetTaggedWarningFormat("Audio")("{1}-{0}", {"a", "b"});
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "plain");
    EXPECT_EQ(log.Lines()[0].type, static_cast<int>(engine::ELogType::Error));
    EXPECT_EQ(log.Lines()[1].text, "b-a");
    EXPECT_EQ(log.Lines()[1].type, static_cast<int>(engine::ELogType::Warning));
}

TEST(DBGTest, TaggedFormatLoggersFillArgumentsInsideTheDecoration)
{
    SetUpTags();
    DBG::SetPrintTime(false);
    rs::test::LogCapture log;
    // The arguments are filled before the line is logged, and the closing colour mark still ends
    // the whole message.
    DBG::GetTaggedErrorFormat("Audio")("Clip {0} has {1} channels", {"boom", "3"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#FF8800><b>[Audio]</b> Clip boom has 3 channels</color>");
    EXPECT_EQ(log.Lines()[0].type, static_cast<int>(engine::ELogType::Error));
}

TEST(DBGTest, ATagListedTwiceIsReportedAndTheFirstEntryIsUsed)
{
    DBGTags tags;
    tags.tags.push_back(Tag("Audio", {1, 0, 0}));
    tags.tags.push_back(Tag("Audio", {0, 0, 1}));
    DBG::SetDbgTags(tags);
    DBG::SetPrintTime(false);
    rs::test::LogCapture log;
    // The duplicate is reported here, when the table is indexed, so the capture has to exist
    // already.
    DBG::UpdateTags();
    EXPECT_TRUE(log.Contains("DBGTags: the tag \"Audio\" is listed twice"));
    DBG::GetTaggedLog("Audio")("m", nullptr);
    // Red is the first entry's colour. The last line is read because the report about the
    // duplicate is in the same capture.
    EXPECT_EQ(log.Lines().back().text, "<color=#FF0000><b>[Audio]</b> m</color>");
}

TEST(DBGTest, HexColourIsComputedOnceAndLeavesAlphaOut)
{
    DBGTag t = Tag("x", {1.0f, 0.0f, 0.2f, 0.5f});
    // 0.2 * 255 = 51, which is 0x33; the alpha of 0.5 does not appear.
    EXPECT_EQ(t.GetHexColor(), "#FF0033");
    // The hex text is cached on first use, so a colour changed afterwards does not show in it.
    t.color = engine::Color::Black();
    EXPECT_EQ(t.GetHexColor(), "#FF0033");
}

} // namespace
