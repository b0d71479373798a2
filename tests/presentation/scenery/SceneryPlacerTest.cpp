/*
 * Checks the scenery brush: how weights decide which kind is drawn, where a piece may not stand,
 * and what one application places or deletes. SetUp builds a small world of three kinds and one
 * town, with the brush already on. Weights live in the shared configs, so a change made through a
 * ScenerySelection reaches the placer without a call to it. Time, points and ground are passed to
 * Apply by the caller, which lets the cases fix them exactly; a result below zero means that the
 * brush did not act.
 */
#include "presentation/scenery/SceneryPlacer.h"

#include "presentation/scenery/ScenerySelection.h"
#include "presentation/scenery/SceneryZPlacer.h"
#include "simulation/Configs.h"
#include "simulation/Map.h"
#include "simulation/SceneryPiece.h"
#include "simulation/Town.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using pres::SceneryPlacer;

// A resource root with three scenery kinds of known weights and sizes, a map
// with one town at the origin, and a brush over it.
class SceneryPlacerTest : public ::testing::Test {
protected:
    // The order matters: the kinds are on disk before the configs are pointed at the root, and the
    // placer is made last, so that its list is A, B and C without being set.
    void SetUp() override
    {
        // Kinds already in the test resources would otherwise join the list and change the shares.
        std::filesystem::remove_all(resources.Root() / "Configs" / "Scenery");
        Kind("A", 1.0f, 0.2f);
        Kind("B", 1.0f, 0.2f);
        Kind("C", 2.0f, 0.6f);
        resources.SetLevels(1, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        // The second value is the map's half height, the same 5 that the placing case hands to
        // PlacementAt.
        sim::Configs::MapSize().SetValue({8.0f, 5.0f});
        auto town = std::make_unique<sim::Town>();
        town->id = 1;
        town->position = {0.0f, 0.0f};
        map.AddTown(std::move(town));
        placer = std::make_unique<SceneryPlacer>(7);
        placer->SetBrushActive(true);
    }

    // The ranges for x and y differ, so that the placing case can check the two axes separately.
    void Kind(const std::string& name, float probability, float collider)
    {
        resources.Write("Configs/Scenery/" + name + ".json", {{"kind", "SceneryConfig"},
                                                              {"sprite", "scenery/" + name},
                                                              {"minScale", {{"x", 0.5}, {"y", 0.6}}},
                                                              {"maxScale", {{"x", 1.5}, {"y", 0.7}}},
                                                              {"colliderSize", collider},
                                                              {"probability", probability}});
    }

    const sim::SceneryConfig& Config(const std::string& name) { return sim::Configs::GetSceneryConfig(name); }
    // A ScenerySelection needs a config it may change, so const is cast away from the shared
    // entry. What it writes is then seen by Config and by the placer alike.
    sim::SceneryConfig& Editable(const std::string& name) { return const_cast<sim::SceneryConfig&>(Config(name)); }

    void Put(const std::string& name, engine::Vector2 at)
    {
        map.AddScenery(
            std::make_unique<sim::SceneryPiece>(name, engine::Vector3{at.x, at.y, 2.0f}, engine::Vector2{1.0f, 1.0f}));
    }

    rs::test::TestResources resources;
    sim::Map map;
    std::unique_ptr<SceneryPlacer> placer;
    SceneryPlacer::Ground ground;
};

TEST_F(SceneryPlacerTest, WeightsBecomeRunningSharesAndADrawOfOneChoosesNothing)
{
    ASSERT_EQ(placer->ActiveScenery(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FLOAT_EQ(placer->AllProbability(), 4.0f);
    // Weights 1, 1 and 2 add up to 4, and each share is the sum so far over that total: 1/4, 2/4,
    // 4/4.
    EXPECT_EQ(placer->Probabilities(), (std::vector<float>{0.25f, 0.5f, 1.0f}));
    struct Case {
        float draw;
        const char* chosen; // null: nothing
    };
    // The first share strictly greater than the draw wins. So 0.25 already belongs to B and 0.5 to
    // C, and at 1.0 no share is greater.
    const Case cases[] = {{0.0f, "A"}, {0.2499f, "A"}, {0.25f, "B"}, {0.5f, "C"}, {0.999f, "C"}, {1.0f, nullptr}};
    for (const Case& c : cases) {
        const sim::SceneryConfig* chosen = placer->ChooseScenery(c.draw);
        if (c.chosen == nullptr) {
            EXPECT_EQ(chosen, nullptr) << c.draw;
        } else {
            ASSERT_NE(chosen, nullptr) << c.draw;
            EXPECT_EQ(chosen->name, c.chosen) << c.draw;
        }
    }
    placer->SetActiveScenery({"C", "Missing", "A"});
    // A name without a config is dropped and the caller's order is kept, so C comes first with 2 /
    // (2 + 1).
    EXPECT_EQ(placer->ActiveScenery(), (std::vector<std::string>{"C", "A"}));
    EXPECT_NEAR(placer->Probabilities()[0], 2.0f / 3.0f, 1e-6f);
}

TEST_F(SceneryPlacerTest, TheBrushFollowsTheListsWeightsAndToggles)
{
    pres::ScenerySelection entry;
    entry.OnSliderValueChange(9.0f); // before Init: ignored
    EXPECT_FLOAT_EQ(Config("C").probability, 2.0f);
    entry.Init(Editable("C"));

    entry.OnSliderValueChange(6.0f);
    EXPECT_FLOAT_EQ(placer->AllProbability(), 8.0f);
    // With C at 6 the total is 8: 1/8, 2/8, 8/8.
    EXPECT_EQ(placer->Probabilities(), (std::vector<float>{0.125f, 0.25f, 1.0f}));

    entry.OnToggle(false);
    EXPECT_TRUE(entry.Disabled());
    EXPECT_FLOAT_EQ(Config("C").probability, 0.0f);
    // Switching off writes weight 0 into the config. The total falls to 2, and C's share equals
    // B's, which leaves no draw that could reach it.
    EXPECT_EQ(placer->Probabilities(), (std::vector<float>{0.5f, 1.0f, 1.0f}));
    // C is never chosen while it is off.
    EXPECT_EQ(placer->ChooseScenery(0.99f)->name, "B");

    // Moved while off: remembered, not applied, until switched on again.
    entry.OnSliderValueChange(2.0f);
    EXPECT_FLOAT_EQ(Config("C").probability, 0.0f);
    entry.OnToggle(true);
    // The value moved to while off comes back, not the 6 that was in force before.
    EXPECT_FLOAT_EQ(Config("C").probability, 2.0f);
    EXPECT_EQ(placer->Probabilities(), (std::vector<float>{0.25f, 0.5f, 1.0f}));

    // Every weight off: nothing is ever chosen.
    placer->SetActiveScenery({"C"});
    // C is now the only kind listed, so the total is 0 and even the lowest draw finds nothing.
    entry.OnToggle(false);
    EXPECT_EQ(placer->ChooseScenery(0.0f), nullptr);
}

TEST_F(SceneryPlacerTest, APointIsRefusedNearATownAnotherPieceOrARoad)
{
    Put("C", {4.0f, 0.0f});  // collider 0.6
    Put("A", {-4.0f, 0.0f}); // collider 0.2
    // The road is the horizontal line y = 3, and a point's distance to it is its difference in y.
    ground.distanceToRoad = [](engine::Vector2 p) { return std::abs(p.y - 3.0f); };
    placer->roadClearance = 0.3f;
    struct Case {
        engine::Vector2 at;
        const char* kind;
        bool refused;
        const char* why;
    };
    // Between two pieces the larger collider decides, not the sum: 4.7 is 0.7 from the C at 4.0,
    // more than 0.6 but less than 0.6 + 0.2, and is accepted.
    const Case cases[] = {
        {{0.9f, 0.0f}, "A", true, "0.9 from the town"},
        {{0.0f, -1.1f}, "A", false, "1.1 from the town"},
        {{4.5f, 0.0f}, "A", true, "inside the other piece's own collider (0.6)"},
        {{4.7f, 0.0f}, "A", false, "beyond both colliders"},
        {{-4.5f, 0.0f}, "A", false, "beyond both colliders (0.2)"},
        {{-4.5f, 0.0f}, "C", true, "inside the new piece's collider (0.6)"},
        {{-2.0f, 2.8f}, "A", true, "0.2 from the road"},
        {{-2.0f, 2.6f}, "A", false, "0.4 from the road"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placer->Rejects(map, c.at, Config(c.kind), ground), c.refused) << c.why;
    }
}

TEST_F(SceneryPlacerTest, PlacingFillsFreePointsWithAPieceOnTheGroundAndItsView)
{
    std::vector<sim::SceneryPiece*> viewed;
    placer->makeView = [&viewed](sim::SceneryPiece& piece) { viewed.push_back(&piece); };
    ground.isGround = [](engine::Vector2 p) { return p.x < 5.0f; };
    // Near the town, free, free but off the ground, and a second point on
    // the first new piece (refused by its collider).
    const std::vector<engine::Vector2> points{{0.5f, 0.0f}, {3.0f, 3.0f}, {6.0f, 3.0f}, {3.0f, 3.0f}};
    // Points are tried in order, and a piece just placed already blocks the later ones.
    EXPECT_EQ(placer->Apply(map, {3.0f, 3.0f}, 2.0f, points, 1.0f, ground), 1);
    ASSERT_EQ(map.Scenery().size(), 1u);
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0], map.Scenery()[0].get());
    const sim::SceneryPiece& piece = *map.Scenery()[0];
    // Positions are stored as whole thousandths, so 3.0 becomes 3000.
    EXPECT_EQ(piece.position.x, 3000);
    EXPECT_EQ(piece.position.y, 3000);
    // Stored with its depth; scale drawn between the least and largest.
    EXPECT_EQ(piece.position.z,
              sim::SceneryPiece::ToThousandthsRounded(pres::SceneryZPlacer::PlacementAt(3.0f, 5.0f).z));
    EXPECT_GE(piece.Scale().x, 0.5f);
    EXPECT_LE(piece.Scale().x, 1.5f);
    EXPECT_GE(piece.Scale().y, 0.6f);
    EXPECT_LE(piece.Scale().y, 0.7f);
}

TEST_F(SceneryPlacerTest, BrushApplicationsAreMoreThanATenthOfASecondApart)
{
    // In delete mode on a map without scenery an application that runs returns 0, which sets it
    // apart from a negative, skipped one.
    placer->ToggleDeleteMode(true);
    struct Step {
        float now;
        bool applies;
    };
    // The gap counts from the last application that ran, not from the last attempt: 0.2 is only
    // 0.09 after 0.11 and is skipped. Exactly 0.1 is not enough either.
    const Step steps[] = {{0.0f, true}, {0.05f, false}, {0.1f, false}, {0.11f, true}, {0.2f, false}, {0.5f, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(placer->Apply(map, {0.0f, 0.0f}, 1.0f, {}, s.now, ground) >= 0, s.applies) << s.now;
    }
    placer->SetBrushActive(false);
    // Long after the last application, so the -1 comes from the inactive brush and not from the
    // time limit.
    EXPECT_EQ(placer->Apply(map, {0.0f, 0.0f}, 1.0f, {}, 9.0f, ground), -1);
}

TEST_F(SceneryPlacerTest, DeleteModeRemovesEveryPieceWithinHalfTheBrushAndPlacesNothing)
{
    // Neighbours in the list, inside and outside a brush of size 2 at (5, 0).
    Put("A", {5.0f, 0.0f});
    Put("B", {5.9f, 0.0f});
    Put("A", {7.0f, 0.0f});
    Put("C", {5.0f, -0.5f});
    Put("B", {4.0f, 0.0f}); // exactly 1.0 away: stays
    int destroyed = 0;
    for (const auto& piece : map.Scenery()) {
        piece->onDestroy.Subscribe([&destroyed] { ++destroyed; });
    }
    placer->ToggleDeleteMode(true);
    // The radius is 2 / 2 = 1 and the distances are 0, 0.9, 2.0, 0.5 and 1.0, so three pieces go.
    // The first two are adjacent in the list, where a removal that skips the next element would
    // miss one. The point passed in stays empty.
    EXPECT_EQ(placer->Apply(map, {5.0f, 0.0f}, 2.0f, {{5.0f, 3.0f}}, 1.0f, ground), 3);
    EXPECT_EQ(destroyed, 3);
    ASSERT_EQ(map.Scenery().size(), 2u);
    // The survivors keep their order in the list.
    EXPECT_EQ(map.Scenery()[0]->position.x, 7000);
    EXPECT_EQ(map.Scenery()[1]->position.x, 4000);
}

} // namespace
