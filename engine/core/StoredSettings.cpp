#include "engine/core/StoredSettings.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace engine {

namespace {
std::unique_ptr<StoredSettings>& InstanceSlot()
{
    static std::unique_ptr<StoredSettings> instance = std::make_unique<StoredSettings>();
    return instance;
}

constexpr const char* FORMAT_NAME = "roadsiege-settings";
constexpr int FORMAT_VERSION = 1;
} // namespace

StoredSettings& StoredSettings::Instance()
{
    return *InstanceSlot();
}

void StoredSettings::Open(const std::filesystem::path& file)
{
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
    if (!m_File.empty()) {
        LoadFromFile();
    }
}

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
        if (!in) {
            throw DataError("cannot be read");
        }
        m_Values = Parse(text.str());
    } catch (const std::exception& e) {
        // Keep the bad file for inspection and start with an empty store.
        auto aside = m_File;
        aside += ".corrupt";
        for (int i = 1; std::filesystem::exists(aside, ec); ++i) {
            aside = m_File;
            aside += ".corrupt" + std::to_string(i);
        }
        std::filesystem::rename(m_File, aside, ec);
        Log::Error("Stored settings file " + m_File.string() + " is corrupt (" + e.what() + "); moved it to " +
                   aside.string() + " and started with empty settings");
        m_Values.clear();
    }
}

std::map<std::string, StoredSettings::Value> StoredSettings::Parse(const std::string& text)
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
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
            throw DataError("entry '" + key + "' is not {\"int\"|\"float\"|\"string\": value}");
        }
        if (auto it = entry.find("int"); it != entry.end() && it->is_number_integer()) {
            const auto v = it->get<long long>();
            if (v < INT32_MIN || v > INT32_MAX) {
                throw DataError("entry '" + key + "' is out of the 32-bit range");
            }
            values[key] = static_cast<int>(v);
        } else if (auto fit = entry.find("float"); fit != entry.end() && fit->is_number()) {
            // Converting a double outside the float range is undefined: reject it.
            const double d = fit->get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
                throw DataError("entry '" + key + "' is out of the 32-bit float range");
            }
            values[key] = static_cast<float>(d);
        } else if (auto sit = entry.find("string"); sit != entry.end() && sit->is_string()) {
            values[key] = sit->get<std::string>();
        } else {
            throw DataError("entry '" + key + "' has no value of a known kind");
        }
    }
    return values;
}

std::string StoredSettings::Serialize(const std::map<std::string, Value>& values)
{
    nlohmann::json doc;
    doc["format"] = FORMAT_NAME;
    doc["version"] = FORMAT_VERSION;
    auto& out = doc["values"] = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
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
    return m_Values.count(key) > 0;
}
void StoredSettings::DeleteKey(const std::string& key)
{
    m_Dirty |= m_Values.erase(key) > 0;
}
void StoredSettings::DeleteAll()
{
    m_Values.clear();
    m_Dirty = true;
}

bool StoredSettings::Save()
{
    if (m_File.empty()) {
        m_Dirty = false;
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_File.parent_path(), ec);
    auto tmp = m_File;
    tmp += ".tmp";
    const std::string text = Serialize(m_Values);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) {
        std::filesystem::rename(tmp, m_File, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        Log::Error("Could not save stored settings to " + m_File.string());
        return false;
    }
    m_Dirty = false;
    return true;
}

bool StoredSettings::SaveIfDirty()
{
    return m_Dirty ? Save() : true;
}

} // namespace engine
