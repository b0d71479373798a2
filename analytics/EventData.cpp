/*
 * Holds event parameters in a vector searched from the front, which keeps insertion order and one
 * entry per key.
 */
#include "analytics/EventData.h"

namespace analytics {

EventData::EventData(std::initializer_list<Entry> entries)
{
    // Goes through Set, so a repeated key keeps its first position and takes its last value.
    for (const auto& e : entries) {
        Set(e.first, e.second);
    }
}

void EventData::Set(const std::string& key, Value value)
{
    for (auto& e : m_Entries) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    m_Entries.emplace_back(key, std::move(value));
}

// The pointer leads into the vector, so a later Set that adds a key may invalidate it.
const EventData::Value* EventData::Find(const std::string& key) const
{
    for (const auto& e : m_Entries) {
        if (e.first == key) {
            return &e.second;
        }
    }
    return nullptr;
}

nlohmann::ordered_json EventData::ToJson() const
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_Entries) {
        std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

} // namespace analytics
