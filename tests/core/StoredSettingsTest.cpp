/*
 * Exercises the settings store through real files: values are set, saved, and read back by a
 * second store opened on the same path. The other tests open damaged, partly damaged, newer or
 * unwritable files and check what is kept, what is logged and which files end up beside the
 * original. Loading happens in the constructor, so a test that checks load messages starts its
 * LogCapture before it creates the store. Nothing reaches the disk in these tests until Save is
 * called.
 */
#include "engine/core/StoredSettings.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using engine::StoredSettings;

namespace {

std::string ReadFile(const fs::path& file)
{
    // Binary mode stops line-ending translation, so the comparisons below see the exact bytes.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StoredSettingsTest, ValuesSurviveSaveAndReopenExactly)
{
    rs::test::TempDir dir;
    // The "sub" folder does not exist yet, so Save has to create it as well as the file.
    const fs::path file = fs::path(dir.Path()) / "sub" / "settings.json";
    {
        StoredSettings settings(file);
        settings.SetInt("count", -7);
        settings.SetFloat("volume", 0.1f);
        // This is the smallest normal float; it comes back equal only if enough digits are
        // written.
        settings.SetFloat("tiny", 1.17549435e-38f);
        settings.SetString("name", "Ny\"an\n");
        ASSERT_TRUE(settings.Save());
        // A finished save leaves no temporary file beside the settings.
        EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
    }
    StoredSettings again(file);
    EXPECT_EQ(again.GetInt("count"), -7);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(again.GetString("name"), "Ny\"an\n");
    // A value of another kind reads as the default.
    EXPECT_EQ(again.GetInt("volume", 3), 3);
    EXPECT_EQ(again.GetString("missing", "d"), "d");
}

TEST(StoredSettingsTest, BrokenFileIsReportedMovedAsideAndReplacedByAnEmptyStore)
{
    // The texts cover an empty file, JSON cut off before its closing braces, plain garbage, a root
    // that is not an object, and "values" that is not an object.
    const char* broken[] = {"", "{\"format\":\"roadsiege-settings\",\"values\":{\"a\":{\"int\":1}", "garbage\x01\x02",
                            "[1,2,3]", "{\"format\":\"roadsiege-settings\",\"values\":[]}"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        rs::test::TempDir dir;
        const fs::path file = fs::path(dir.Path()) / "settings.json";
        std::ofstream(file, std::ios::binary) << text;
        rs::test::LogCapture logs;
        StoredSettings settings(file);
        EXPECT_TRUE(settings.Values().empty());
        // Exactly one error per broken file, and it has to name the file.
        ASSERT_EQ(logs.ErrorCount(), 1u);
        EXPECT_TRUE(logs.Contains(file.string()));
        // The bad file is kept beside, byte for byte.
        const fs::path aside = fs::path(file) += ".corrupt";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadFile(aside), text);
        // The store works and saves over the old place.
        settings.SetInt("a", 2);
        ASSERT_TRUE(settings.Save());
        // A store opened anew proves the value came from the disk and not from memory.
        EXPECT_EQ(StoredSettings(file).GetInt("a"), 2);
    }
}

TEST(StoredSettingsTest, ASecondBrokenFileDoesNotOverwriteTheFirstOneKeptAside)
{
    rs::test::TempDir dir;
    const fs::path file = fs::path(dir.Path()) / "settings.json";
    // Opening the store moves "first" away, which frees the path for "second". The second move
    // finds ".corrupt" taken and uses ".corrupt1" instead.
    std::ofstream(file) << "first";
    StoredSettings one(file);
    std::ofstream(file) << "second";
    StoredSettings two(file);
    EXPECT_EQ(ReadFile(fs::path(file) += ".corrupt"), "first");
    EXPECT_EQ(ReadFile(fs::path(file) += ".corrupt1"), "second");
}

// One bad entry must not cost the player every other setting: the good ones
// stay, the bad ones are reported and copied beside the file, and the next
// save writes the good ones back.
TEST(StoredSettingsTest, BadEntriesAreLeftOutCopiedBesideAndTheRestIsKept)
{
    rs::test::TempDir dir;
    const fs::path file = fs::path(dir.Path()) / "settings.json";
    std::ofstream(file, std::ios::binary) << R"({"format":"roadsiege-settings","version":1,"values":{
        "sync_Stars_achieved_Level_03":{"int":3},
        "wrongKind":{"int":"x"},
        "tooBig":{"int":4294967296},
        "hugeFloat":{"float":1e300},
        "twoValues":{"int":1,"float":2},
        "music":{"float":0.5}}})";
    rs::test::LogCapture logs;
    StoredSettings settings(file);
    EXPECT_EQ(settings.GetInt("sync_Stars_achieved_Level_03"), 3);
    EXPECT_EQ(settings.GetFloat("music"), 0.5f);
    // Of the six entries only the star count and the music volume are usable. "twoValues" is
    // dropped whole, since neither of its two kinds is preferred.
    EXPECT_EQ(settings.Values().size(), 2u);
    // The whole file is moved aside only when it cannot be read as a store; single bad entries go
    // to ".dropped" instead.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt"));
    // One error covers all four bad entries, and the loop below finds each key in it.
    ASSERT_EQ(logs.ErrorCount(), 1u);
    for (const char* key : {"wrongKind", "tooBig", "hugeFloat", "twoValues"}) {
        EXPECT_TRUE(logs.Contains(key)) << key;
    }
    const std::string dropped = ReadFile(fs::path(file) += ".dropped");
    // The copy holds the rejected values as well as the keys, so they can still be recovered by
    // hand.
    for (const char* part : {"wrongKind", "\"x\"", "4294967296", "twoValues"}) {
        EXPECT_NE(dropped.find(part), std::string::npos) << part << " in " << dropped;
    }
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    StoredSettings again(file);
    EXPECT_EQ(again.GetInt("sync_Stars_achieved_Level_03"), 3);
    EXPECT_EQ(again.GetInt("a"), 1);
}

// A file from a newer build may hold what this build cannot know: it is read,
// but saving never writes over it.
TEST(StoredSettingsTest, AFileOfANewerVersionIsReadButNeverWrittenOver)
{
    rs::test::TempDir dir;
    const fs::path file = fs::path(dir.Path()) / "settings.json";
    const std::string text =
        R"({"format":"roadsiege-settings","version":2,"values":{"a":{"int":5},"future":{"colour":"red"}}})";
    std::ofstream(file, std::ios::binary) << text;
    rs::test::LogCapture logs;
    StoredSettings settings(file);
    EXPECT_EQ(settings.GetInt("a"), 5);
    EXPECT_TRUE(logs.Contains("newer version"));
    EXPECT_FALSE(settings.Writable());
    // Setting still works in memory; only writing to the file is refused.
    settings.SetInt("a", 6);
    EXPECT_FALSE(settings.Save());
    // A second try shows that the refusal lasts and is not used up by the first one.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(settings.GetInt("a"), 6);
    EXPECT_EQ(ReadFile(file), text);
}

TEST(StoredSettingsTest, SaveToAnUnwritablePlaceFailsAndKeepsTheValues)
{
    rs::test::TempDir dir;
    // A plain file where the folder should be: nothing can be written below it.
    const fs::path blocker = fs::path(dir.Path()) / "blocker";
    std::ofstream(blocker) << "x";
    const fs::path file = blocker / "settings.json";
    rs::test::LogCapture logs;
    StoredSettings settings(file);
    settings.SetInt("a", 1);
    EXPECT_FALSE(settings.Save());
    // A failed save leaves the store dirty, so the change still counts as unsaved.
    EXPECT_TRUE(settings.Dirty());
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_TRUE(logs.Contains("Could not save stored settings"));
}

} // namespace
