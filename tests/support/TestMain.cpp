// Shared main of every test executable: each test starts from fresh class-wide
// state (see ResetGlobalState), whatever ran before it.
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new rs::test::QuietEnvironment);
    testing::UnitTest::GetInstance()->listeners().Append(new rs::test::ResetListener);
    return RUN_ALL_TESTS();
}
