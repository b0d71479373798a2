#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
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
    m.ForEach([&](const std::string& k, int&) {
        seen.push_back(k);
        if (k == "a") {
            m.Remove("b");
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
}
