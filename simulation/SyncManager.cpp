/*
 * Keeps typed values in the program's stored settings and tells at most one listener per key when
 * a value is set. Setters write to the store first and call the listener afterwards, so a listener
 * that reads the key back meets the new entry. Values are filed under StoredKey(key), listeners
 * under the caller's own key. Arrays are stored as Base64 text of a type byte followed by the
 * elements; one that cannot be decoded reads as empty, and its text is copied aside.
 */
#include "simulation/SyncManager.h"

#include "engine/core/Base64.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/StoredSettings.h"

#include <map>
#include <optional>
#include <utility>

namespace sim {

namespace {

// Built on first use, so it does not depend on the order in which static objects of different
// source files are initialised.
std::map<std::string, SyncManager::Action>& Actions()
{
    static std::map<std::string, SyncManager::Action> actions;
    return actions;
}

const bool registered = engine::ClassWide::Register("SyncManager", &SyncManager::ResetClassWide);

engine::StoredSettings& Store()
{
    return engine::StoredSettings::Instance();
}

// Lowest byte first, whatever the byte order of the machine: 0x01020304 is written as 04 03 02 01.
void PutUint32(std::vector<std::uint8_t>& bytes, std::uint32_t v)
{
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 16) & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 24) & 0xFF));
}

// Reads what PutUint32 wrote. The caller must have checked that four bytes remain from `at`. Each
// byte is widened to unsigned before its shift, because a byte of 128 or more shifted by 24 as a
// signed int would run into the sign bit.
std::uint32_t GetUint32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void ReportCorrupt(const std::string& storedKey)
{
    engine::Log::Error("Corrupt preference file for " + storedKey);
}

// Decodes the Base64 block and checks its type byte; none (after reporting)
// when the text is not a block of the expected type.
std::optional<std::vector<std::uint8_t>> DecodeBlock(const std::string& storedKey, const std::string& text,
                                                     std::uint8_t type, const char* typeName)
{
    auto bytes = engine::Base64Decode(text);
    // Even an empty array is encoded with its type byte, so a block of no bytes is corrupt.
    if (!bytes || bytes->empty()) {
        ReportCorrupt(storedKey);
        return std::nullopt;
    }
    if ((*bytes)[0] != type) {
        engine::Log::Error(storedKey + " is not a " + typeName + " array");
        return std::nullopt;
    }
    return bytes;
}

// The stored text of an array entry; none for a missing key. An entry of another
// kind (an int where an array belongs) is reported as corrupt.
std::optional<std::string> StoredArrayText(const std::string& storedKey)
{
    const auto& values = Store().Values();
    auto it = values.find(storedKey);
    if (it == values.end()) {
        return std::nullopt;
    }
    if (const auto* text = std::get_if<std::string>(&it->second)) {
        return *text;
    }
    ReportCorrupt(storedKey);
    return std::nullopt;
}

// A stored array that reads as empty though it holds something else is kept
// under "<key>.unreadable" before anything can write over it, so a damaged
// list of progress can still be recovered by hand. The decoder has already
// reported the fault, so this adds no line of its own.
void KeepUnreadable(const std::string& storedKey, const std::string& text, const std::string& emptyForm)
{
    // `emptyForm` is what the encoder writes for an array without elements, so a list that really
    // is empty is not copied.
    if (text == emptyForm) {
        return;
    }
    const std::string copyKey = storedKey + ".unreadable";
    // Reading the same damaged entry again writes nothing new; a different damaged text replaces
    // the earlier copy.
    if (Store().GetString(copyKey) != text) {
        Store().SetString(copyKey, text);
    }
}

} // namespace

void SyncManager::SetInt(const std::string& key, int value)
{
    Store().SetInt(StoredKey(key), value);
    InvokeAction(key, value);
}
int SyncManager::GetInt(const std::string& key, int defaultValue)
{
    return Store().GetInt(StoredKey(key), defaultValue);
}

void SyncManager::SetFloat(const std::string& key, float value)
{
    Store().SetFloat(StoredKey(key), value);
    InvokeAction(key, value);
}
float SyncManager::GetFloat(const std::string& key, float defaultValue)
{
    return Store().GetFloat(StoredKey(key), defaultValue);
}

void SyncManager::SetString(const std::string& key, const std::string& value)
{
    Store().SetString(StoredKey(key), value);
    InvokeAction(key, value);
}
std::string SyncManager::GetString(const std::string& key, const std::string& defaultValue)
{
    return Store().GetString(StoredKey(key), defaultValue);
}

void SyncManager::SetBool(const std::string& key, bool value)
{
    // The store holds a bool as 1 or 0, but the listener is passed the bool.
    Store().SetInt(StoredKey(key), value ? 1 : 0);
    InvokeAction(key, value);
}
bool SyncManager::GetBool(const std::string& key, bool defaultValue)
{
    const std::string stored = StoredKey(key);
    if (!Store().HasKey(stored)) {
        return defaultValue;
    }
    // Only 1 counts as true; a stored 2 reads as false.
    return Store().GetInt(stored, defaultValue ? 1 : 0) == 1;
}

void SyncManager::SetIntArray(const std::string& key, const std::vector<int>& values)
{
    Store().SetString(StoredKey(key), EncodeIntArray(values));
    InvokeAction(key, values);
}
std::vector<int> SyncManager::GetIntArray(const std::string& key)
{
    const std::string stored = StoredKey(key);
    auto text = StoredArrayText(stored);
    if (!text) {
        return {};
    }
    std::vector<int> values = DecodeIntArray(stored, *text);
    // An empty result may be a true empty array or a failed decode; KeepUnreadable tells them
    // apart by the text.
    if (values.empty()) {
        KeepUnreadable(stored, *text, EncodeIntArray({}));
    }
    return values;
}

void SyncManager::SetStringArray(const std::string& key, const std::vector<std::string>& values)
{
    Store().SetString(StoredKey(key), EncodeStringArray(values));
    InvokeAction(key, values);
}
std::vector<std::string> SyncManager::GetStringArray(const std::string& key)
{
    const std::string stored = StoredKey(key);
    auto text = StoredArrayText(stored);
    if (!text) {
        return {};
    }
    std::vector<std::string> values = DecodeStringArray(stored, *text);
    if (values.empty()) {
        KeepUnreadable(stored, *text, EncodeStringArray({}));
    }
    return values;
}

bool SyncManager::HasKey(const std::string& key)
{
    return Store().HasKey(StoredKey(key));
}
// Calls no listener, and neither does DeleteAll: listeners hear only of values being set. A copy
// kept under the ".unreadable" key is a separate entry and is not deleted with the original.
void SyncManager::Delete(const std::string& key)
{
    Store().DeleteKey(StoredKey(key));
}
void SyncManager::DeleteAll()
{
    Store().DeleteAll();
}
void SyncManager::Save()
{
    Store().Save();
}

void SyncManager::AddActionOnValueUpdate(const std::string& key, Action action)
{
    // emplace leaves an existing entry as it is, so the first listener stays registered when this
    // throws. To replace a listener, remove it first.
    auto [it, added] = Actions().emplace(key, std::move(action));
    if (!added) {
        throw engine::DuplicateKeyError("SyncManager: a listener is already registered for key '" + key + "'");
    }
}

void SyncManager::RemoveActionOnValueUpdate(const std::string& key)
{
    Actions().erase(key);
}

void SyncManager::InvokeAction(const std::string& key, const Value& value)
{
    auto it = Actions().find(key);
    if (it == Actions().end()) {
        return;
    }
    // A copy: the listener may remove or replace itself while it runs.
    Action action = it->second;
    action(value);
}

engine::Event<>& SyncManager::OnDataChanged()
{
    static engine::Event<> event;
    return event;
}

// The setters do not call this; they report through the listener of their key alone.
void SyncManager::DataChanged()
{
    OnDataChanged().Raise();
}

std::string SyncManager::EncodeIntArray(const std::vector<int>& values)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + values.size() * 4);
    bytes.push_back(INT32_ARRAY_TYPE);
    for (int v : values) {
        // The cast keeps the bit pattern, so negative numbers survive the round trip: {1, -1}
        // becomes the type byte, 01 00 00 00 and FF FF FF FF, nine bytes in all.
        PutUint32(bytes, static_cast<std::uint32_t>(v));
    }
    return engine::Base64Encode(bytes);
}

std::vector<int> SyncManager::DecodeIntArray(const std::string& storedKey, const std::string& text)
{
    auto bytes = DecodeBlock(storedKey, text, INT32_ARRAY_TYPE, "Int32");
    if (!bytes) {
        return {};
    }
    // DecodeBlock guarantees at least the type byte, so the subtraction cannot wrap. Nine bytes
    // hold two values; seven leave a remainder of 2 and the whole array is rejected.
    if ((bytes->size() - 1) % 4 != 0) {
        ReportCorrupt(storedKey);
        return {};
    }
    std::vector<int> values;
    values.reserve((bytes->size() - 1) / 4);
    for (std::size_t at = 1; at + 4 <= bytes->size(); at += 4) {
        values.push_back(static_cast<int>(GetUint32(*bytes, at)));
    }
    return values;
}

// Each string is preceded by its length in bytes, so it may contain any byte, zero included,
// without a separator. {"ab", ""} takes 1 + 4 + 2 + 4 = 11 bytes.
std::string SyncManager::EncodeStringArray(const std::vector<std::string>& values)
{
    std::vector<std::uint8_t> bytes;
    bytes.push_back(STRING_ARRAY_TYPE);
    for (const auto& v : values) {
        PutUint32(bytes, static_cast<std::uint32_t>(v.size()));
        bytes.insert(bytes.end(), v.begin(), v.end());
    }
    return engine::Base64Encode(bytes);
}

std::vector<std::string> SyncManager::DecodeStringArray(const std::string& storedKey, const std::string& text)
{
    auto bytes = DecodeBlock(storedKey, text, STRING_ARRAY_TYPE, "String");
    if (!bytes) {
        return {};
    }
    std::vector<std::string> values;
    std::size_t at = 1;
    while (at < bytes->size()) {
        // One bad element discards the strings already read as well, so the getter sees an empty
        // result and keeps the stored text.
        if (bytes->size() - at < 4) {
            ReportCorrupt(storedKey);
            return {};
        }
        const std::uint32_t length = GetUint32(*bytes, at);
        at += 4;
        // Compared with the bytes that remain rather than by adding to `at`, because a huge
        // damaged length could overflow the sum where size_t has 32 bits.
        if (length > bytes->size() - at) {
            ReportCorrupt(storedKey);
            return {};
        }
        values.emplace_back(reinterpret_cast<const char*>(bytes->data() + at), length);
        at += length;
    }
    return values;
}

// Forgets the listeners and the event's subscribers only; the stored values are not touched.
void SyncManager::ResetClassWide()
{
    Actions().clear();
    OnDataChanged().Clear();
}

} // namespace sim
