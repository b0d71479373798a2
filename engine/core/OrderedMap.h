#pragma once

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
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
// Lookups, additions and removals are constant-time on average. Once warm the
// map allocates nothing, also when entries come and go every frame (the
// scheduler's tables): slots are kept when their entries go and reused by later
// additions, text keys keep their room (KEY_RESERVE characters at least), and
// lookups go through an open-addressing index of slot numbers that only grows.
// A removed entry's value is replaced by a default value at once, so whatever
// it held is released then; V must therefore be default-constructible.
//
// Iteration walks the slots without copying. Removing during iteration is safe
// (the slot is emptied, not moved); adding during iteration may reuse a freed
// slot that the iteration has already passed or has yet to reach, and may move
// the slots in memory, so nobody may hold an entry pointer across an addition
// to the same map.
template <class K, class V, class Hash = std::hash<K>> class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    // Text keys up to this length never make a slot allocate.
    static constexpr std::size_t KEY_RESERVE = 47;

    std::size_t Count() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }

    bool Contains(const K& key) const { return IndexOf(key, HashOf(key)) != NONE; }

    // Adds a new entry; a key that is present already fails with DuplicateKeyError
    // and changes nothing.
    V& Add(const K& key, V value)
    {
        const std::size_t hash = HashOf(key);
        if (IndexOf(key, hash) != NONE) {
            throw DuplicateKeyError("An item with the same key has already been added. Key: " + KeyText(key));
        }
        if ((m_Count + 1) * 2 > m_Index.size()) {
            Rehash(m_Index.empty() ? 16 : m_Index.size() * 2);
        }
        std::size_t slot;
        if (!m_FreeSlots.empty()) {
            slot = m_FreeSlots.back();
            m_FreeSlots.pop_back();
        } else {
            if (m_SlotCount == m_Slots.size()) {
                m_Slots.emplace_back();
                if constexpr (std::is_same_v<K, std::string>) {
                    m_Slots.back().entry.first.reserve(KEY_RESERVE);
                }
            }
            slot = m_SlotCount++;
        }
        Slot& s = m_Slots[slot];
        s.entry.first = key; // a text key reuses the slot's room
        s.entry.second = std::move(value);
        s.hash = hash;
        s.used = true;
        Place(slot);
        ++m_Count;
        return s.entry.second;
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
        const std::size_t at = IndexOf(key, HashOf(key));
        if (at == NONE) {
            return false;
        }
        const auto slot = static_cast<std::size_t>(m_Index[at]);
        Unplace(at);
        Slot& s = m_Slots[slot];
        s.used = false;
        s.entry.second = V{};
        m_FreeSlots.push_back(slot);
        --m_Count;
        return true;
    }

    void Clear()
    {
        for (std::size_t i = 0; i < m_SlotCount; ++i) {
            if (m_Slots[i].used) {
                m_Slots[i].used = false;
                m_Slots[i].entry.second = V{};
            }
        }
        m_SlotCount = 0;
        m_Count = 0;
        m_FreeSlots.clear();
        std::fill(m_Index.begin(), m_Index.end(), EMPTY);
    }

    V* Find(const K& key)
    {
        const std::size_t at = IndexOf(key, HashOf(key));
        return at == NONE ? nullptr : &m_Slots[static_cast<std::size_t>(m_Index[at])].entry.second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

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
    std::size_t SlotCount() const { return m_SlotCount; }
    Entry* SlotEntry(std::size_t i) { return i < m_SlotCount && m_Slots[i].used ? &m_Slots[i].entry : nullptr; }
    const Entry* SlotEntry(std::size_t i) const
    {
        return i < m_SlotCount && m_Slots[i].used ? &m_Slots[i].entry : nullptr;
    }

    // Calls f(key, value) for every entry in order. f may remove entries (also
    // the one it is given); removed entries are not visited any more.
    template <class F> void ForEach(F&& f)
    {
        for (std::size_t i = 0; i < m_SlotCount; ++i) {
            if (auto* e = SlotEntry(i)) {
                f(e->first, e->second);
            }
        }
    }
    template <class F> void ForEach(F&& f) const
    {
        for (std::size_t i = 0; i < m_SlotCount; ++i) {
            if (const auto* e = SlotEntry(i)) {
                f(e->first, e->second);
            }
        }
    }

    // Forward iteration over present entries, in slot order.
    template <bool Const> class Iter {
    public:
        using Owner = std::conditional_t<Const, const OrderedMap, OrderedMap>;
        using Ref = std::conditional_t<Const, const Entry&, Entry&>;
        Iter(Owner* m, std::size_t i) : m_Map(m), m_I(i) { Skip(); }
        Ref operator*() const { return m_Map->m_Slots[m_I].entry; }
        auto* operator->() const { return &m_Map->m_Slots[m_I].entry; }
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
            while (m_I < m_Map->m_SlotCount && !m_Map->m_Slots[m_I].used) {
                ++m_I;
            }
        }
        Owner* m_Map;
        std::size_t m_I;
    };
    Iter<false> begin() { return Iter<false>(this, 0); }
    Iter<false> end() { return Iter<false>(this, m_SlotCount); }
    Iter<true> begin() const { return Iter<true>(this, 0); }
    Iter<true> end() const { return Iter<true>(this, m_SlotCount); }

private:
    // A slot keeps its key (and, for text, the key's room) when its entry goes.
    struct Slot {
        Entry entry;
        std::size_t hash = 0;
        bool used = false;
    };

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    static constexpr std::int32_t EMPTY = -1;

    static std::size_t HashOf(const K& key) { return Hash{}(key); }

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

    // The index position holding `key`, or NONE.
    std::size_t IndexOf(const K& key, std::size_t hash) const
    {
        if (m_Count == 0) {
            return NONE;
        }
        const std::size_t mask = m_Index.size() - 1;
        for (std::size_t h = hash & mask; m_Index[h] != EMPTY; h = (h + 1) & mask) {
            const Slot& s = m_Slots[static_cast<std::size_t>(m_Index[h])];
            if (s.hash == hash && s.entry.first == key) {
                return h;
            }
        }
        return NONE;
    }

    void Place(std::size_t slot)
    {
        const std::size_t mask = m_Index.size() - 1;
        std::size_t h = m_Slots[slot].hash & mask;
        while (m_Index[h] != EMPTY) {
            h = (h + 1) & mask;
        }
        m_Index[h] = static_cast<std::int32_t>(slot);
    }

    // Empties index position `at`, moving later entries of the probe run back
    // so that every entry stays reachable from its home position.
    void Unplace(std::size_t at)
    {
        const std::size_t mask = m_Index.size() - 1;
        std::size_t hole = at;
        for (std::size_t j = (at + 1) & mask; m_Index[j] != EMPTY; j = (j + 1) & mask) {
            const std::size_t home = m_Slots[static_cast<std::size_t>(m_Index[j])].hash & mask;
            // The entry at j may fill the hole unless its home lies cyclically
            // in (hole, j].
            const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (!stays) {
                m_Index[hole] = m_Index[j];
                hole = j;
            }
        }
        m_Index[hole] = EMPTY;
    }

    void Rehash(std::size_t size)
    {
        m_Index.assign(size, EMPTY);
        for (std::size_t i = 0; i < m_SlotCount; ++i) {
            if (m_Slots[i].used) {
                Place(i);
            }
        }
    }

    std::vector<Slot> m_Slots;            // physical slots; the first m_SlotCount are in this map's order
    std::size_t m_SlotCount = 0;          // slots handed out since the last Clear
    std::size_t m_Count = 0;              // entries present
    std::vector<std::size_t> m_FreeSlots; // most recently freed last
    std::vector<std::int32_t> m_Index;    // open addressing into m_Slots; size a power of two
};

} // namespace engine
