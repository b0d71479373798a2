/*
 * Runs a table of paths through IsResourcePath and checks each verdict, printing the path when one
 * differs.
 */
#include "engine/core/ResourcePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResourcePathTest, OnlyRelativePathsBelowTheRootPass)
{
    // The path is a std::string so the case with an embedded null byte keeps all three characters.
    const struct {
        std::string path;
        bool ok;
    } cases[] = {
        {"towns.png", true},    {"Configs/Town/Races/Nyan", true},
        {"a..b/c.d", true},     {"", false},
        {"/etc/passwd", false}, {"../secret", false},
        {"a/../../b", false},   {"a/./b", false},
        {"a//b", false},        {"a/", false},
        {"a\\b", false},        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::IsResourcePath(c.path), c.ok) << c.path;
    }
}

} // namespace
