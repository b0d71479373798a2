/*
 * Checks two pure layout helpers of the army chart: choosing the top of the scale from the peak,
 * and spreading end portraits so that they do not overlap.
 */
#include "screens/stats/ArmyChart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using screens::ArmyChart;

TEST(ArmyChartTest, TheScaleTopIsTheNextRoundNumberAtOrAboveThePeak)
{
    // Tops run 10, 20, 50, 100 and so on. A peak equal to a step keeps it, one above moves up: 50
    // stays 50, 51 gives 100. An empty chart still gets 10.
    const struct {
        int peak, top;
    } cases[] = {{0, 10},  {3, 10},   {10, 10},   {11, 20},     {20, 20},      {21, 50},
                 {50, 50}, {51, 100}, {199, 200}, {4999, 5000}, {5001, 10000}, {123456, 200000}};
    for (const auto& c : cases) {
        EXPECT_EQ(ArmyChart::ScaleTop(c.peak), c.top) << c.peak;
    }
}

TEST(ArmyChartTest, EndPortraitsAreMovedApartInsideTheirRoomKeepingTheirOrder)
{
    const struct {
        const char* name;
        std::vector<float> heights;
        std::vector<float> spread;
    } cases[] = {
        {"apart already", {0.0f, 100.0f, 50.0f}, {0.0f, 100.0f, 50.0f}},
        {"two at one height", {40.0f, 40.0f}, {40.0f, 70.0f}},
        {"all at the bottom", {0.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 60.0f}},
        {"all at the top", {100.0f, 100.0f, 100.0f}, {40.0f, 70.0f, 100.0f}},
        {"below the room", {-20.0f, 10.0f}, {0.0f, 30.0f}},
        {"one", {55.0f}, {55.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neighbours need 30 between them within 0 to 100. Three portraits at 100 cannot move up,
        // so they are pushed down to 40, 70 and 100. Results keep the input order, not the sorted
        // one.
        const std::vector<float> got = ArmyChart::Spread(c.heights, 30.0f, 0.0f, 100.0f);
        ASSERT_EQ(got.size(), c.spread.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i], c.spread[i]) << i;
        }
    }
}

} // namespace
