/*
 * Checks the D facade, which sits on DBG and offers one logger getter per category and severity.
 * The first getter call or Init sets everything up: it writes one set-up line, loads the tags
 * asset from the resource root and hands the tags and flags to DBG. Tests therefore choose the
 * resource root and flags before touching a getter, and count the set-up line when it falls inside
 * their capture. If the asset is absent or unreadable, messages go out undecorated.
 */
#include "diagnostics/D.h"

#include "diagnostics/DBG.h"
#include "engine/core/Paths.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using diag::D;
using diag::DBG;

// With no text given, the root stays without a tags asset; otherwise the text becomes
// DBGTags.json. Call it before the first use of D, because that is when the asset is loaded.
void UseResourceRoot(const rs::test::TempDir& dir, const std::string& dbgTagsText = {})
{
    engine::Paths::SetResourceRoot(dir.Path());
    if (!dbgTagsText.empty()) {
        std::ofstream(std::filesystem::path(dir.Path()) / "DBGTags.json") << dbgTagsText;
    }
}

TEST(DTest, FirstFacadeUseLoadsTheShippedTagsAndDecorates)
{
    rs::test::LogCapture log;
    D::SetPrintTime(false);
    D::AudioLog()("No clip found!", nullptr);
    // Two lines: the set-up message, then the decorated one.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Initializing DBG-logging");
    EXPECT_EQ(log.Lines()[1].text, "<color=#FF8800><b>[Audio]</b> No clip found!</color>");
    ASSERT_NE(DBG::DbgTags(), nullptr);

    // Fetching another logger must not set up again, so the count stays at one.
    D::GameLog();
    EXPECT_EQ(log.Count("Initializing DBG-logging"), 1); // only once
}

TEST(DTest, ShippedTagsHoldTheSevenCategoriesWithDistinctColours)
{
    // The returned logger is not needed; the call is made to trigger the set-up that loads the
    // tags.
    D::CoreLog();
    ASSERT_NE(DBG::DbgTags(), nullptr);
    std::set<std::string> colours;
    for (const char* category : {D::CATEGORY_GAME, D::CATEGORY_CORE, D::CATEGORY_NETWORK, D::CATEGORY_AUDIO,
                                 D::CATEGORY_LOCALIZATION, D::CATEGORY_UI, D::CATEGORY_PROFILE}) {
        const auto& tag = DBG::DbgTags()->GetTag(category);
        // GetTag falls back to the default tag for an unknown category, so comparing the name
        // proves that a real entry was found.
        EXPECT_EQ(tag.tag, category);
        colours.insert(tag.GetHexColor());
    }
    colours.insert(DBG::DbgTags()->defaultTag.GetHexColor());
    // Seven categories and the default tag; a shared colour would make the set smaller than 8.
    EXPECT_EQ(colours.size(), 8u);
}

TEST(DTest, EveryCategoryLoggerUsesItsTagAndSeverity)
{
    using Getter = diag::DBG::TaggedLogger (*)();
    using FormatGetter = diag::DBG::TaggedFormatLogger (*)();
    struct Category {
        const char* tag;
        // Plain function pointers to the static getters, so a getter wired to the wrong tag or
        // severity shows up in the loop below.
        Getter log, warning, error;
        FormatGetter logF, warningF, errorF;
    };
    const Category categories[] = {
        {"Network", &D::NetLog, &D::NetWarning, &D::NetError, &D::NetLogFormat, &D::NetWarningFormat,
         &D::NetErrorFormat},
        {"Game", &D::GameLog, &D::GameWarning, &D::GameError, &D::GameLogFormat, &D::GameWarningFormat,
         &D::GameErrorFormat},
        {"Core", &D::CoreLog, &D::CoreWarning, &D::CoreError, &D::CoreLogFormat, &D::CoreWarningFormat,
         &D::CoreErrorFormat},
        {"Audio", &D::AudioLog, &D::AudioWarning, &D::AudioError, &D::AudioLogFormat, &D::AudioWarningFormat,
         &D::AudioErrorFormat},
        {"Localization", &D::LocLog, &D::LocWarning, &D::LocError, &D::LocLogFormat, &D::LocWarningFormat,
         &D::LocErrorFormat},
        {"UI", &D::UILog, &D::UIWarning, &D::UIError, &D::UILogFormat, &D::UIWarningFormat, &D::UIErrorFormat},
        {"Profile", &D::ProfileLog, &D::ProfileWarning, &D::ProfileError, &D::ProfileLogFormat,
         &D::ProfileWarningFormat, &D::ProfileErrorFormat},
    };
    D::SetPrintTime(false);
    // Set up before the first capture, so the set-up line is not counted among the six.
    D::Init();
    for (const auto& c : categories) {
        SCOPED_TRACE(c.tag);
        rs::test::LogCapture log;
        c.log()("m", nullptr);
        c.warning()("m", nullptr);
        c.error()("m", nullptr);
        c.logF()("{0}", {"m"});
        c.warningF()("{0}", {"m"});
        c.errorF()("{0}", {"m"});
        ASSERT_EQ(log.Lines().size(), 6u);
        const std::string bold = std::string("<b>[") + c.tag + "]</b> m</color>";
        // Log, warning and error as numbers, first for the plain loggers and then for the format
        // ones, in the order of the calls above.
        const int types[] = {0, 1, 2, 0, 1, 2};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NE(log.Lines()[i].text.find(bold), std::string::npos) << log.Lines()[i].text;
            EXPECT_EQ(log.Lines()[i].type, types[i]);
        }
    }
}

TEST(DTest, WithoutATagsAssetMessagesPassThroughUndecorated)
{
    rs::test::TempDir dir;
    UseResourceRoot(dir);
    rs::test::LogCapture log;
    D::AudioWarning()("Audio data loaded!", nullptr);
    D::Log()("plain", "Audio");
    // A missing asset leaves the tags null, and DBG then passes messages on as they are.
    EXPECT_EQ(DBG::DbgTags(), nullptr);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[1].text, "Audio data loaded!");
    EXPECT_EQ(log.Lines()[2].text, "plain");
}

TEST(DTest, AnUnreadableTagsAssetIsReportedAndLoggingStaysUntagged)
{
    // In order: a tag of the wrong type, a malformed colour, an unknown severity, an asset of
    // another kind, and JSON that is cut off.
    const std::string badAssets[] = {
        R"({"kind": "DBGTags", "tags": [{"tag": 5}]})",
        R"({"kind": "DBGTags", "tags": [{"tag": "A", "color": "#12"}]})",
        R"({"kind": "DBGTags", "tags": [{"tag": "A", "minLogSeverity": "Loud"}]})",
        R"({"kind": "Other"})",
        R"({"kind": "DBGTags", "tags": [)",
    };
    for (const auto& text : badAssets) {
        SCOPED_TRACE(text);
        rs::test::TempDir dir;
        UseResourceRoot(dir, text);
        // Set-up happens once per process state, so both classes are reset. Otherwise only the
        // first bad asset would be loaded and later rounds would test nothing.
        diag::D::ResetClassWide();
        diag::DBG::ResetClassWide();
        rs::test::LogCapture log;
        D::UIError()("m", nullptr);
        EXPECT_EQ(DBG::DbgTags(), nullptr);
        EXPECT_EQ(log.ErrorCount(), 2u); // the load error and the message itself
        // The message comes last and bare: a failed load must not swallow it.
        EXPECT_EQ(log.Lines().back().text, "m");
    }
}

TEST(DTest, FlagsSetBeforeInitAreCopiedIntoDBGAtInit)
{
    // Before set-up the flag is held in D alone, which is why DBG still reports logging as
    // enabled.
    D::SetLoggingEnabled(false);
    EXPECT_TRUE(DBG::LoggingEnabled()); // not yet initialised
    rs::test::LogCapture log;
    // Fetching the logger runs the set-up, which copies the flag, so this very message is already
    // dropped.
    D::AudioError()("m", nullptr);
    EXPECT_FALSE(DBG::LoggingEnabled());
    EXPECT_EQ(log.Lines().size(), 1u); // only the set-up line
    // After set-up the setter reaches DBG directly, with no further Init.
    D::SetLoggingEnabled(true);
    EXPECT_TRUE(DBG::LoggingEnabled());
}

} // namespace
