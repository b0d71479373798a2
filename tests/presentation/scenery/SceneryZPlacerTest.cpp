/*
 * Checks how a scenery piece gets its depth and size from its height on the map: the higher it
 * stands, the further back and the smaller it is. PlacementAt does the arithmetic and Init writes
 * the result into the transform. Running a scene frame triggers the same placing on the first
 * frame, after a change of screen height and after a move. The expected numbers rest on the map
 * half height of 9 set in SetUp.
 */
#include "presentation/scenery/SceneryZPlacer.h"

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "simulation/Configs.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pres::SceneryZPlacer;

class SceneryZPlacerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resources.SetLevels(1, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        sim::Configs::MapSize().SetValue({16.0f, 9.0f});
        engine::Scene::MakeCurrent(scene.get());
    }

    // The piece is returned unplaced: depth and scale stay as given until Init is called or a
    // frame runs.
    SceneryZPlacer& Piece(engine::Vector3 at, engine::Vector3 scale = {1.0f, 1.0f, 1.0f})
    {
        engine::GameObject* object = scene->CreateGameObject("Piece");
        object->GetTransform().SetPosition(at);
        object->GetTransform().SetLocalScale(scale);
        return *object->AddComponent<SceneryZPlacer>();
    }

    rs::test::TestResources resources;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Scenery");
};

TEST_F(SceneryZPlacerTest, DepthAndSizeFollowTheHeightOnTheMap)
{
    struct Case {
        float y, z, scale;
    };
    // With a map half height of 9 the field's frame (y = -10 .. 10) spans the
    // whole range; beyond it both are clamped.
    const Case cases[] = {{-10.0f, 1.0f, 1.0f}, {10.0f, 3.0f, 0.8f}, {0.0f, 2.0f, 0.9f},
                          {-30.0f, 1.0f, 1.0f}, {30.0f, 3.0f, 0.8f}, {5.0f, 2.5f, 0.85f}};
    // With t = (y + 10) / 20 held between 0 and 1, depth is 1 + 2t and scale 1 - 0.2t. For y = 5,
    // t is 0.75, giving 2.5 and 0.85.
    for (const Case& c : cases) {
        const SceneryZPlacer::Placement p = SceneryZPlacer::PlacementAt(c.y, 9.0f);
        EXPECT_NEAR(p.z, c.z, 1e-5f) << c.y;
        EXPECT_NEAR(p.scale, c.scale, 1e-5f) << c.y;
    }
}

TEST_F(SceneryZPlacerTest, LowerPiecesAreNearerThanHigherOnes)
{
    SceneryZPlacer& low = Piece({0.0f, -3.0f, 0.0f});
    SceneryZPlacer& high = Piece({0.0f, 3.0f, 0.0f});
    low.Init(false);
    high.Init(false);
    // Smaller depth is drawn later, in front; both stay behind the towns at 0.
    EXPECT_LT(low.GetTransform().Position().z, high.GetTransform().Position().z);
    EXPECT_GT(low.GetTransform().Position().z, 0.0f);
    EXPECT_GT(low.GetTransform().LocalScale().x, high.GetTransform().LocalScale().x);
}

TEST_F(SceneryZPlacerTest, InitMultipliesTheScaleOrSetsIt)
{
    SceneryZPlacer& multiplied = Piece({0.0f, 0.0f, 7.0f}, {2.0f, 1.0f, 1.0f});
    // At y = 0 the factor is 0.9, so 2.0 becomes 1.8 and 1.0 becomes 0.9. The depth of 7 is
    // replaced, not scaled.
    multiplied.Init(true);
    EXPECT_NEAR(multiplied.GetTransform().LocalScale().x, 1.8f, 1e-5f);
    EXPECT_NEAR(multiplied.GetTransform().LocalScale().y, 0.9f, 1e-5f);
    EXPECT_NEAR(multiplied.GetTransform().Position().z, 2.0f, 1e-5f);
    EXPECT_EQ(multiplied.SavedTransform(), multiplied.GetTransform().Position());

    SceneryZPlacer& set = Piece({0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f});
    // Without multiplying, the old scale of 2 is discarded.
    set.Init(false);
    EXPECT_NEAR(set.GetTransform().LocalScale().x, 0.9f, 1e-5f);
    EXPECT_TRUE(set.Inited());
}

TEST_F(SceneryZPlacerTest, TheFirstFramePlacesAndAScreenHeightChangePlacesAgain)
{
    // Set before the first frame, so that the height remembered there is known.
    engine::Screen::SetSize(1280, 720);
    SceneryZPlacer& placer = Piece({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    scene->RunFrame();
    ASSERT_TRUE(placer.Inited());
    EXPECT_EQ(SceneryZPlacer::ScreenHeight(), 720);
    EXPECT_NEAR(placer.GetTransform().LocalScale().x, 0.9f, 1e-5f);

    // Something else scales the piece; with the same screen nothing happens.
    placer.GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
    scene->RunFrame();
    EXPECT_NEAR(placer.GetTransform().LocalScale().x, 3.0f, 1e-5f);

    // A turned phone: a new height initialises the placer again.
    engine::Screen::SetSize(720, 1280);
    // The scale is set, not multiplied: 3.0 would otherwise become 2.7.
    scene->RunFrame();
    EXPECT_EQ(SceneryZPlacer::ScreenHeight(), 1280);
    EXPECT_NEAR(placer.GetTransform().LocalScale().x, 0.9f, 1e-5f);
}

TEST_F(SceneryZPlacerTest, AMovedPieceIsPlacedAgainAndAStillOneIsLeftAlone)
{
    SceneryZPlacer& placer = Piece({0.0f, 0.0f, 0.0f});
    scene->RunFrame();
    // Within the tolerance of 0.01 the depth stays as it is.
    placer.GetTransform().SetPosition({0.005f, 0.0f, 5.0f});
    // The depth was also changed, from 2 to 5, and that does not count as a move.
    scene->RunFrame();
    EXPECT_FLOAT_EQ(placer.GetTransform().Position().z, 5.0f);
    // Dragged up by the editor: further back.
    placer.GetTransform().SetPosition({0.0f, 10.0f, 5.0f});
    scene->RunFrame();
    EXPECT_NEAR(placer.GetTransform().Position().z, 3.0f, 1e-5f);
    // The new position is remembered with its depth, as the reference for the next comparison.
    EXPECT_EQ(placer.SavedTransform(), placer.GetTransform().Position());
}

} // namespace
