#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace analytics {

// The parameters of one analytics event: text keys to a text, a 32-bit integer
// or a float, kept in insertion order (setting a key again replaces its value
// in place). A plain value, built by the caller for one send.
class EventData {
public:
    using Value = std::variant<std::string, std::int32_t, float>;
    using Entry = std::pair<std::string, Value>;

    EventData() = default;
    EventData(std::initializer_list<Entry> entries);

    void Set(const std::string& key, Value value);
    // The value under `key`, or null.
    const Value* Find(const std::string& key) const;
    std::size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

    // A JSON object with the entries in order.
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<Entry> m_Entries;
};

} // namespace analytics
