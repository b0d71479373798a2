#include "input/cursor/TownCursorNavigation.h"

#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/MapSave.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using controls::TownCursorNavigation;
using engine::Vector2;

const Vector2 RIGHT{1.0f, 0.0f};
const Vector2 DOWN{0.0f, -1.0f};

struct Case {
    std::string name;
    Vector2 from;
    Vector2 direction;
    std::vector<Vector2> places;
    int expected;
};

class NearestInDirectionTest : public ::testing::TestWithParam<Case> {};

TEST_P(NearestInDirectionTest, PicksTheShortStraightStep)
{
    const Case& c = GetParam();
    EXPECT_EQ(TownCursorNavigation::NearestInDirection(c.from, c.direction, c.places), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NearestInDirectionTest,
    ::testing::Values(Case{"StraightAheadBeatsANearerTownWellToTheSide", {0, 0}, RIGHT, {{1.5f, 1.5f}, {3, 0}}, 1},
                      Case{"ANearTownALittleToTheSideBeatsAFarOneAhead", {0, 0}, RIGHT, {{6, 0}, {2, 0.5f}}, 1},
                      Case{"NothingBehindOrAcross", {0, 0}, RIGHT, {{-1, 0}, {0, -3}, {0, 2}}, -1},
                      Case{"JustInsideTheCone", {0, 0}, RIGHT, {{1, 2.1f}}, 0},
                      Case{"JustOutsideTheCone", {0, 0}, RIGHT, {{1, 2.8f}}, -1},
                      Case{"ThePlaceTheCursorIsOnNeverCounts", {2, 1}, RIGHT, {{2, 1}, {4, 1}}, 1},
                      Case{"ATieGoesToTheEarlierPlace", {0, 0}, DOWN, {{-1, -1}, {1, -1}}, 0},
                      Case{"ADiagonalPushTakesTheDiagonal", {0, 0}, {1, 1}, {{2, 0}, {1.5f, 1.5f}, {0, 2}}, 1},
                      Case{"TheLengthOfThePushDoesNotMatter", {0, 0}, {5, 0}, {{1.5f, 1.5f}, {3, 0}}, 1},
                      Case{"NoPlaces", {0, 0}, RIGHT, {}, -1},
                      // The first level: right from the player's town goes to the village
                      // up on the hill before the enemy far along the bottom.
                      Case{"FirstLevelRightFromHome", {-5, -1.65f}, RIGHT, {{-5, -1.65f}, {0, 1.55f}, {5, -1.65f}}, 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The towns a cursor reaches from `start` with the four arrows, stepping
// among `towns` only.
std::set<const sim::Town*> Reachable(const sim::Town* start, const std::vector<sim::Town*>& towns)
{
    std::vector<Vector2> places;
    for (const sim::Town* t : towns) {
        places.push_back(t->position);
    }
    std::set<const sim::Town*> seen{start};
    std::vector<const sim::Town*> open{start};
    while (!open.empty()) {
        const sim::Town* at = open.back();
        open.pop_back();
        for (Vector2 arrow : {Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
            const int next = TownCursorNavigation::NearestInDirection(at->position, arrow, places);
            if (next >= 0 && seen.insert(towns[static_cast<std::size_t>(next)]).second) {
                open.push_back(towns[static_cast<std::size_t>(next)]);
            }
        }
    }
    return seen;
}

// On every shipped level the arrows take the cursor from any town to any
// other, and from a picked town to each of its linked towns without leaving
// them (as the cursor moves once a source is picked).
TEST(TownCursorNavigationLevelsTest, EveryTownAndEveryLinkedTownCanBeReached)
{
    ASSERT_GT(sim::Configs::GetLevelCount(), 0);
    for (int level = 0; level < sim::Configs::GetLevelCount(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        sim::Map& map = sim::Game::Instance().Map();
        map.Load(sim::Configs::GetLevel(level).jsonString);
        const std::vector<sim::Town*> all = map.GetAllTownLikeEntities();
        for (sim::Town* from : all) {
            EXPECT_EQ(Reachable(from, all).size(), all.size()) << "from town " << from->id;
            std::vector<sim::Town*> around{from};
            around.insert(around.end(), from->attachedTowns.begin(), from->attachedTowns.end());
            EXPECT_EQ(Reachable(from, around).size(), around.size()) << "linked towns of town " << from->id;
        }
    }
    sim::Game::ResetInstance();
}

} // namespace
