/*
 * Checks a read-only view over a vector: it reads the live list without copying, searches it by
 * equality and refuses positions outside it.
 */
#include "engine/core/NoAllocReadOnlyCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ToReadOnlyNoAlloc;

TEST(NoAllocReadOnlyCollectionTest, ViewsTheListItselfSoLaterChangesShowThrough)
{
    std::vector<std::string> list;
    // Taken while the list is empty. The additions below may move the vector's storage, so the
    // view has to ask the list afresh instead of keeping an old pointer or size.
    const auto view = ToReadOnlyNoAlloc(list);
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.begin(), view.end());

    list.push_back("a");
    list.push_back("b");
    list.push_back("a");
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view[1], "b");
    EXPECT_EQ(&view[0], &list[0]); // no copy
    std::vector<std::string> seen(view.begin(), view.end());
    EXPECT_EQ(seen, list);
}

TEST(NoAllocReadOnlyCollectionTest, ContainsAndIndexOfFindTheFirstEqualItem)
{
    std::vector<int> list{4, 7, 4, 9};
    const auto view = ToReadOnlyNoAlloc(list);
    // 4 stands at positions 0 and 2; the first one counts.
    EXPECT_EQ(view.IndexOf(4), 0);
    EXPECT_EQ(view.IndexOf(9), 3);
    EXPECT_EQ(view.IndexOf(5), -1);
    EXPECT_TRUE(view.Contains(7));
    EXPECT_FALSE(view.Contains(5));
}

TEST(NoAllocReadOnlyCollectionTest, PositionOutsideTheListFails)
{
    std::vector<int> list{1, 2};
    const auto view = ToReadOnlyNoAlloc(list);
    EXPECT_THROW(view[2], engine::IndexOutOfRangeError);
    EXPECT_THROW(view[-1], engine::IndexOutOfRangeError);
    list.clear();
    // Position 0 was valid before the clear, so the bounds must follow the list's current size.
    EXPECT_THROW(view[0], engine::IndexOutOfRangeError);
}
