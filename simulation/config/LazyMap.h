#pragma once

#include "engine/core/Errors.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace sim {

// A lookup map built on first use from records that its owner holds (key →
// pointer to the record). A copy or a move starts unbuilt, because the entries
// point into the original owner's records. The build function either succeeds
// as a whole or leaves the map unbuilt, so a failed build fails again on the
// next lookup instead of leaving half a map.
template <class K, class V> class LazyMap {
public:
    using Map = std::map<K, V*>;

    LazyMap() = default;
    LazyMap(const LazyMap&) {}
    LazyMap(LazyMap&&) noexcept {}
    LazyMap& operator=(const LazyMap&)
    {
        m_Map.reset();
        return *this;
    }
    LazyMap& operator=(LazyMap&&) noexcept
    {
        m_Map.reset();
        return *this;
    }

    bool Built() const { return m_Map.has_value(); }
    void Reset() { m_Map.reset(); }

    template <class Build> const Map& Get(Build&& build)
    {
        if (!m_Map) {
            m_Map = build();
        }
        return *m_Map;
    }

private:
    std::optional<Map> m_Map;
};

// Enters `value` under `key`; a second record under the same key fails with
// engine::DuplicateKeyError naming `what` and the key.
template <class K, class V> void AddUnique(std::map<K, V*>& map, const K& key, V* value, const std::string& what)
{
    if (!map.emplace(key, value).second) {
        throw engine::DuplicateKeyError(what + ": two entries under the same key");
    }
}

// The record under `key`; a missing key fails with engine::KeyNotFoundError
// naming `what`.
template <class K, class V> V& FindOrThrow(const std::map<K, V*>& map, const K& key, const std::string& what)
{
    auto it = map.find(key);
    if (it == map.end()) {
        throw engine::KeyNotFoundError(what + ": key not present");
    }
    return *it->second;
}

} // namespace sim
