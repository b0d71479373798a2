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

namespace sim {

// A table of entries under text keys that iterates in slot order with exactly
// the placement rule of engine::OrderedMap: an addition takes the most
// recently freed slot, or a new one at the end when none is free; Clear frees
// everything and starts again from the front. The scheduler's tables use it
// because the order of due events is that order and because they gain and
// lose entries every frame (fights, sieges): unlike OrderedMap it allocates
// nothing once warm. Slots keep their key strings (with room for
// KEY_RESERVE characters) when entries go and the next entry in the slot
// reuses them; lookups go through an open-addressing index of slot numbers
// that only grows. A removed entry's value is replaced by a default value.
//
// Removing during iteration is safe (the slot is emptied, not moved); adding
// may move the slots in memory, so nobody may hold a slot pointer across an
// addition to the same table.
template <class V> class SlotTable {
public:
    using Entry = std::pair<std::string, V>;
    // Keys up to this length never make a slot allocate.
    static constexpr std::size_t KEY_RESERVE = 47;

    std::size_t Count() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    bool Contains(const std::string& key) const { return IndexOf(key, Hash(key)) != NONE; }

    // Adds a new entry; a key that is present already fails with
    // engine::DuplicateKeyError and changes nothing.
    V& Add(const std::string& key, V value)
    {
        const std::size_t hash = Hash(key);
        if (IndexOf(key, hash) != NONE) {
            throw engine::DuplicateKeyError("An item with the same key has already been added. Key: " + key);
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
                m_Slots.back().entry.first.reserve(KEY_RESERVE);
            }
            slot = m_SlotCount++;
        }
        Slot& s = m_Slots[slot];
        s.entry.first.assign(key);
        s.entry.second = std::move(value);
        s.hash = hash;
        s.used = true;
        Place(slot);
        ++m_Count;
        return s.entry.second;
    }

    V* Find(const std::string& key)
    {
        const std::size_t at = IndexOf(key, Hash(key));
        return at == NONE ? nullptr : &m_Slots[static_cast<std::size_t>(m_Index[at])].entry.second;
    }
    const V* Find(const std::string& key) const { return const_cast<SlotTable*>(this)->Find(key); }

    bool Remove(const std::string& key)
    {
        const std::size_t at = IndexOf(key, Hash(key));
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

    // Slot-wise access for iteration that tolerates removal: slots may be empty.
    std::size_t SlotCount() const { return m_SlotCount; }
    Entry* SlotEntry(std::size_t i) { return i < m_SlotCount && m_Slots[i].used ? &m_Slots[i].entry : nullptr; }
    const Entry* SlotEntry(std::size_t i) const
    {
        return i < m_SlotCount && m_Slots[i].used ? &m_Slots[i].entry : nullptr;
    }

    // Forward iteration over present entries, in slot order.
    template <bool Const> class Iter {
    public:
        using Owner = std::conditional_t<Const, const SlotTable, SlotTable>;
        using Ref = std::conditional_t<Const, const Entry&, Entry&>;
        Iter(Owner* table, std::size_t i) : m_Table(table), m_I(i) { Skip(); }
        Ref operator*() const { return m_Table->m_Slots[m_I].entry; }
        auto* operator->() const { return &m_Table->m_Slots[m_I].entry; }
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
            while (m_I < m_Table->m_SlotCount && !m_Table->m_Slots[m_I].used) {
                ++m_I;
            }
        }
        Owner* m_Table;
        std::size_t m_I;
    };
    Iter<false> begin() { return Iter<false>(this, 0); }
    Iter<false> end() { return Iter<false>(this, m_SlotCount); }
    Iter<true> begin() const { return Iter<true>(this, 0); }
    Iter<true> end() const { return Iter<true>(this, m_SlotCount); }

private:
    struct Slot {
        Entry entry;
        std::size_t hash = 0;
        bool used = false;
    };

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    static constexpr std::int32_t EMPTY = -1;

    static std::size_t Hash(const std::string& key) { return std::hash<std::string>{}(key); }

    // The index position holding `key`, or NONE.
    std::size_t IndexOf(const std::string& key, std::size_t hash) const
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

    std::vector<Slot> m_Slots;            // physical slots; the first m_SlotCount are in this table's order
    std::size_t m_SlotCount = 0;          // slots handed out since the last Clear
    std::size_t m_Count = 0;              // entries present
    std::vector<std::size_t> m_FreeSlots; // most recently freed last
    std::vector<std::int32_t> m_Index;    // open addressing into m_Slots; size a power of two
};

} // namespace sim
