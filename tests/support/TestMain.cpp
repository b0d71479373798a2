// Shared main of every test executable: each test starts from fresh class-wide
// state (ResetListener, support/TestEnvironment.h), whatever ran before it, in a
// temporary folder of its own (see CaseFolders).
#include "engine/core/ClassWide.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    rs::test::CaseFolders::BeginProcess();
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new rs::test::QuietEnvironment);
    testing::UnitTest::GetInstance()->listeners().Append(new rs::test::ResetListener);
    const int result = RUN_ALL_TESTS();
    // As the game does at shutdown: end the class-wide state in order, while
    // every class-wide object it refers to still exists.
    engine::ClassWide::ResetAll();
    rs::test::CaseFolders::EndProcess();
    return result;
}
