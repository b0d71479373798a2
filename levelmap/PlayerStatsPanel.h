#pragma once

#include "analytics/PlayerStatistics.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <string>

namespace engine {
class Text;
}

namespace levelmap {

// The player's statistics, opened from the level map's options: battles
// played, won and lost, the different levels won, the time spent in battles
// and the best stars, read back from the analytics journal in the data
// folder when the panel opens (analytics::PlayerStatisticsReader: streamed,
// bounded, never over the network). What stands in the way of a full
// record (no file yet, a file that cannot be read, damaged lines skipped, a
// file so big that only its newest part was read) is said in the note.
// A component of the panel's object, which it shows and hides; the labels
// are authoring data and may stay null. It changes nothing but its labels.
class PlayerStatsPanel : public engine::Component {
public:
    engine::Text* playedText = nullptr;
    engine::Text* wonText = nullptr;
    engine::Text* lostText = nullptr;
    engine::Text* levelsWonText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* starsText = nullptr;
    engine::Text* noteText = nullptr;
    // The journal; empty for analytics.jsonl in the user's data folder.
    std::filesystem::path file;

    // Reads the journal, fills the labels and shows the panel.
    void Open();
    void Close();
    bool Shown() const;
    const analytics::PlayerStatistics& Statistics() const { return m_Statistics; }

    // "45 s", "12 min 05 s", "3 h 07 min".
    static std::string FormatDuration(double seconds);
    // The note for a record: empty when nothing stood in the way.
    static std::string Note(const analytics::PlayerStatistics& statistics);

private:
    analytics::PlayerStatistics m_Statistics;
};

} // namespace levelmap
