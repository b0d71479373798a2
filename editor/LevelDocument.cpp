/*
 * Holds a level as a JSON asset plus a list of text and size snapshots with an index to the
 * current one. Opening fills the asset and the first snapshot; Commit, Undo and Redo touch only
 * the snapshots. The two meet again in AssetText, which puts the current snapshot into a copy of
 * the asset, and Save writes that and marks the snapshot as saved.
 */
#include "editor/LevelDocument.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/FileText.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"

#include <algorithm>
#include <ctime>

namespace editor {

namespace {

// A static inside the function is built at first use, so the registration below can rely on it
// during static initialisation.
std::function<std::string()>& Clock()
{
    static std::function<std::string()> clock;
    return clock;
}

const bool registered = engine::ClassWide::Register("LevelDocumentClock", [] { Clock() = nullptr; });

} // namespace

// A size of (-3, 80) becomes (0, 50).
engine::Vector2 LevelDocument::LimitMapSize(engine::Vector2 size)
{
    return {std::clamp(size.x, 0.0f, MAX_MAP_SIZE), std::clamp(size.y, 0.0f, MAX_MAP_SIZE)};
}

LevelDocument LevelDocument::New(const std::string& name, engine::Vector2 size)
{
    const engine::Vector2 mapSize = LimitMapSize(size);
    LevelDocument doc;
    doc.m_Name = name;
    doc.m_History[0].mapSize = mapSize;
    doc.m_Asset = nlohmann::ordered_json{{"kind", "MapSave"},
                                         {"ID", name},
                                         {"mapSize", {{"x", mapSize.x}, {"y", mapSize.y}}},
                                         {"jsonString", ""},
                                         {"lastEditDateTime", ""},
                                         {"starTimes", {60.0, 30.0, 20.0}},
                                         {"mapSprite", ""},
                                         {"title", ""},
                                         {"vsScreen", ""},
                                         {"startHint", ""},
                                         {"tutorialPages", nlohmann::ordered_json::array()}};
    return doc;
}

LevelDocument LevelDocument::Open(const std::filesystem::path& file)
{
    LevelDocument doc = FromAssetText(engine::ReadFileText(file, "the level asset"), file.string());
    // The stem stands in when the ID is missing, is not a string or is empty.
    if (doc.m_Name.empty()) {
        doc.m_Name = file.stem().string();
    }
    doc.m_File = file;
    return doc;
}

LevelDocument LevelDocument::FromAssetText(const std::string& text, const std::string& sourceName)
{
    LevelDocument doc;
    try {
        doc.m_Asset = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw engine::DataError(sourceName + ": not a level asset (" + e.what() + ")");
    }
    const auto& a = doc.m_Asset;
    // The object test comes first because value() throws on JSON that is not an object.
    if (!a.is_object() || a.value("kind", std::string()) != "MapSave" || !a.contains("jsonString") ||
        !a["jsonString"].is_string()) {
        throw engine::DataError(sourceName + ": not a level asset (it needs kind MapSave and a jsonString text)");
    }
    if (a.contains("ID") && a["ID"].is_string()) {
        doc.m_Name = a["ID"].get<std::string>();
    }
    if (a.contains("mapSize") && a["mapSize"].is_object()) {
        doc.m_History[0].mapSize = LimitMapSize({a["mapSize"].value("x", 0.0f), a["mapSize"].value("y", 0.0f)});
    }
    const std::string level = a["jsonString"].get<std::string>();
    // Empty text skips the parser and leaves the first snapshot empty, which the editor turns into
    // a fresh map.
    if (!level.empty()) {
        try {
            // Read through the level model and written back, so that the
            // history holds the text the editor itself writes.
            const std::unique_ptr<sim::Map> map = sim::LevelFile::Parse(level, sourceName);
            doc.m_History[0].level = sim::LevelFile::Write(*map);
        } catch (const engine::DataError& e) {
            throw engine::DataError(std::string(INVALID_MAP_MESSAGE) + " [" + e.what() + "]");
        }
    }
    // Taken after the text was rewritten, so opening alone does not count as a modification even
    // where the rewritten text differs from the file's.
    doc.m_Saved = doc.m_History[0];
    return doc;
}

void LevelDocument::UseNewAsset(const std::string& name)
{
    m_Asset = New(name, MapSize()).m_Asset;
    m_Name = name;
}

// Entries that are not numbers are skipped, and a missing or malformed list gives an empty result.
std::vector<float> LevelDocument::StarTimes() const
{
    std::vector<float> times;
    if (m_Asset.contains("starTimes") && m_Asset["starTimes"].is_array()) {
        for (const auto& t : m_Asset["starTimes"]) {
            if (t.is_number()) {
                times.push_back(t.get<float>());
            }
        }
    }
    return times;
}

// The times go into the asset and not the history, so Undo does not bring the old ones back.
void LevelDocument::SetStarTimes(const std::vector<float>& times)
{
    m_Asset["starTimes"] = nlohmann::ordered_json::array();
    for (float t : times) {
        m_Asset["starTimes"].push_back(static_cast<double>(t));
    }
}

bool LevelDocument::Commit(const std::string& levelText, engine::Vector2 mapSize)
{
    if (levelText == Text() && mapSize == MapSize()) {
        return false;
    }
    // Drops the undone steps: with five entries and the index at 2, three stay and the new one
    // lands at index 3.
    m_History.resize(m_Step + 1);
    m_History.push_back(Step{levelText, mapSize});
    // The extra entry is the state before the oldest edit. At 202 entries the first is erased, and
    // the index, set afterwards, becomes 200.
    if (m_History.size() > MAX_STEPS + 1) {
        m_History.erase(m_History.begin());
    }
    m_Step = m_History.size() - 1;
    return true;
}

void LevelDocument::Undo()
{
    if (CanUndo()) {
        --m_Step;
    }
}

void LevelDocument::Redo()
{
    if (CanRedo()) {
        ++m_Step;
    }
}

// Works on a copy, so asking for the text changes nothing. Fields already present keep their place
// in the order.
std::string LevelDocument::AssetText(const std::string& editTime) const
{
    nlohmann::ordered_json asset = m_Asset;
    asset["ID"] = m_Name;
    asset["mapSize"] = {{"x", MapSize().x}, {"y", MapSize().y}};
    asset["jsonString"] = Text();
    asset["lastEditDateTime"] = editTime;
    return asset.dump(2) + "\n";
}

void LevelDocument::Save(const std::filesystem::path& file, const std::string& editTime)
{
    const std::string text = AssetText(editTime);
    const std::string failure = engine::WriteFileAtomically(file, text);
    if (!failure.empty()) {
        throw engine::DataError("could not save the level to " + file.string() + ": " + failure);
    }
    // Reached only after a successful write: a failure throws above and leaves the asset, the file
    // path and the saved snapshot as they were.
    m_Asset = nlohmann::ordered_json::parse(text);
    m_File = file;
    m_Saved = m_History[m_Step];
}

std::string LevelDocument::Now()
{
    // A replaced clock supplies the whole string; its format is not checked.
    if (Clock()) {
        return Clock()();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// An empty function brings the system time back.
void LevelDocument::SetClock(std::function<std::string()> clock)
{
    Clock() = std::move(clock);
}

} // namespace editor
