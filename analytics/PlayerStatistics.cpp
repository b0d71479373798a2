/*
 * Rebuilds the player's record from the analytics journal. Read takes the file in blocks, cuts it
 * into lines and hands them to Tally, which drops other back ends' lines early, parses the rest
 * and adds to the PlayerStatistics it refers to. Tally carries two things from line to line: the
 * battle last started, for its duration, and the level last completed, for its stars. The result
 * therefore depends on lines arriving oldest first, the order in which the journal is appended.
 */
#include "analytics/PlayerStatistics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace analytics {

int PlayerStatistics::Stars() const
{
    int stars = 0;
    for (const auto& [index, level] : levels) {
        stars += level.bestStars;
    }
    return stars;
}

int PlayerStatistics::LevelsWon() const
{
    int count = 0;
    for (const auto& [index, level] : levels) {
        // A level won five times still counts once.
        count += level.won > 0 ? 1 : 0;
    }
    return count;
}

namespace {

// 86,400,000 ms, one day; a gap of exactly this length is already refused.
constexpr double LONGEST_BATTLE_MS = 24.0 * 3600.0 * 1000.0;

// What one journal line asks of the record; the state between lines is the
// battle under way and the level completed last.
class Tally {
public:
    explicit Tally(PlayerStatistics& out) : m_Out(out) {}

    void Line(std::string_view text)
    {
        // Counted before the checks, so damaged and skipped lines are included.
        ++m_Out.lines;
        if (OtherBackEnd(text)) {
            return;
        }
        // With exceptions turned off, bad JSON comes back as a discarded value instead of
        // throwing.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            ++m_Out.damagedLines;
            return;
        }
        const auto backend = line.find("backend");
        if (backend == line.end() || !backend->is_string()) {
            ++m_Out.damagedLines;
            return;
        }
        const std::string& name = backend->get_ref<const std::string&>();
        if (name == "engine") {
            Engine(line);
        } else if (name != "progression" && name != "social" && name != "product" && name != "attribution") {
            ++m_Out.unknownLines;
        }
    }

private:
    // Whether the line is framed as one of the back ends that say nothing of
    // battles: most of the journal, and not worth parsing. Their insides are
    // not checked.
    static bool OtherBackEnd(std::string_view text)
    {
        constexpr std::string_view start = R"({"backend":")";
        // Text shorter than the prefix fails the first test, so back() is not reached on empty
        // text. A line that does not end in a brace goes on to the full parser, which can then
        // count it as damaged.
        if (text.substr(0, start.size()) != start || text.back() != '}') {
            return false;
        }
        const std::string_view rest = text.substr(start.size());
        for (const std::string_view name : {"progression", "social", "product", "attribution"}) {
            // The closing quote must follow the name, so a back end called "socialite" is not
            // taken for "social".
            if (rest.size() > name.size() && rest.substr(0, name.size()) == name && rest[name.size()] == '"') {
                return true;
            }
        }
        return false;
    }

    static std::optional<int> Int(const nlohmann::json& object, const char* key)
    {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_number_integer()) {
            return std::nullopt;
        }
        const auto value = found->get<std::int64_t>();
        // Checked in 64 bits before narrowing: 2147483647 passes, 2147483648 is refused.
        if (value < -(1LL << 31) || value >= (1LL << 31)) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }

    static std::optional<double> Time(const nlohmann::json& line)
    {
        const auto found = line.find("time");
        if (found == line.end() || !found->is_number()) {
            return std::nullopt;
        }
        return found->get<double>();
    }

    void Engine(const nlohmann::json& line)
    {
        const auto call = line.find("call");
        if (call == line.end() || !call->is_string()) {
            ++m_Out.damagedLines;
            return;
        }
        const std::string& name = call->get_ref<const std::string&>();
        if (name == "LevelStart" || name == "LevelComplete" || name == "LevelFail") {
            const std::optional<int> level = Int(line, "level");
            if (!level) {
                ++m_Out.damagedLines;
                return;
            }
            LevelEvent(name, *level, Time(line));
        } else if (name == "CustomEvent") {
            const auto event = line.find("event");
            if (event == line.end() || !event->is_string()) {
                ++m_Out.damagedLines;
                return;
            }
            if (*event == "LevelStats") {
                Stats(line);
            }
            // The log forwarder's events ("log.*") say nothing of battles.
        } else {
            ++m_Out.unknownLines;
        }
    }

    void LevelEvent(const std::string& call, int level, std::optional<double> time)
    {
        PlayerStatistics::Level& record = m_Out.levels[level];
        if (call == "LevelStart") {
            ++m_Out.played;
            ++record.played;
            // A second start replaces the open one, which stays counted as played but loses its
            // time.
            m_OpenLevel = level;
            m_OpenTime = time;
            return;
        }
        if (call == "LevelComplete") {
            ++m_Out.won;
            ++record.won;
            m_Completed = level;
        } else {
            ++m_Out.lost;
            ++record.lost;
            // A loss clears the completed level, so a LevelStats line after it credits no stars.
            m_Completed.reset();
        }
        // Time counts only when the end matches the open level and both stamps exist. A start at
        // 1000 and an end at 61000 give a gap of 60000, so 60 seconds go to the total and to the
        // level.
        if (m_OpenLevel == level && m_OpenTime && time) {
            const double gap = *time - *m_OpenTime;
            if (gap >= 0.0 && gap < LONGEST_BATTLE_MS) {
                m_Out.secondsPlayed += gap / 1000.0;
                record.seconds += gap / 1000.0;
            }
        }
        // Cleared by every end, matched or not, so one start is timed at most once.
        m_OpenLevel.reset();
        m_OpenTime.reset();
    }

    void Stats(const nlohmann::json& line)
    {
        const auto data = line.find("data");
        if (data == line.end() || !data->is_object()) {
            ++m_Out.damagedLines;
            return;
        }
        const std::optional<int> stars = Int(*data, "starsAchieved");
        if (!stars || *stars < 0) {
            ++m_Out.damagedLines;
            return;
        }
        // The first valid LevelStats after a win uses up the completed level, so a second one
        // changes nothing. Wins with 3 and then 2 stars leave bestStars at 3.
        if (m_Completed) {
            PlayerStatistics::Level& record = m_Out.levels[*m_Completed];
            record.bestStars = std::max(record.bestStars, *stars);
            m_Completed.reset();
        }
    }

    PlayerStatistics& m_Out;
    std::optional<int> m_OpenLevel;
    std::optional<double> m_OpenTime;
    std::optional<int> m_Completed;
};

} // namespace

PlayerStatistics PlayerStatisticsReader::Read(const std::filesystem::path& file)
{
    PlayerStatistics out;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return out;
    }
    out.fileFound = true;
    std::ifstream in(file, std::ios::binary);
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        out.readFailed = true;
        return out;
    }
    std::uintmax_t left = size;
    // Past the limit, the newest part: from the first line that starts in it.
    bool skipping = false;
    // A 20 MiB file is read from 4 MiB on. That point is usually inside a line, so the bytes up to
    // the next line break are dropped.
    if (size > MAX_BYTES) {
        out.partial = true;
        in.seekg(static_cast<std::streamoff>(size - MAX_BYTES));
        left = MAX_BYTES;
        skipping = true;
    }

    Tally tally(out);
    std::string line;
    bool tooLong = false;
    std::array<char, 64 * 1024> buffer{};
    const auto endLine = [&] {
        // An overlong line never reaches Tally, so it is counted here.
        if (tooLong) {
            ++out.lines;
            ++out.damagedLines;
        } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
            // Blank lines are not counted at all.
            tally.Line(line);
        }
        line.clear();
        tooLong = false;
    };
    // The byte budget comes from the size measured above, so lines appended during the read are
    // not taken in.
    while (left > 0 && in) {
        const auto want = static_cast<std::streamsize>(std::min<std::uintmax_t>(buffer.size(), left));
        in.read(buffer.data(), want);
        const std::streamsize got = in.gcount();
        if (got <= 0) {
            break;
        }
        left -= static_cast<std::uintmax_t>(got);
        for (std::streamsize i = 0; i < got; ++i) {
            const char c = buffer[static_cast<std::size_t>(i)];
            if (c == '\n') {
                if (skipping) {
                    skipping = false;
                } else {
                    endLine();
                }
                continue;
            }
            if (skipping || tooLong) {
                continue;
            }
            // Tested before the byte is added: a line of 65536 bytes is kept, and one more byte
            // makes it damaged.
            if (line.size() >= MAX_LINE) {
                tooLong = true;
                line.clear();
                continue;
            }
            line.push_back(c);
        }
    }
    // Reaching the end early sets the eof and fail bits but not bad, so a file that shrank is not
    // reported as a read error.
    if (in.bad()) {
        out.readFailed = true;
    }
    if (!skipping && (!line.empty() || tooLong)) {
        // The last line had no line break: a write cut off, most likely.
        endLine();
    }
    return out;
}

} // namespace analytics
