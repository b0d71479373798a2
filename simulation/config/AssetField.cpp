/*
 * Turns parsed JSON values into typed configuration data, and throws an engine::DataError naming
 * the file and field path when a value does not fit. Find and Elements make child fields whose
 * path is the parent's plus a key or an index, and the typed readers check the JSON type before
 * converting. The shorthands and array readers go through these, so a fault deep inside an asset
 * keeps its full location. Child fields point into the same document and file name, so both must
 * outlive them.
 */
#include "simulation/config/AssetField.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <limits>

namespace sim {

namespace {
// The JSON library's type_name() says "number" for integers and fractions alike, so these are told
// apart first; otherwise AsInt would reject 1.5 with "expected an integer, found number".
const char* TypeName(const nlohmann::json& v)
{
    if (v.is_number_integer() || v.is_number_unsigned()) {
        return "an integer";
    }
    if (v.is_number_float()) {
        return "a fractional number";
    }
    return v.type_name();
}

// Takes a value by name or by number. Numbers must lie from 0 to count - 1: with a count of 6, 5
// is cast and 6 fails. A count left behind when the enum grows would refuse the new value's number
// while its name still works.
template <class E, class FromName>
E ReadEnum(const AssetField& field, const char* enumName, std::int32_t count, FromName fromName)
{
    const auto& v = field.Json();
    if (v.is_string()) {
        if (auto value = fromName(v.get_ref<const std::string&>())) {
            return *value;
        }
        // Fail does not return, so an unknown text never reaches the number check; "3" in quotes
        // is looked up as a name and fails.
        field.Fail("\"" + v.get<std::string>() + "\" is not a " + enumName + " name");
    }
    if (!v.is_number_integer() && !v.is_number_unsigned()) {
        field.Fail(std::string("expected a ") + enumName + " (name or number), found " + TypeName(v));
    }
    const std::int32_t n = field.AsInt();
    if (n < 0 || n >= count) {
        field.Fail(std::to_string(n) + " is not a " + enumName + " value");
    }
    return static_cast<E>(n);
}
} // namespace

AssetField::AssetField(const nlohmann::json& value, const std::string& file, std::string path)
    : m_Value(&value), m_File(&file), m_Path(std::move(path))
{
}

AssetField AssetField::Root(const nlohmann::json& data, const std::string& file, const char* kind)
{
    AssetField root(data, file, "");
    if (!data.is_object()) {
        throw engine::DataError(file + ": a " + kind + " asset must be a JSON object, found " + TypeName(data));
    }
    // A missing "kind" is accepted, but one that is present and not a text already fails in
    // AsString.
    if (auto k = root.Find("kind")) {
        if (k->AsString() != kind) {
            k->Fail("the asset is a \"" + k->AsString() + "\", expected \"" + kind + "\"");
        }
    }
    return root;
}

void AssetField::Fail(const std::string& fault) const
{
    if (m_Path.empty()) {
        throw engine::DataError(*m_File + ": " + fault);
    }
    throw engine::DataError(*m_File + ": field \"" + m_Path + "\": " + fault);
}

std::int32_t AssetField::AsInt() const
{
    const auto& v = *m_Value;
    // Tested first because is_number_integer() is also true for unsigned values:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range
    // check.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail("integer out of the 32-bit range");
        }
        return static_cast<std::int32_t>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
            Fail("integer out of the 32-bit range");
        }
        return static_cast<std::int32_t>(n);
    }
    Fail(std::string("expected an integer, found ") + TypeName(v));
}

float AssetField::AsFloat() const
{
    const auto& v = *m_Value;
    if (!v.is_number()) {
        Fail(std::string("expected a number, found ") + TypeName(v));
    }
    const double d = v.get<double>();
    // Checked as a double before narrowing: 1e39 is finite there but lies above the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail("number out of the 32-bit float range");
    }
    return static_cast<float>(d);
}

std::string AssetField::AsString() const
{
    if (!m_Value->is_string()) {
        Fail(std::string("expected a text, found ") + TypeName(*m_Value));
    }
    return m_Value->get<std::string>();
}

engine::Vector2 AssetField::AsVector2() const
{
    if (!m_Value->is_object()) {
        Fail(std::string("expected a vector {\"x\",\"y\"}, found ") + TypeName(*m_Value));
    }
    return {Float("x"), Float("y")};
}

engine::Color AssetField::AsColor() const
{
    if (!m_Value->is_object()) {
        Fail(std::string("expected a colour {\"r\",\"g\",\"b\",\"a\"}, found ") + TypeName(*m_Value));
    }
    return {Float("r"), Float("g"), Float("b"), Float("a")};
}

ERace AssetField::AsRace() const
{
    return ReadEnum<ERace>(*this, "ERace", 6, RaceFromName);
}
ETownType AssetField::AsTownType() const
{
    return ReadEnum<ETownType>(*this, "ETownType", 4, TownTypeFromName);
}
EDungeonType AssetField::AsDungeonType() const
{
    return ReadEnum<EDungeonType>(*this, "EDungeonType", 1, DungeonTypeFromName);
}

// The first element of the wrong type ends the whole read, and the error carries its index.
std::vector<std::string> AssetField::AsStringArray() const
{
    return Map<std::string>([](const AssetField& e) { return e.AsString(); });
}

std::vector<float> AssetField::AsFloatArray() const
{
    return Map<float>([](const AssetField& e) { return e.AsFloat(); });
}

std::vector<std::int32_t> AssetField::AsIntArray() const
{
    return Map<std::int32_t>([](const AssetField& e) { return e.AsInt(); });
}

// Answers false on a value that is not an object, where Find fails; a key holding null counts as
// present.
bool AssetField::Has(const char* key) const
{
    return m_Value->is_object() && m_Value->contains(key);
}

std::optional<AssetField> AssetField::Find(const char* key) const
{
    if (!m_Value->is_object()) {
        Fail(std::string("expected an object, found ") + TypeName(*m_Value));
    }
    auto it = m_Value->find(key);
    if (it == m_Value->end()) {
        return std::nullopt;
    }
    // Below "townConfigs[1]" the key "level" gives "townConfigs[1].level"; at the root the key
    // stands alone, without a leading dot.
    return AssetField(*it, *m_File, m_Path.empty() ? std::string(key) : m_Path + "." + key);
}

AssetField AssetField::operator[](const char* key) const
{
    if (auto field = Find(key)) {
        return *field;
    }
    // Fail would name the parent object, so the path of the absent key is built here for the
    // error.
    const std::string full = m_Path.empty() ? std::string(key) : m_Path + "." + key;
    throw engine::DataError(*m_File + ": field \"" + full + "\": missing required field");
}

std::vector<AssetField> AssetField::Elements() const
{
    if (!m_Value->is_array()) {
        Fail(std::string("expected an array, found ") + TypeName(*m_Value));
    }
    std::vector<AssetField> result;
    result.reserve(m_Value->size());
    for (std::size_t i = 0; i < m_Value->size(); ++i) {
        result.emplace_back((*m_Value)[i], *m_File, m_Path + "[" + std::to_string(i) + "]");
    }
    return result;
}

// The fallback covers only an absent key; a null or a value of the wrong type still fails.
float AssetField::Float(const char* key, float fallback) const
{
    auto field = Find(key);
    return field ? field->AsFloat() : fallback;
}

std::string AssetField::String(const char* key, const std::string& fallback) const
{
    auto field = Find(key);
    return field ? field->AsString() : fallback;
}

engine::Vector2 AssetField::Vector2(const char* key, engine::Vector2 fallback) const
{
    auto field = Find(key);
    return field ? field->AsVector2() : fallback;
}

} // namespace sim
