#pragma once

#include "engine/core/MathTypes.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace editor {

// The level being edited as the designer's document: the level asset it was
// opened from (every field kept as read, in its order, so that saving over an
// asset keeps its star times, picture, versus card, tutorial pages and
// whatever else it holds) and the history of the level text, one entry per
// finished edit. Undo and Redo walk that history; an edit after an Undo drops
// the steps that were undone. The history keeps the last MAX_STEPS edits.
// Saving writes the asset atomically (a temporary file beside it, flushed to
// disk, then renamed over it), so a crash never leaves half a level. Plain
// data: it never touches a scene or the running game.
class LevelDocument {
public:
    static constexpr std::size_t MAX_STEPS = 200;
    // The largest map size either way. The ground's grid grows with the
    // square of the size (a few thousand would not fit in memory), and the
    // editor's farthest zoom shows about this much.
    static constexpr float MAX_MAP_SIZE = 50.0f;
    // The message of a level asset whose level text cannot be read.
    static constexpr const char* INVALID_MAP_MESSAGE =
        "Invalid map data, loading of map halted. (Clear jsonString to generate fresh new map)";

    // `size` with each axis kept within 0 and MAX_MAP_SIZE.
    static engine::Vector2 LimitMapSize(engine::Vector2 size);
    // A new level: an empty asset named `name` of the given map size (limited).
    static LevelDocument New(const std::string& name, engine::Vector2 mapSize);
    // The asset in `file`. A file that is not a level asset, or whose level
    // text is not a level, fails with engine::DataError; a level text that is
    // empty gives an empty level. A map size beyond the limits is cut to them.
    static LevelDocument Open(const std::filesystem::path& file);
    // The same from the asset's text; `sourceName` names it in messages.
    static LevelDocument FromAssetText(const std::string& text, const std::string& sourceName);

    // The asset's name (its ID, else the file's stem).
    const std::string& Name() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    // The map size of the current step (the asset keeps it beside the text).
    engine::Vector2 MapSize() const { return m_History[m_Step].mapSize; }
    // Where the asset was read from or last written to; empty for a new level.
    const std::filesystem::path& File() const { return m_File; }
    // The asset as read (or as made for a new level).
    const nlohmann::ordered_json& Asset() const { return m_Asset; }

    // Saving under another asset's name keeps that asset's fields: the
    // asset of `other` becomes this document's (the level stays).
    void UseAssetOf(const LevelDocument& other) { m_Asset = other.m_Asset; }
    // A new asset for the level: the fields of New, the level kept.
    void UseNewAsset(const std::string& name);
    // The asset's star times (seconds; one star first).
    std::vector<float> StarTimes() const;
    void SetStarTimes(const std::vector<float>& times);

    // The current level text (empty for a fresh level never edited).
    const std::string& Text() const { return m_History[m_Step].level; }
    // Records a finished edit whose result is `levelText` on a map of
    // `mapSize`; the same as the current step records nothing. Answers
    // whether a step was recorded.
    bool Commit(const std::string& levelText, engine::Vector2 mapSize);
    bool CanUndo() const { return m_Step > 0; }
    bool CanRedo() const { return m_Step + 1 < m_History.size(); }
    // Steps back (forward); at the end of the history nothing changes.
    void Undo();
    void Redo();
    std::size_t StepCount() const { return m_History.size() - 1; }
    // Whether the current text differs from the one last saved or opened.
    bool Modified() const { return Text() != m_Saved.level || !(MapSize() == m_Saved.mapSize); }

    // The asset to write: the one read, with the level text, map size, name
    // and `editTime` (ISO 8601) put in.
    std::string AssetText(const std::string& editTime) const;
    // Writes AssetText to `file` atomically (creating its folder); fails with
    // engine::DataError naming the file and the fault, leaving an existing
    // file as it was. The document then belongs to `file`.
    void Save(const std::filesystem::path& file, const std::string& editTime);

    // The current local time as ISO 8601 ("2026-12-25T03:10:00"); the clock
    // can be replaced (tests, reproducible files).
    static std::string Now();
    static void SetClock(std::function<std::string()> clock);

private:
    struct Step {
        std::string level;
        engine::Vector2 mapSize;
    };

    std::string m_Name;
    std::filesystem::path m_File;
    nlohmann::ordered_json m_Asset;
    std::vector<Step> m_History{Step{}};
    std::size_t m_Step = 0;
    Step m_Saved;
};

} // namespace editor
