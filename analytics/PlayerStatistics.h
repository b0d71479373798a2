#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>

namespace analytics {

// The player's record, as read back from the analytics journal: battles
// started, won and lost, the time from each battle's start to its end, and
// the best stars of each level. `damagedLines` counts lines that are not a
// journal line (not JSON, cut off, too long, wrong field types), skipped;
// `unknownLines` counts well-formed lines of a back end or call the reader
// does not know, ignored. `partial` says the file was too big and only its
// newest part was read. A plain value; PlayerStatisticsReader makes it.
struct PlayerStatistics {
    struct Level {
        int played = 0;
        int won = 0;
        int lost = 0;
        int bestStars = 0;
        double seconds = 0.0;
    };

    bool fileFound = false;
    bool readFailed = false;
    bool partial = false;
    int played = 0;
    int won = 0;
    int lost = 0;
    double secondsPlayed = 0.0;
    std::map<int, Level> levels; // by level index
    std::size_t lines = 0;
    std::size_t damagedLines = 0;
    std::size_t unknownLines = 0;

    // The best stars of every level, summed.
    int Stars() const;
    // How many different levels were won at least once.
    int LevelsWon() const;
};

// Reads the analytics journal (analytics.jsonl) into PlayerStatistics,
// streaming and bounded: it holds one line at a time (at most MAX_LINE
// bytes; a longer line is skipped as damaged) and reads at most MAX_BYTES,
// the newest part of a bigger file. The other back ends' lines are only
// checked for their frame ({"backend":"name" ... }). It reads the engine service's lines:
// LevelStart, LevelComplete and LevelFail with their level, and the
// "LevelStats" custom event, whose stars belong to the level completed just
// before it. A battle's time is the gap between the "time" stamps of its
// start and its end (a gap of a day or more, or a negative one, is not
// counted). It never throws on what the file holds; a missing file gives an
// empty record with fileFound false. Touches nothing but the file.
class PlayerStatisticsReader {
public:
    static constexpr std::size_t MAX_LINE = 64 * 1024;
    static constexpr std::uintmax_t MAX_BYTES = 16 * 1024 * 1024;

    static PlayerStatistics Read(const std::filesystem::path& file);
};

} // namespace analytics
