#include "engine/core/ClassWide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the resets registered below did, in order; they stay registered for
// the rest of the process and then only write here.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

TEST(ClassWideTest, ResetsRegisteredFirstRunBeforeAllTheOthers)
{
    engine::ClassWide::Register("ClassWideTest.plain", [] { Calls().push_back("plain"); });
    engine::ClassWide::RegisterFirst("ClassWideTest.first", [] { Calls().push_back("first"); });
    Calls().clear();
    engine::ClassWide::ResetAll();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first", "plain"}));

    // Registering a name again replaces its reset and keeps its place.
    engine::ClassWide::Register("ClassWideTest.first", [] { Calls().push_back("first again"); });
    Calls().clear();
    engine::ClassWide::ResetAll();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first again", "plain"}));
}

} // namespace
