/*
 * Builds short level texts from town records, parses them and compares the resulting warnings with
 * the single fragment expected, or with none. The map is parsed and never loaded, so roads are
 * known to the check only through the id lists in the text.
 */
#include "simulation/LevelLayoutCheck.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The level tool's readability rules asked of a level in memory: one case
// per rule on an 8 x 4.5 field, each breaking that rule alone.
namespace {

// The links are pasted in as the inside of a JSON array, so "2" gives [2] and an empty string
// gives [].
std::string Town(int id, float x, float y, const std::string& links)
{
    return "{\"id\":" + std::to_string(id) + ",\"attachedTownsIds\":[" + links +
           "],\"owner\":1,\"level\":1,\"basePopulation\":5,\"position\":{\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + "}}";
}

std::vector<std::string> WarningsOf(const std::string& towns)
{
    const auto map = sim::LevelFile::Parse("{\"towns\":[" + towns + "]}", "test");
    return sim::LevelLayoutCheck::Warnings(*map, {8.0f, 4.5f});
}

struct LayoutCase {
    const char* name;
    std::string towns;
    const char* expected; // a fragment of the only warning, or null for none
};

TEST(LevelLayoutCheckTest, EachRuleOfTheLevelToolIsWarnedAlone)
{
    // Sites at x -1 and 0.5 on one height are 1.50 apart. Site 3 at y -0.6 lies 0.4 from the road
    // along y -1. The crossing roads rise and fall between -3 and 1 and meet at (0, -1).
    const std::vector<LayoutCase> cases{
        {"a clean layout", Town(1, -4, -1, "2") + "," + Town(2, 4, -1, "1"), nullptr},
        {"an id twice", Town(1, -4, -1, "") + "," + Town(1, 4, -1, ""), "id 1 is used twice"},
        {"outside the field", Town(1, -7.5f, -1, "") + "," + Town(2, 4, -1, ""), "outside the playing field"},
        {"under the top bar", Town(1, -4, 2.0f, "") + "," + Town(2, 4, -1, ""), "under the battle's top bar"},
        {"too close", Town(1, -1, -1, "") + "," + Town(2, 0.5f, -1, ""), "sites 1 and 2 are 1.50 apart"},
        {"a road through a site", Town(1, -4, -1, "2") + "," + Town(2, 4, -1, "1") + "," + Town(3, 0, -0.6f, ""),
         "road 1-2 runs through site 3"},
        {"crossing roads",
         Town(1, -4, -3, "2") + "," + Town(2, 4, 1, "1") + "," + Town(3, -4, 1, "4") + "," + Town(4, 4, -3, "3"),
         "roads 1-2 and 3-4 cross"},
    };
    for (const LayoutCase& c : cases) {
        const std::vector<std::string> warnings = WarningsOf(c.towns);
        if (c.expected == nullptr) {
            EXPECT_TRUE(warnings.empty()) << c.name << ": " << (warnings.empty() ? "" : warnings.front());
            continue;
        }
        // Exactly one warning is required, so a layout that also broke a second rule would fail
        // here.
        ASSERT_EQ(warnings.size(), 1u) << c.name << ": " << (warnings.empty() ? "none" : warnings.back());
        EXPECT_NE(warnings.front().find(c.expected), std::string::npos) << c.name << ": " << warnings.front();
    }
}

} // namespace
