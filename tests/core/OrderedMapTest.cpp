/*
 * Checks where an ordered map puts its entries, since iteration follows the slots and not the
 * order of addition. Small cases trace the reuse of freed slots by hand. A random run then applies
 * the same operations to the map and to a deliberately simple model, and compares the two slot by
 * slot after each one. The last test watches shared pointer counts to see when values are let go.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Map = engine::OrderedMap<std::string, int>;

static std::vector<std::string> Keys(const Map& m)
{
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) {
        keys.push_back(k);
    }
    return keys;
}

TEST(OrderedMapTest, AdditionTakesTheMostRecentlyFreedPlace)
{
    Map m;
    for (const char* k : {"a", "b", "c", "d"}) {
        m.Add(k, 0);
    }
    // a to d sit in slots 0 to 3, so slots 1 and 3 are freed in that order. e then gets 3, f gets
    // 1 and g opens slot 4, which read from the front gives a, f, c, e, g.
    m.Remove("b");
    m.Remove("d");
    m.Add("e", 0); // takes d's place (freed last)
    m.Add("f", 0); // takes b's place
    m.Add("g", 0); // no free place: the end
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"a", "f", "c", "e", "g"}));
}

TEST(OrderedMapTest, ClearStartsAgainFromTheFront)
{
    Map m;
    m.Add("a", 1);
    m.Add("b", 2);
    // Leaves a freed place on record when Clear runs, so the test also covers that record being
    // dropped.
    m.Remove("a");
    m.Clear();
    m.Add("c", 3);
    m.Add("d", 4);
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(m.Count(), 2u);
}

TEST(OrderedMapTest, DuplicateKeyFailsAndChangesNothing)
{
    Map m;
    m.Add("a", 1);
    EXPECT_THROW(m.Add("a", 2), engine::DuplicateKeyError);
    // The failed addition must not have overwritten the 1 with its 2.
    EXPECT_EQ(m.At("a"), 1);
    EXPECT_THROW(m.At("missing"), engine::KeyNotFoundError);
}

TEST(OrderedMapTest, RemovingDuringForEachSkipsTheRemovedEntries)
{
    Map m;
    for (const char* k : {"a", "b", "c"}) {
        m.Add(k, 0);
    }
    std::vector<std::string> seen;
    // b is removed during the visit to a, before its own turn, so the walk has to look at each
    // slot as it gets there.
    m.ForEach([&](const std::string& k, int&) {
        seen.push_back(k);
        if (k == "a") {
            m.Remove("b");
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
}

namespace {

// The placement rule written out as plainly as possible: slots in a vector,
// freed slots on a stack, lookups by walking every slot.
class PlainSlots {
public:
    // Returns false for a key already present and leaves its value alone, where the map throws
    // instead.
    bool Add(const std::string& key, int value)
    {
        if (Find(key) != nullptr) {
            return false;
        }
        std::size_t slot = slots.size();
        if (!freed.empty()) {
            // Taking from the back gives the slot freed last. Only when no slot is free does the
            // vector grow.
            slot = freed.back();
            freed.pop_back();
        } else {
            slots.emplace_back();
        }
        slots[slot].emplace(key, value);
        return true;
    }
    bool Remove(const std::string& key)
    {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] && slots[i]->first == key) {
                // The slot is emptied but stays in the vector, so the entries behind it keep their
                // positions.
                slots[i].reset();
                freed.push_back(i);
                return true;
            }
        }
        return false;
    }
    void Clear()
    {
        slots.clear();
        freed.clear();
    }
    // The pointer leads into the slots and may dangle after the next Add, which can move them.
    const int* Find(const std::string& key) const
    {
        for (const auto& s : slots) {
            if (s && s->first == key) {
                return &s->second;
            }
        }
        return nullptr;
    }
    std::size_t Count() const
    {
        std::size_t n = 0;
        for (const auto& s : slots) {
            n += s ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (const auto& s : slots) {
            out.push_back(s ? s->first + "=" + std::to_string(s->second) : "-");
        }
        return out;
    }

private:
    // The index is the slot number; an empty optional is a freed slot, and its index is also in
    // the freed list.
    std::vector<std::optional<std::pair<std::string, int>>> slots;
    std::vector<std::size_t> freed;
};

// Per slot, its key and value, or "-" when empty.
std::vector<std::string> Shown(const Map& m)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m.SlotCount(); ++i) {
        const auto* e = m.SlotEntry(i);
        out.push_back(e == nullptr ? "-" : e->first + "=" + std::to_string(e->second));
    }
    return out;
}

// Whatever mix of additions, duplicates, removals and clears comes, every
// entry sits where the plain rule puts it. Keys come from a small set (so
// slots and index positions are reused and probe runs form) and some are
// longer than the room a slot keeps.
struct RandomCase {
    unsigned seed;
    int keys;
    int clearOneIn; // a clear about once in this many operations; 0: none
};

class OrderedMapPlacement : public testing::TestWithParam<RandomCase> {};

TEST_P(OrderedMapPlacement, PlacesEveryEntryWhereThePlainRuleDoes)
{
    const RandomCase c = GetParam();
    std::mt19937 random(c.seed);
    auto key = [&](int k) {
        // Every fifth key is 60 letters plus its number, the others a 19-letter prefix plus
        // theirs, so long and shorter keys mix in one map.
        return k % 5 == 0 ? std::string(60, 'k') + std::to_string(k) : "engagementFinisher_" + std::to_string(k);
    };
    PlainSlots reference;
    Map m;
    for (int op = 0; op < 4000; ++op) {
        const std::string k = key(static_cast<int>(random() % static_cast<unsigned>(c.keys)));
        // Below 50 adds and 50 to 97 removes. 98 and 99 remove as well when clearOneIn is 0;
        // otherwise they draw again and clear once in clearOneIn times, so a value of 3 clears
        // about once in 150 operations, and the remaining draws change nothing.
        const unsigned what = random() % 100;
        if (what < 50) {
            bool threw = false;
            try {
                m.Add(k, op);
            } catch (const engine::DuplicateKeyError&) {
                threw = true;
            }
            // The call on the model both makes its change and gives the expected answer, so it
            // must run exactly once per operation. The operation number serves as the value, which
            // shows which addition an entry came from.
            ASSERT_EQ(threw, !reference.Add(k, op)) << "op " << op;
        } else if (what < 98 || c.clearOneIn == 0) {
            ASSERT_EQ(m.Remove(k), reference.Remove(k)) << "op " << op;
        } else if (random() % static_cast<unsigned>(c.clearOneIn) == 0) {
            reference.Clear();
            m.Clear();
        }
        // Comparing all slots after each operation stops the run at the first one that goes wrong,
        // not at some later symptom.
        ASSERT_EQ(Shown(m), reference.Shown()) << "op " << op;
        ASSERT_EQ(m.Count(), reference.Count());
        const int* found = m.Find(k);
        const int* expected = reference.Find(k);
        ASSERT_EQ(found == nullptr, expected == nullptr);
        if (found != nullptr) {
            ASSERT_EQ(*found, *expected);
        }
    }
    std::vector<std::string> iterated;
    for (const auto& [k, v] : m) {
        iterated.push_back(k + "=" + std::to_string(v));
    }
    std::vector<std::string> expected;
    // Iteration passes over empty slots, so the model's "-" marks are left out before comparing.
    for (const std::string& s : reference.Shown()) {
        if (s != "-") {
            expected.push_back(s);
        }
    }
    EXPECT_EQ(iterated, expected);
}

// The numbers are seed, key count and clearOneIn. Few keys bring many duplicates and much reuse,
// 2000 keys a large map; only the fourth and fifth cases ever clear.
INSTANTIATE_TEST_SUITE_P(Seeds, OrderedMapPlacement,
                         testing::Values(RandomCase{1, 8, 0}, RandomCase{2, 40, 0}, RandomCase{3, 300, 0},
                                         RandomCase{4, 40, 1}, RandomCase{5, 300, 3}, RandomCase{6, 2000, 0}));

TEST(OrderedMapTest, ARemovedEntrysValueIsReleasedAtOnce)
{
    engine::OrderedMap<std::string, std::shared_ptr<int>> m;
    auto value = std::make_shared<int>(7);
    m.Add("a", value);
    m.Add("b", value);
    // One count for the local pointer and one for each of the two entries. Removing must drop its
    // share at once, not when the slot is used again.
    EXPECT_EQ(value.use_count(), 3);
    m.Remove("a");
    EXPECT_EQ(value.use_count(), 2);
    m.Clear();
    EXPECT_EQ(value.use_count(), 1);
    EXPECT_EQ(m.Find("b"), nullptr);
}

} // namespace
