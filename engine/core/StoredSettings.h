#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The player's stored settings: integer, float and text values by key, kept in
// one JSON file in the user's data folder. Writes change memory at once and reach
// disk on Save() (the app saves after progress changes and at exit). Saving is
// atomic: a temporary file is written, flushed and renamed over the old one, so
// a crash mid-save never leaves a half-written file.
//
// A file that is truncated, not JSON or of the wrong shape is reported with its
// path, moved aside (renamed with a ".corrupt" suffix, never deleted) and
// replaced by an empty store.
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

    // Writes the file now (nothing for an in-memory store). Returns false, after
    // logging why, when the file cannot be written; memory keeps the values.
    bool Save();
    // Saves when something changed since the last save.
    bool SaveIfDirty();
    bool Dirty() const { return m_Dirty; }

    const std::filesystem::path& File() const { return m_File; }
    const std::map<std::string, Value>& Values() const { return m_Values; }

    // Parses the text of a settings file. Throws engine::DataError naming the
    // fault when the text is not a valid settings file.
    static std::map<std::string, Value> Parse(const std::string& text);
    static std::string Serialize(const std::map<std::string, Value>& values);

private:
    void LoadFromFile();

    std::filesystem::path m_File;
    std::map<std::string, Value> m_Values;
    bool m_Dirty = false;
};

} // namespace engine
