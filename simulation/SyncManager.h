#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sim {

// The game's synced key-value store on top of the engine's stored settings.
// Every stored key carries the prefix "sync_"; listeners and InvokeAction use
// the key without it. Class-wide: all operations are static and the listener
// table is reset with the rest of the class-wide state.
//
// Stored forms under "sync_" + key:
//   int, float, text  the stored settings' own entries
//   bool              an int entry, 1 or 0
//   int array         text: Base64 of [type byte 1][each value as 4 bytes, little-endian]
//   text array        text: Base64 of [type byte 2][for each text: its byte length as
//                     4 bytes little-endian, then its UTF-8 bytes]
// A stored array that cannot be decoded is reported on the engine log and reads
// as empty; it never throws and never reads outside the decoded block.
class SyncManager {
public:
    using Value = std::variant<int, float, bool, std::string, std::vector<int>, std::vector<std::string>>;
    using Action = std::function<void(const Value&)>;

    static constexpr const char* KEY_PREFIX = "sync_";
    static constexpr std::uint8_t INT32_ARRAY_TYPE = 1;
    static constexpr std::uint8_t STRING_ARRAY_TYPE = 2;

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetIntArray(const std::string& key, const std::vector<int>& values);
    static std::vector<int> GetIntArray(const std::string& key);
    static void SetStringArray(const std::string& key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(const std::string& key);

    static bool HasKey(const std::string& key);
    static void Delete(const std::string& key);
    // Removes every stored setting, also those without the prefix.
    static void DeleteAll();
    // Writes the stored settings to disk now.
    static void Save();

    // At most one listener per key; a second registration throws engine::DuplicateKeyError.
    static void AddActionOnValueUpdate(const std::string& key, Action action);
    static void RemoveActionOnValueUpdate(const std::string& key);
    // Calls the listener of `key` (if any) with the value.
    static void InvokeAction(const std::string& key, const Value& value);

    static engine::Event<>& OnDataChanged();
    static void DataChanged();

    // The array codecs, on the stored text. `storedKey` names the entry in the
    // error messages ("Corrupt preference file for sync_levelsBeaten").
    static std::string EncodeIntArray(const std::vector<int>& values);
    static std::vector<int> DecodeIntArray(const std::string& storedKey, const std::string& text);
    static std::string EncodeStringArray(const std::vector<std::string>& values);
    static std::vector<std::string> DecodeStringArray(const std::string& storedKey, const std::string& text);

    static std::string StoredKey(const std::string& key) { return KEY_PREFIX + key; }

    static void ResetClassWide();
};

} // namespace sim
