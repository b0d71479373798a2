#pragma once

#include "engine/core/Errors.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A hash map that iterates in slot order, with this placement rule: an entry
// added while the map has no free slot goes to the end; removing an entry frees
// its slot, and the next addition takes the most recently freed slot; Clear
// frees everything and starts again from the front. The battle relies on this
// order (due events are called in it), so every table whose order matters uses
// this map.
//
// Lookups, additions and removals are constant-time on average. Iteration walks
// the slots without copying. Removing during iteration is safe (the slot is
// emptied, not moved); adding during iteration may reuse a freed slot that the
// iteration has already passed or has yet to reach.
template <class K, class V, class Hash = std::hash<K>> class OrderedMap {
public:
    struct Slot {
        std::optional<std::pair<K, V>> entry;
    };

    std::size_t Count() const { return m_Index.size(); }
    bool Empty() const { return m_Index.empty(); }

    bool Contains(const K& key) const { return m_Index.find(key) != m_Index.end(); }

    // Adds a new entry; a key that is present already fails with DuplicateKeyError
    // and changes nothing.
    V& Add(const K& key, V value)
    {
        if (Contains(key)) {
            throw DuplicateKeyError("An item with the same key has already been added. Key: " + KeyText(key));
        }
        std::size_t slot;
        if (!m_FreeSlots.empty()) {
            slot = m_FreeSlots.back();
            m_FreeSlots.pop_back();
        } else {
            slot = m_Slots.size();
            m_Slots.emplace_back();
        }
        m_Slots[slot].entry.emplace(key, std::move(value));
        m_Index.emplace(key, slot);
        return m_Slots[slot].entry->second;
    }

    // Sets the value under the key, adding it when absent.
    V& Set(const K& key, V value)
    {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return Add(key, std::move(value));
    }

    bool Remove(const K& key)
    {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) {
            return false;
        }
        const std::size_t slot = it->second;
        m_Index.erase(it);
        m_Slots[slot].entry.reset();
        m_FreeSlots.push_back(slot);
        return true;
    }

    void Clear()
    {
        m_Index.clear();
        m_Slots.clear();
        m_FreeSlots.clear();
    }

    V* Find(const K& key)
    {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Slots[it->second].entry->second;
    }
    const V* Find(const K& key) const
    {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Slots[it->second].entry->second;
    }

    // The value under the key; a missing key fails with KeyNotFoundError.
    V& At(const K& key)
    {
        if (V* v = Find(key)) {
            return *v;
        }
        throw KeyNotFoundError("The given key '" + KeyText(key) + "' was not present in the dictionary.");
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // Slot-wise access for iteration that tolerates removal: slots may be empty.
    std::size_t SlotCount() const { return m_Slots.size(); }
    std::pair<K, V>* SlotEntry(std::size_t i)
    {
        return i < m_Slots.size() && m_Slots[i].entry ? &*m_Slots[i].entry : nullptr;
    }

    // Calls f(key, value) for every entry in order. f may remove entries (also
    // the one it is given); removed entries are not visited any more.
    template <class F> void ForEach(F&& f)
    {
        for (std::size_t i = 0; i < m_Slots.size(); ++i) {
            if (auto* e = SlotEntry(i)) {
                f(e->first, e->second);
            }
        }
    }
    template <class F> void ForEach(F&& f) const
    {
        for (const auto& s : m_Slots) {
            if (s.entry) {
                f(s.entry->first, s.entry->second);
            }
        }
    }

    // Forward iteration over present entries, in slot order.
    template <bool Const> class Iter {
    public:
        using Owner = std::conditional_t<Const, const OrderedMap, OrderedMap>;
        using Ref = std::conditional_t<Const, const std::pair<K, V>&, std::pair<K, V>&>;
        Iter(Owner* m, std::size_t i) : m_Map(m), m_I(i) { Skip(); }
        Ref operator*() const { return *m_Map->m_Slots[m_I].entry; }
        auto* operator->() const { return &*m_Map->m_Slots[m_I].entry; }
        Iter& operator++()
        {
            ++m_I;
            Skip();
            return *this;
        }
        bool operator==(const Iter& o) const { return m_I == o.m_I; }
        bool operator!=(const Iter& o) const { return m_I != o.m_I; }

    private:
        void Skip()
        {
            while (m_I < m_Map->m_Slots.size() && !m_Map->m_Slots[m_I].entry) {
                ++m_I;
            }
        }
        Owner* m_Map;
        std::size_t m_I;
    };
    Iter<false> begin() { return Iter<false>(this, 0); }
    Iter<false> end() { return Iter<false>(this, m_Slots.size()); }
    Iter<true> begin() const { return Iter<true>(this, 0); }
    Iter<true> end() const { return Iter<true>(this, m_Slots.size()); }

private:
    static std::string KeyText(const K& key)
    {
        if constexpr (std::is_convertible_v<K, std::string>) {
            return std::string(key);
        } else if constexpr (std::is_arithmetic_v<K>) {
            return std::to_string(key);
        } else if constexpr (std::is_enum_v<K>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return "?";
        }
    }

    std::vector<Slot> m_Slots;
    std::vector<std::size_t> m_FreeSlots; // most recently freed last
    std::unordered_map<K, std::size_t, Hash> m_Index;
};

} // namespace engine
