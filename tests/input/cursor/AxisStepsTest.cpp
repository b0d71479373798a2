/*
 * Plays axis readings into an AxisSteps frame by frame and checks the step each frame returns. The
 * single test body gives every Case an object of its own and feeds it the frames in listed order,
 * so an expected step depends on the readings before it. Keys appear as whole values, sticks as
 * fractions.
 */
#include "input/cursor/AxisSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using controls::AxisSteps;
using engine::Vector2;

struct Case {
    std::string name;
    // Per frame: the two axis values, then the step expected.
    std::vector<std::pair<Vector2, Vector2>> frames;
};

class AxisStepsTest : public ::testing::TestWithParam<Case> {};

TEST_P(AxisStepsTest, EachPushStepsOnce)
{
    // Kept for the whole case, since a held axis must be remembered between frames: 0.6 steps at
    // first, but not again after 0.4.
    AxisSteps steps;
    int frame = 0;
    for (const auto& [axes, expected] : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        EXPECT_EQ(steps.Step(axes.x, axes.y), expected);
    }
}

const Vector2 NONE{0.0f, 0.0f};

INSTANTIATE_TEST_SUITE_P(
    Pushes, AxisStepsTest,
    ::testing::Values(
        Case{"AKeyHeldStepsOnlyWhenPressed", {{{1, 0}, {1, 0}}, {{1, 0}, NONE}, {{1, 0}, NONE}, {{0, 0}, NONE}}},
        Case{"PressedAgainStepsAgain", {{{0, -1}, {0, -1}}, {{0, 0}, NONE}, {{0, -1}, {0, -1}}}},
        Case{"TheOtherWayAtOnceIsANewPush", {{{1, 0}, {1, 0}}, {{-1, 0}, {-1, 0}}}},
        Case{"TwoAxesInOneFrameMakeADiagonal", {{{-1, 1}, {-1, 1}}, {{-1, 1}, NONE}}},
        Case{"ASecondAxisWhileTheFirstIsHeldStepsAlone", {{{1, 0}, {1, 0}}, {{1, 1}, {0, 1}}}},
        // A stick: nothing under PUSH; back above PUSH steps only after it
        // went under RELEASE.
        Case{"AStickStepsPastHalfWay", {{{0.3f, 0}, NONE}, {{0.49f, 0}, NONE}, {{0.6f, 0}, {1, 0}}, {{0.9f, 0}, NONE}}},
        Case{"AStickWobblingNearTheThresholdStepsOnce",
             {{{0.6f, 0}, {1, 0}}, {{0.4f, 0}, NONE}, {{0.6f, 0}, NONE}, {{0.3f, 0}, NONE}, {{0.55f, 0}, NONE}}},
        Case{"AStickLetGoStepsAgain", {{{0.6f, 0}, {1, 0}}, {{0.2f, 0}, NONE}, {{0.6f, 0}, {1, 0}}}},
        Case{"AStickSwungAcrossSteps", {{{0.8f, 0}, {1, 0}}, {{-0.3f, 0}, NONE}, {{-0.7f, 0}, {-1, 0}}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
