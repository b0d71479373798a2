#include "simulation/SlotTable.h"

#include "engine/core/Errors.h"
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// What a table shows of itself: per slot, its key and value, or "-" when empty.
template <class Table> std::vector<std::string> Slots(Table& table)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < table.SlotCount(); ++i) {
        const auto* e = table.SlotEntry(i);
        out.push_back(e == nullptr ? "-" : e->first + "=" + std::to_string(e->second));
    }
    return out;
}

// The scheduler relies on the order of engine::OrderedMap; the slot table must
// place every entry where OrderedMap does, whatever mix of additions,
// duplicates, removals and clears comes. Keys come from a small set (so slots
// and index positions are reused and probe runs form) and some are longer
// than the room a slot keeps.
struct RandomCase {
    unsigned seed;
    int keys;
    int clearOneIn; // a clear about once in this many operations
};

class SlotTableOrder : public testing::TestWithParam<RandomCase> {};

TEST_P(SlotTableOrder, PlacesEveryEntryWhereOrderedMapDoes)
{
    const RandomCase c = GetParam();
    std::mt19937 random(c.seed);
    auto key = [&](int k) {
        return k % 5 == 0 ? std::string(60, 'k') + std::to_string(k) : "engagementFinisher_" + std::to_string(k);
    };
    engine::OrderedMap<std::string, int> reference;
    sim::SlotTable<int> table;
    for (int op = 0; op < 4000; ++op) {
        const std::string k = key(static_cast<int>(random() % static_cast<unsigned>(c.keys)));
        const unsigned what = random() % 100;
        if (what < 50) {
            bool referenceThrew = false;
            bool tableThrew = false;
            try {
                reference.Add(k, op);
            } catch (const engine::DuplicateKeyError&) {
                referenceThrew = true;
            }
            try {
                table.Add(k, op);
            } catch (const engine::DuplicateKeyError&) {
                tableThrew = true;
            }
            ASSERT_EQ(tableThrew, referenceThrew) << "op " << op;
        } else if (what < 98 || c.clearOneIn == 0) {
            ASSERT_EQ(table.Remove(k), reference.Remove(k)) << "op " << op;
        } else if (random() % static_cast<unsigned>(c.clearOneIn) == 0) {
            reference.Clear();
            table.Clear();
        }
        ASSERT_EQ(Slots(table), Slots(reference)) << "op " << op;
        ASSERT_EQ(table.Count(), reference.Count());
        const int* found = table.Find(k);
        const int* expected = reference.Find(k);
        ASSERT_EQ(found == nullptr, expected == nullptr);
        if (found != nullptr) {
            ASSERT_EQ(*found, *expected);
        }
    }
    std::vector<std::string> iterated;
    for (const auto& [k, v] : table) {
        iterated.push_back(k + "=" + std::to_string(v));
    }
    std::vector<std::string> expected;
    for (const auto& [k, v] : reference) {
        expected.push_back(k + "=" + std::to_string(v));
    }
    EXPECT_EQ(iterated, expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SlotTableOrder,
                         testing::Values(RandomCase{1, 8, 0}, RandomCase{2, 40, 0}, RandomCase{3, 300, 0},
                                         RandomCase{4, 40, 1}, RandomCase{5, 300, 3}, RandomCase{6, 2000, 0}));

TEST(SlotTableTest, ARemovedEntrysValueIsReleasedAtOnce)
{
    sim::SlotTable<std::shared_ptr<int>> table;
    auto value = std::make_shared<int>(7);
    table.Add("a", value);
    table.Add("b", value);
    EXPECT_EQ(value.use_count(), 3);
    table.Remove("a");
    EXPECT_EQ(value.use_count(), 2);
    table.Clear();
    EXPECT_EQ(value.use_count(), 1);
    EXPECT_EQ(table.Find("b"), nullptr);
}

} // namespace
