/*
 * Turns the recorded battle statistics into the texts of a small panel. Open reads the record,
 * keeps it in the panel, writes the figures and the note into the labels and only then shows the
 * object. Close merely hides it, so the last record stays available until the next Open reads
 * afresh. A failed read becomes an empty record with its flags set, which takes the same path to
 * the labels.
 */
#include "levelmap/PlayerStatsPanel.h"

#include "analytics/AnalyticsBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace levelmap {

namespace {

void SetText(engine::Text* label, const std::string& text)
{
    // A label that was not authored is skipped, so a panel may leave out some figures.
    if (label != nullptr) {
        label->SetText(text);
    }
}

} // namespace

std::string PlayerStatsPanel::FormatDuration(double seconds)
{
    // Rounding comes before the unit is chosen: 59.6 becomes 60 and reads "1 min 00 s", not "60
    // s". Negative, infinite and NaN values count as 0.
    const long long whole = std::isfinite(seconds) && seconds > 0.0 ? std::llround(seconds) : 0;
    char text[48];
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else {
        // Left-over seconds are dropped: 11279 gives "3 h 07 min".
        std::snprintf(text, sizeof text, "%lld h %02lld min", whole / 3600, (whole / 60) % 60);
    }
    return text;
}

std::string PlayerStatsPanel::Note(const analytics::PlayerStatistics& s)
{
    if (!s.fileFound) {
        return "No battles recorded yet.";
    }
    if (s.readFailed) {
        return "The statistics file could not be read whole; the figures may be short.";
    }
    std::string note;
    if (s.partial) {
        note = "The statistics file is very large: only its newest part was read.";
    }
    if (s.damagedLines > 0) {
        if (!note.empty()) {
            note += ' ';
        }
        note += std::to_string(s.damagedLines) + (s.damagedLines == 1 ? " damaged line" : " damaged lines") +
                " of the statistics file skipped.";
    }
    return note;
}

void PlayerStatsPanel::Open()
{
    try {
        m_Statistics =
            analytics::PlayerStatisticsReader::Read(file.empty() ? analytics::AnalyticsBackend::JournalFile() : file);
    } catch (const std::exception& e) {
        // Only the system can fail here (memory, the file system); the panel
        // still opens and says so.
        m_Statistics = {};
        // Without this flag Note would stop at its first test and say that no battles were
        // recorded.
        m_Statistics.fileFound = true;
        m_Statistics.readFailed = true;
        engine::Log::Warning(std::string("The player statistics could not be read: ") + e.what());
    }
    const analytics::PlayerStatistics& s = m_Statistics;
    SetText(playedText, std::to_string(s.played));
    SetText(wonText, std::to_string(s.won));
    SetText(lostText, std::to_string(s.lost));
    SetText(levelsWonText, std::to_string(s.LevelsWon()));
    SetText(timeText, FormatDuration(s.secondsPlayed));
    SetText(starsText, std::to_string(s.Stars()));
    SetText(noteText, Note(s));
    GetGameObject().SetActive(true);
}

void PlayerStatsPanel::Close()
{
    GetGameObject().SetActive(false);
}

bool PlayerStatsPanel::Shown() const
{
    return GetGameObject().ActiveInHierarchy();
}

} // namespace levelmap
