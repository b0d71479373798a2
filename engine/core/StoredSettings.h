#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The player's stored settings: integer, float and text values by key, kept in
// one JSON file in the user's data folder. Writes change memory at once and reach
// disk on Save() (the app saves after progress changes and at exit). Saving is
// atomic: a temporary file is written, flushed and renamed over the old one, so
// a crash mid-save never leaves a half-written file.
//
// A file that is truncated, not JSON or of the wrong shape is reported with its
// path, moved aside (renamed with a ".corrupt" suffix, never deleted) and
// replaced by an empty store. When it cannot be moved aside the store keeps
// its changes in memory only, so the bad file is never written over unseen.
// A readable file with a few bad entries keeps every good entry: the bad ones
// are reported and copied to a ".dropped" file beside it. A file written by a
// newer version of the game is read but never written over (changes stay in
// memory and Save reports why).
class StoredSettings {
public:
    using Value = std::variant<int, float, std::string>;

    // The program's store. In tests it is an in-memory store until Open is called.
    static StoredSettings& Instance();
    // Binds the program's store to a file and loads it.
    static void Open(const std::filesystem::path& file);
    // Replaces the program's store by an empty in-memory one (tests).
    static void ResetInMemory();
    // The default file: settings.json in the user's data folder.
    static std::filesystem::path DefaultFile();

    explicit StoredSettings(std::filesystem::path file = {});

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // A missing key, or a key holding another kind of value, gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now (nothing for an in-memory store). Returns false when
    // the file cannot be written; memory keeps the values. The first failure
    // after a success is logged as a warning naming the file and the reason
    // (never as an error: an unusable data folder must not stop the game);
    // repeated failures are quiet until a save succeeds again.
    bool Save();
    // Why the last save failed; empty after a successful one.
    const std::string& SaveProblem() const { return m_SaveProblem; }
    // Saves when something changed since the last save.
    bool SaveIfDirty();
    bool Dirty() const { return m_Dirty; }
    // False when the file must not be written over (see above).
    bool Writable() const { return m_Refusal.empty(); }

    // The settings format this build writes.
    static constexpr int FORMAT_VERSION = 1;

    const std::filesystem::path& File() const { return m_File; }
    const std::map<std::string, Value>& Values() const { return m_Values; }

    // What a settings file's text holds: its good entries, and the entries that
    // had to be left out (their JSON, by key, and one message each).
    struct Parsed {
        std::map<std::string, Value> values;
        std::map<std::string, std::string> droppedJson;
        std::vector<std::string> problems;
        int version = 0;
    };
    // Parses the text of a settings file. Throws engine::DataError naming the
    // fault when the text is not a settings file at all; a bad entry is left
    // out and named in `problems`.
    static Parsed ParseFile(const std::string& text);
    // The good entries of ParseFile.
    static std::map<std::string, Value> Parse(const std::string& text) { return ParseFile(text).values; }
    static std::string Serialize(const std::map<std::string, Value>& values);

private:
    void LoadFromFile();
    void KeepDropped(const Parsed& parsed);

    std::filesystem::path m_File;
    std::map<std::string, Value> m_Values;
    bool m_Dirty = false;
    // Why the file must not be written over; empty when it may.
    std::string m_Refusal;
    bool m_RefusalReported = false;
    std::string m_SaveProblem;
};

} // namespace engine
