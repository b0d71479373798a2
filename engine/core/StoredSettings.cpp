/*
 * Keeps typed settings in a map and mirrors them to a JSON file. Constructing a store with a path
 * loads that file at once through ParseFile; the setters then change just the map and raise
 * m_Dirty, and Save turns the map into text with Serialize and swaps it in through a temporary
 * file. Loading can set m_Refusal, which blocks later saves, so what was read decides whether
 * writing is allowed. The program's store sits in one slot that Open and ResetInMemory refill.
 * Nothing here locks, so calls from several threads need ordering from outside.
 */
#include "engine/core/StoredSettings.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
std::unique_ptr<StoredSettings>& InstanceSlot()
{
    // Built on first use, so code that runs during static initialisation in another source file
    // can already ask for the store.
    static std::unique_ptr<StoredSettings> instance = std::make_unique<StoredSettings>();
    return instance;
}

// Serialize writes this name and ParseFile demands it. Changing it would make each existing
// settings file count as corrupt and be moved aside.
constexpr const char* FORMAT_NAME = "roadsiege-settings";

// The first free name of the form <file><suffix>, <file><suffix>1, ...
std::filesystem::path FreeSideName(const std::filesystem::path& file, const std::string& suffix)
{
    // With the error code, exists() returns false on failure instead of throwing, which also ends
    // the search. For settings.json and ".corrupt" the names tried are settings.json.corrupt,
    // settings.json.corrupt1, settings.json.corrupt2.
    std::error_code ec;
    auto side = file;
    side += suffix;
    for (int i = 1; std::filesystem::exists(side, ec); ++i) {
        side = file;
        side += suffix + std::to_string(i);
    }
    return side;
}

// Makes a rename in `folder` durable: without it a power cut can bring back the
// old directory entry. In a browser the files live in memory over the page's
// persistent storage (IndexedDB); the page writes the changed files out in one
// storage transaction, so the stored copy is the old file or the new one,
// never a part of either.
void SyncFolder(const std::filesystem::path& folder)
{
#ifdef __EMSCRIPTEN__
    (void)folder;
    // The hook is optional: a page that does not define it keeps the files in memory for the
    // session.
    EM_ASM({
        if (Module.roadsiegePersist) {
            Module.roadsiegePersist();
        }
    });
#else
    // A bare file name has an empty parent path, which open() would reject; "." names the same
    // folder.
    const std::string path = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened is passed over in silence: the rename has already taken
    // effect, and only its durability is at stake.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}
} // namespace

StoredSettings& StoredSettings::Instance()
{
    return *InstanceSlot();
}

void StoredSettings::Open(const std::filesystem::path& file)
{
    // The new store is built and loaded before the assignment destroys the old one. References
    // from Instance() dangle afterwards, and unsaved changes in the old store are lost, since
    // destruction does not save.
    InstanceSlot() = std::make_unique<StoredSettings>(file);
}

void StoredSettings::ResetInMemory()
{
    InstanceSlot() = std::make_unique<StoredSettings>();
}

std::filesystem::path StoredSettings::DefaultFile()
{
    return Paths::UserDataDir() / "settings.json";
}

StoredSettings::StoredSettings(std::filesystem::path file) : m_File(std::move(file))
{
    // An empty path marks an in-memory store; Save tests for the same thing.
    if (!m_File.empty()) {
        LoadFromFile();
    }
}

// Loading does not touch m_Dirty, so a store fresh from disk counts as unchanged and SaveIfDirty
// leaves the file alone until a setter or a delete runs.
void StoredSettings::LoadFromFile()
{
    std::error_code ec;
    if (!std::filesystem::exists(m_File, ec)) {
        return; // a first run: nothing stored yet
    }
    std::ifstream in(m_File, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        // A file that exists but cannot be opened takes the same route as a malformed one: the
        // throw lands in the catch below.
        if (!in) {
            throw DataError("cannot be read");
        }
        Parsed parsed = ParseFile(text.str());
        m_Values = std::move(parsed.values);
        // The values were taken over before this test, so a version 2 file is still usable by a
        // build that writes version 1; just the writing is barred.
        if (parsed.version > FORMAT_VERSION) {
            m_Refusal = "it was written by a newer version of the game (settings format " +
                        std::to_string(parsed.version) + ", this build writes " + std::to_string(FORMAT_VERSION) + ")";
            Log::Warning("Stored settings file " + m_File.string() + ": " + m_Refusal +
                         "; it is read but not written over, and changes stay in memory");
            m_RefusalReported = true;
        }
        if (!parsed.problems.empty()) {
            KeepDropped(parsed);
        }
    } catch (const std::exception& e) {
        // Keep the bad file for inspection and start with an empty store.
        const auto aside = FreeSideName(m_File, ".corrupt");
        std::filesystem::rename(m_File, aside, ec);
        m_Values.clear();
        if (ec) {
            // A non-empty m_Refusal is what makes Save stop before it opens anything, so the bad
            // file stays as it is on disk.
            m_Refusal = "the corrupt file could not be moved aside (" + ec.message() + ")";
            Log::Error("Stored settings file " + m_File.string() + " is corrupt (" + e.what() +
                       ") and could not be moved to " + aside.string() + " (" + ec.message() +
                       "); started with empty settings that are not saved over it");
            m_RefusalReported = true;
            return;
        }
        SyncFolder(m_File.parent_path());
        Log::Error("Stored settings file " + m_File.string() + " is corrupt (" + e.what() + "); moved it to " +
                   aside.string() + " and started with empty settings");
    }
}

void StoredSettings::KeepDropped(const Parsed& parsed)
{
    std::string problems;
    for (const std::string& problem : parsed.problems) {
        problems += (problems.empty() ? "" : "; ") + problem;
    }
    nlohmann::json copy = nlohmann::json::object();
    // Each dropped entry was kept as JSON text. Parsing it again nests it as real JSON in the copy
    // instead of as one quoted string.
    for (const auto& [key, json] : parsed.droppedJson) {
        copy[key] = nlohmann::json::parse(json);
    }
    const auto side = FreeSideName(m_File, ".dropped");
    std::ofstream out(side, std::ios::binary);
    out << copy.dump(1) << '\n';
    out.flush();
    // The stream's state after the flush covers opening, writing and flushing together, so a
    // single test decides which wording is logged.
    const std::string kept = out ? "copied them to " + side.string() : "could not copy them to " + side.string();
    Log::Error("Stored settings file " + m_File.string() + ": left out " + std::to_string(parsed.problems.size()) +
               " bad entr" + (parsed.problems.size() == 1 ? "y" : "ies") + " (" + problems + "), " + kept +
               "; every other setting is kept");
}

// Works in two levels: a fault in the outer shape throws and rejects the whole text, while a fault
// inside one entry goes through `drop` and the loop carries on. It touches no store, so it can be
// called on any text.
StoredSettings::Parsed StoredSettings::ParseFile(const std::string& text)
{
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw DataError(std::string("not valid JSON: ") + e.what());
    }
    // is_string first: value() throws a JSON type error when "format" is not text.
    if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() || doc["format"] != FORMAT_NAME ||
        !doc.contains("values") || !doc["values"].is_object()) {
        throw DataError("not a settings file (expected {\"format\":\"roadsiege-settings\",\"values\":{...}})");
    }
    Parsed parsed;
    // A missing or non-integer version leaves 0, which is never above FORMAT_VERSION. The number
    // is clamped before narrowing: 3000000000 becomes INT32_MAX and -5 becomes 0.
    if (auto v = doc.find("version"); v != doc.end() && v->is_number_integer()) {
        const auto version = v->get<long long>();
        parsed.version = version > INT32_MAX ? INT32_MAX : version < 0 ? 0 : static_cast<int>(version);
    }
    const auto drop = [&parsed](const std::string& key, const nlohmann::json& entry, const std::string& why) {
        parsed.droppedJson[key] = entry.dump();
        parsed.problems.push_back("'" + key + "' " + why);
    };
    // Exactly one member is required, so {"int": 5, "float": 5.0} is dropped rather than one of
    // the two being picked.
    for (const auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
            drop(key, entry, "is not {\"int\"|\"float\"|\"string\": value}");
        } else if (auto it = entry.find("int"); it != entry.end() && it->is_number_integer()) {
            // Unsigned JSON numbers above the signed range read back negative: test both ways.
            const bool fits = it->is_number_unsigned()
                                  ? it->get<unsigned long long>() <= INT32_MAX
                                  : it->get<long long>() >= INT32_MIN && it->get<long long>() <= INT32_MAX;
            // 2147483647 and -2147483648 pass; 2147483648 is dropped, not wrapped to a negative
            // setting.
            if (!fits) {
                drop(key, entry, "is out of the 32-bit range");
            } else {
                parsed.values[key] = static_cast<int>(it->get<long long>());
            }
        } else if (auto fit = entry.find("float"); fit != entry.end() && fit->is_number()) {
            // Converting a double outside the float range is undefined: refuse it.
            const double d = fit->get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
                drop(key, entry, "is out of the 32-bit float range");
            } else {
                parsed.values[key] = static_cast<float>(d);
            }
        } else if (auto sit = entry.find("string"); sit != entry.end() && sit->is_string()) {
            parsed.values[key] = sit->get<std::string>();
        } else {
            drop(key, entry, "has no value of a known kind");
        }
    }
    return parsed;
}

// The inverse of ParseFile: each value is wrapped in an object naming its kind, so 3.0f comes back
// as a float and not as an int. The map is sorted by key, so equal contents give equal text.
std::string StoredSettings::Serialize(const std::map<std::string, Value>& values)
{
    nlohmann::json doc;
    doc["format"] = FORMAT_NAME;
    doc["version"] = FORMAT_VERSION;
    auto& out = doc["values"] = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            // The inner braces form a key and value pair, which the JSON library turns into an
            // object such as {"int": 5}.
            out[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&value)) {
            // Stored as the double equal to the float, so it reads back exactly.
            out[key] = {{"float", static_cast<double>(*f)}};
        } else {
            out[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    return doc.dump(1);
}

void StoredSettings::SetInt(const std::string& key, int value)
{
    // Replaces whatever the key held, even a value of another kind, and marks the store changed
    // even when the value is the same.
    m_Values[key] = value;
    m_Dirty = true;
}
void StoredSettings::SetFloat(const std::string& key, float value)
{
    m_Values[key] = value;
    m_Dirty = true;
}
void StoredSettings::SetString(const std::string& key, const std::string& value)
{
    m_Values[key] = value;
    m_Dirty = true;
}

int StoredSettings::GetInt(const std::string& key, int defaultValue) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return defaultValue;
    }
    // There is no conversion between kinds: after SetFloat("x", 2.0f), GetInt("x", 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}
float StoredSettings::GetFloat(const std::string& key, float defaultValue) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return defaultValue;
    }
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}
std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return defaultValue;
    }
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}
bool StoredSettings::HasKey(const std::string& key) const
{
    // True for a value of any kind, so it does not promise that a particular getter will find one.
    return m_Values.count(key) > 0;
}
void StoredSettings::DeleteKey(const std::string& key)
{
    // Deleting an absent key changes nothing; the |= keeps a mark left by an earlier change.
    m_Dirty |= m_Values.erase(key) > 0;
}
void StoredSettings::DeleteAll()
{
    m_Values.clear();
    m_Dirty = true;
}

// Each failing path returns before m_Dirty is cleared, so SaveIfDirty tries again on its next
// call.
bool StoredSettings::Save()
{
    if (m_File.empty()) {
        m_Dirty = false;
        return true;
    }
    const auto fail = [this](std::string problem) {
        // m_SaveProblem doubles as the "already logged" mark: it is empty after a success, so the
        // first failure of a run is logged and later ones just refresh the reason.
        if (m_SaveProblem.empty()) {
            Log::Warning("Could not save stored settings to " + m_File.string() + ": " + problem +
                         "; the settings are kept in memory and saving is tried again");
        }
        m_SaveProblem = std::move(problem);
        return false;
    };
    if (!m_Refusal.empty()) {
        if (!m_RefusalReported) {
            Log::Warning("Stored settings are not saved to " + m_File.string() + ": " + m_Refusal);
            m_RefusalReported = true;
        }
        m_SaveProblem = m_Refusal;
        return false;
    }
    std::error_code ec;
    // A failure here is not tested on its own; if the folder is absent, fopen fails next and gives
    // the reason.
    std::filesystem::create_directories(m_File.parent_path(), ec);
    // The temporary file sits beside the target, because a rename replaces a file in one step only
    // within the same filesystem.
    auto tmp = m_File;
    tmp += ".tmp";
    const std::string text = Serialize(m_Values);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) {
        return fail(std::string("cannot create ") + tmp.string() + " (" + std::strerror(errno) + ")");
    }
    // `ok` comes last in each following test, so every step runs even after a failure and the file
    // does get closed. The fsync must come before the rename, or a power cut could leave the new
    // name on data that never reached the disk.
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    // Read before fclose, which may overwrite errno.
    const int writeErrno = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return fail(std::string("cannot write ") + tmp.string() + " (" + std::strerror(writeErrno) + ")");
    }
    std::filesystem::rename(tmp, m_File, ec);
    if (ec) {
        // Copied first because the remove below reuses `ec`.
        const std::string why = ec.message();
        std::filesystem::remove(tmp, ec);
        return fail("cannot replace the file (" + why + ")");
    }
    SyncFolder(m_File.parent_path());
    if (!m_SaveProblem.empty()) {
        Log::Info("Stored settings saved to " + m_File.string() + " again");
        m_SaveProblem.clear();
    }
    m_Dirty = false;
    return true;
}

bool StoredSettings::SaveIfDirty()
{
    // With nothing changed this reports success without touching the disk.
    return m_Dirty ? Save() : true;
}

} // namespace engine
