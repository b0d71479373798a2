#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/config/ConfigEnums.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One value inside a configuration asset's JSON, with the file it came from and
// its field path ("townConfigs[1].level"), so that every fault can name both.
// Readers are strict: a value of the wrong type, a number out of range or a
// missing required field throws engine::DataError "<file>: field "<path>": <fault>".
// It only borrows the JSON; it must never outlive the document it points into.
class AssetField {
public:
    AssetField(const nlohmann::json& value, const std::string& file, std::string path);

    // The top-level object of an asset of `kind`: must be a JSON object; its
    // "kind", when present, must be that text.
    static AssetField Root(const nlohmann::json& data, const std::string& file, const char* kind);

    const nlohmann::json& Json() const { return *m_Value; }
    const std::string& File() const { return *m_File; }
    const std::string& Path() const { return m_Path; }

    [[noreturn]] void Fail(const std::string& fault) const;

    std::int32_t AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    engine::Vector2 AsVector2() const;
    engine::Color AsColor() const;
    ERace AsRace() const;
    ETownType AsTownType() const;
    EDungeonType AsDungeonType() const;
    std::vector<std::string> AsStringArray() const;
    std::vector<float> AsFloatArray() const;
    std::vector<std::int32_t> AsIntArray() const;

    // Members of an object. operator[] fails when the key is missing.
    bool Has(const char* key) const;
    AssetField operator[](const char* key) const;
    std::optional<AssetField> Find(const char* key) const;

    // Elements of an array, each with its indexed path.
    std::vector<AssetField> Elements() const;
    template <class T, class F> std::vector<T> Map(F&& read) const
    {
        std::vector<T> result;
        for (const auto& element : Elements()) {
            result.push_back(read(element));
        }
        return result;
    }

    // Shorthands for required and optional (with the value "when made") members.
    std::int32_t Int(const char* key) const { return (*this)[key].AsInt(); }
    float Float(const char* key) const { return (*this)[key].AsFloat(); }
    float Float(const char* key, float fallback) const;
    std::string String(const char* key) const { return (*this)[key].AsString(); }
    std::string String(const char* key, const std::string& fallback) const;
    engine::Vector2 Vector2(const char* key) const { return (*this)[key].AsVector2(); }
    engine::Vector2 Vector2(const char* key, engine::Vector2 fallback) const;
    engine::Color Color(const char* key) const { return (*this)[key].AsColor(); }

private:
    const nlohmann::json* m_Value;
    const std::string* m_File;
    std::string m_Path;
};

} // namespace sim
