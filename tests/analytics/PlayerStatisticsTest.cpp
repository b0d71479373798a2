/*
 * Checks how a play record is rebuilt from a journal of JSON lines. Start, End and Stars build
 * single lines, the fixture's Write puts them into a temporary analytics.jsonl, and
 * PlayerStatisticsReader::Read turns that file into the PlayerStatistics the tests compare. Line
 * order carries meaning: an end is timed against the start before it, and a star line names no
 * level, so it belongs to the win it follows. The last test reads the journal the back ends write
 * themselves, which ties the hand-written lines to the real format.
 */
#include "analytics/PlayerStatistics.h"

#include "analytics/AnalyticsBackend.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/EngineAnalyticsService.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using analytics::PlayerStatistics;
using analytics::PlayerStatisticsReader;

// Times are in milliseconds: Start(0, 1000) followed by End(true, 0, 61000) makes 60 seconds
// played. The newline is part of the line, so calls can simply be joined with +.
std::string Start(int level, long long time)
{
    return R"({"backend":"engine","time":)" + std::to_string(time) + R"(,"call":"LevelStart","level":)" +
           std::to_string(level) + R"(,"data":{"LevelId":)" + std::to_string(level) + "}}\n";
}
// The outcome is told by the call alone, LevelComplete or LevelFail. The caller picks the time
// freely, even one before the start.
std::string End(bool won, int level, long long time)
{
    return R"({"backend":"engine","time":)" + std::to_string(time) + R"(,"call":")" +
           (won ? "LevelComplete" : "LevelFail") + R"(","level":)" + std::to_string(level) + R"(,"data":{"LevelId":)" +
           std::to_string(level) + "}}\n";
}
// The time of 1 and the finishTime of 50.5 are fixed and must not reach the played time: the first
// won battle expects 60.0 seconds although this line follows it.
std::string Stars(int stars)
{
    return R"({"backend":"engine","time":1,"call":"CustomEvent","event":"LevelStats","data":{"finishTime":50.5,)"
           R"("starsAchieved":)" +
           std::to_string(stars) + "}}\n";
}
// What the other back ends write beside the engine's lines.
const std::string OTHERS =
    R"({"backend":"progression","time":5,"call":"ProgressionEvent","status":1,"progression":"0"})"
    "\n"
    R"({"backend":"social","time":5,"call":"LogAppEvent","event":"LevelStarted"})"
    "\n"
    R"({"backend":"engine","time":6,"call":"CustomEvent","event":"log.warning",)"
    R"("data":{"logString":"w","stackTrace":""}})"
    "\n";

// One journal text and the record it must give. The rows below fill the members by position, so
// their order here must match the rows.
struct Case {
    const char* name;
    std::string text;
    int played, won, lost;
    double seconds;
    // stars adds up the best result of each level, not all star lines; levelsWon counts a level
    // once however often it is won.
    int stars, levelsWon;
    std::size_t damaged, unknown;
};

class PlayerStatisticsTest : public testing::Test {
protected:
    // Each call replaces the file of the call before, because the stream truncates on opening. The
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is returned. Binary mode keeps newlines and odd bytes as given.
    std::filesystem::path Write(const std::string& text) const
    {
        const auto file = std::filesystem::path(dir.Path()) / "analytics.jsonl";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    rs::test::TempDir dir;
};

TEST_F(PlayerStatisticsTest, ReadsTheRecordFromTheJournal)
{
    // In the several-levels row level 0 earns 2 stars and later 1, level 1 earns 3, so the total
    // is 2 + 3 = 5 from three wins on two levels. In the damaged row eight lines are refused,
    // among them a star count of -4, a level given as text and a last line cut short, yet the
    // battle around them still counts with its 5 seconds.
    const Case cases[] = {
        {"empty", "", 0, 0, 0, 0.0, 0, 0, 0, 0},
        {"blank lines only", "\n\n  \n", 0, 0, 0, 0.0, 0, 0, 0, 0},
        {"one won battle", Start(0, 1000) + OTHERS + End(true, 0, 61000) + Stars(2), 1, 1, 0, 60.0, 2, 1, 0, 0},
        {"several levels, best stars kept",
         Start(0, 0) + End(true, 0, 60000) + Stars(2) + Start(1, 70000) + End(false, 1, 100000) + Start(1, 110000) +
             End(true, 1, 200000) + Stars(3) + Start(0, 300000) + End(true, 0, 340000) + Stars(1),
         4, 3, 1, 60.0 + 30.0 + 90.0 + 40.0, 2 + 3, 2, 0, 0},
        {"damaged lines are skipped",
         "not json\n" + Start(2, 0) + R"({"backend":"engine","call":"LevelStart","level":)" + "\n" + "[1,2,3]\n" +
             R"({"backend":7})" + "\n" + R"({"backend":"engine","call":"LevelFail","level":"two"})" + "\n" +
             "\x01\xff\xfe garbage\n" + End(false, 2, 5000) +
             R"({"backend":"engine","call":"CustomEvent","event":"LevelStats","data":{"starsAchieved":-4}})" + "\n" +
             R"({"backend":"engine","call":"LevelComplete","level":9)",
         1, 0, 1, 5.0, 0, 0, 8, 0},
        {"unknown events are ignored",
         Start(0, 0) + R"({"backend":"engine","time":3,"call":"Teleport","level":0})" + "\n" +
             R"({"backend":"newsdk","time":4,"call":"Hello"})" + "\n" +
             R"({"backend":"engine","time":5,"call":"CustomEvent","event":"SomethingNew","data":{}})" + "\n" +
             End(true, 0, 10000) + Stars(3),
         1, 1, 0, 10.0, 3, 1, 0, 2},
        {"a battle left unfinished counts no time",
         Start(0, 0) + Start(1, 500000) + End(false, 1, 520000) + End(true, 0, 530000), 2, 1, 1, 20.0, 0, 1, 0, 0},
        {"a clock set back or a day-long gap counts no time",
         Start(0, 100000) + End(false, 0, 50000) + Start(0, 0) + End(false, 0, 90000000), 2, 0, 2, 0.0, 0, 0, 0, 0},
        {"stars after a defeat belong to no level", Start(0, 0) + End(false, 0, 1000) + Stars(3), 1, 0, 1, 1.0, 0, 0, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerStatistics s = PlayerStatisticsReader::Read(Write(c.text));
        EXPECT_TRUE(s.fileFound);
        EXPECT_FALSE(s.readFailed);
        EXPECT_FALSE(s.partial);
        EXPECT_EQ(s.played, c.played);
        EXPECT_EQ(s.won, c.won);
        EXPECT_EQ(s.lost, c.lost);
        // A start replaces one still open: in the unfinished row the late win of level 0 counts
        // but adds no time, leaving 520 - 500 = 20 seconds from level 1. In the clock row one end
        // lies 50 seconds before its start and the other 25 hours after it; both defeats count,
        // neither adds time.
        EXPECT_NEAR(s.secondsPlayed, c.seconds, 1e-6);
        EXPECT_EQ(s.Stars(), c.stars);
        EXPECT_EQ(s.LevelsWon(), c.levelsWon);
        // Blank lines are neither damaged nor unknown, as the second row shows with zero for both.
        EXPECT_EQ(s.damagedLines, c.damaged);
        EXPECT_EQ(s.unknownLines, c.unknown);
    }
}

TEST_F(PlayerStatisticsTest, AMissingFileIsAnEmptyRecord)
{
    const PlayerStatistics s = PlayerStatisticsReader::Read(std::filesystem::path(dir.Path()) / "none.jsonl");
    EXPECT_FALSE(s.fileFound);
    EXPECT_EQ(s.played, 0);
    EXPECT_TRUE(s.levels.empty());
}

TEST_F(PlayerStatisticsTest, AnOverlongLineIsSkippedAndTheNextOneRead)
{
    // Three times the limit, so a reader that cut the line into pieces would report more than one
    // damaged line.
    const std::string huge(PlayerStatisticsReader::MAX_LINE * 3, 'x');
    const PlayerStatistics s =
        PlayerStatisticsReader::Read(Write(Start(0, 0) + "{\"backend\":\"" + huge + "\"}\n" + End(true, 0, 2000)));
    EXPECT_EQ(s.damagedLines, 1u);
    EXPECT_EQ(s.played, 1);
    EXPECT_EQ(s.won, 1);
    EXPECT_NEAR(s.secondsPlayed, 2.0, 1e-9);
}

TEST_F(PlayerStatisticsTest, AHugeFileIsReadOnlyInItsNewestPart)
{
    // Older than the limit reaches: one lost battle per line pair; then a
    // last won battle that the newest part holds.
    const auto file = std::filesystem::path(dir.Path()) / "analytics.jsonl";
    {
        // The inner block closes the stream, so the whole file is written before it is read.
        std::ofstream out(file, std::ios::binary);
        const std::string pair = Start(3, 0) + End(false, 3, 1000);
        std::uintmax_t written = 0;
        // A quarter more than the limit, so the oldest pairs must fall outside the part that is
        // read.
        while (written < PlayerStatisticsReader::MAX_BYTES + PlayerStatisticsReader::MAX_BYTES / 4) {
            out << pair;
            written += pair.size();
        }
        out << Start(4, 0) << End(true, 4, 1000) << Stars(3);
    }
    const PlayerStatistics s = PlayerStatisticsReader::Read(file);
    EXPECT_TRUE(s.partial);
    EXPECT_EQ(s.damagedLines, 0u); // reading starts at a whole line
    EXPECT_EQ(s.won, 1);
    EXPECT_EQ(s.levels.at(4).bestStars, 3);
    const std::uintmax_t pairSize = (Start(3, 0) + End(false, 3, 1000)).size();
    // About one defeat per pair fits into the limit. The bounds leave room for a pair cut at the
    // beginning and for the three lines of the last battle, which take up some of the same bytes.
    EXPECT_LE(static_cast<std::uintmax_t>(s.lost), PlayerStatisticsReader::MAX_BYTES / pairSize + 1);
    EXPECT_GT(static_cast<std::uintmax_t>(s.lost), PlayerStatisticsReader::MAX_BYTES / pairSize - 3);
}

TEST_F(PlayerStatisticsTest, WhatTheBackEndsWriteIsWhatTheReaderReads)
{
    auto& manager = analytics::AnalyticsManager::Instance();
    manager.SendAnalyticsEvent(analytics::EAnalyticsEvent::LevelStarted, {{"LevelId", 5}});
    manager.SendAnalyticsEvent(analytics::EAnalyticsEvent::LevelComplete, {{"LevelId", 5}});
    // Must come after the win of level 5 and before the next start, since the event itself names
    // no level.
    analytics::EngineAnalyticsService::SendCustomEvent("LevelStats", {{"finishTime", 40.0f}, {"starsAchieved", 2}});
    manager.SendAnalyticsEvent(analytics::EAnalyticsEvent::LevelStarted, {{"LevelId", 6}});
    manager.SendAnalyticsEvent(analytics::EAnalyticsEvent::LevelFailed, {{"LevelId", 6}});

    const PlayerStatistics s = PlayerStatisticsReader::Read(analytics::AnalyticsBackend::JournalFile());
    EXPECT_EQ(s.played, 2);
    EXPECT_EQ(s.won, 1);
    EXPECT_EQ(s.lost, 1);
    EXPECT_EQ(s.levels.at(5).bestStars, 2);
    // The events are sent back to back with real time stamps, so only a range can be checked.
    EXPECT_GE(s.secondsPlayed, 0.0);
    EXPECT_LT(s.secondsPlayed, 60.0);
    EXPECT_EQ(s.damagedLines, 0u);
    EXPECT_EQ(s.unknownLines, 0u);
}

} // namespace
