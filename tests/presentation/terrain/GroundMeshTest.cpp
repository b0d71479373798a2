/*
 * Sets up a battle through the shared fixture and checks geometry derived from the map: the ground
 * grid, road distances, per-vertex terrain weights and the border frame. The grid test sets the
 * map size before Install, and the size and resolution before Set builds the mesh. The weight test
 * edits the loaded terrain data and calls ConstructMesh again, which carries the weights into the
 * third UV channel.
 */
#include "presentation/terrain/GroundMesh.h"

#include "../BattleViewsFixture.h"
#include "engine/render/Mesh.h"
#include "presentation/terrain/Border.h"
#include "simulation/TerrainData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using pres::GroundMesh;

class GroundMeshTest : public rs::test::BattleViewsFixture {};

TEST_F(GroundMeshTest, GridOfAFourByTwoMap)
{
    sim::Configs::MapSize().SetValue({4.0f, 2.0f});
    Install();
    views.ground->resolutionMultiplier = 1;
    views.ground->SetSizeAndResolution();
    views.ground->Set({});
    const engine::Mesh* mesh = views.ground->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // The grid spans 2 * 4 + 2 by 2 * 2 + 2 units, so 10 by 6 cells give 11 * 7 = 77 vertices and
    // 10 * 6 * 2 * 3 = 360 indices.
    EXPECT_EQ(views.ground->Size(), (engine::Vector2Int{11, 7}));
    EXPECT_EQ(mesh->vertices.size(), 77u);
    EXPECT_EQ(mesh->triangles.size(), 360u);
    EXPECT_FLOAT_EQ(mesh->vertices.front().x, -5.5f);
    EXPECT_FLOAT_EQ(mesh->vertices.front().y, -3.5f);
    EXPECT_NEAR(mesh->vertices.back().x, 4.5f, 1e-5f);
    EXPECT_NEAR(mesh->vertices.back().y, 2.5f, 1e-5f);
}

TEST_F(GroundMeshTest, DistancesToRoads)
{
    Install();
    Load();
    // Towns 1 (-3, 0) and 2 (3, 0) are joined.
    EXPECT_NEAR(views.ground->FindDistanceToClosestRoad({0.0f, -1.0f}), 1.0f, 1e-5f);
    engine::Vector2 closest;
    // The point lies beyond the segment's end, so the closest point is clamped to that end.
    GroundMesh::FindDistanceToSegment({5.0f, 0.0f}, {-3.0f, 0.0f}, {3.0f, 0.0f}, closest);
    EXPECT_EQ(closest, (engine::Vector2{3.0f, 0.0f}));
    // A segment of no length has no direction to project on; its single point is the answer.
    GroundMesh::FindDistanceToSegment({5.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, closest);
    EXPECT_EQ(closest, (engine::Vector2{1.0f, 1.0f}));
    views.ground->Set({});
    EXPECT_EQ(views.ground->FindDistanceToClosestRoad({0.0f, 0.0f}), std::numeric_limits<float>::max());
}

TEST_F(GroundMeshTest, StoredWeightsOfTheRightLengthAreThousandths)
{
    Install();
    Load();
    sim::TerrainData& data = Map().GetTerrainData();
    // Weights are matched to vertices by count, so the list is sized from the mesh itself.
    const std::size_t n = views.ground->GetMesh()->vertices.size();
    data.intValues.assign(n, engine::Vector2Int{500, 1000});
    views.ground->ConstructMesh();
    EXPECT_EQ(views.ground->GetMesh()->uv[2][0], (engine::Vector2{0.5f, 1.0f}));
    // A list of another length becomes zero weights.
    data.intValues.assign(3, engine::Vector2Int{500, 1000});
    views.ground->ConstructMesh();
    EXPECT_EQ(views.ground->GetMesh()->uv[2][0], (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(GroundMeshTest, BorderFramesTheFieldOneUnitOut)
{
    sim::Configs::MapSize().SetValue({10.0f, 6.0f});
    Install();
    EXPECT_EQ(views.border->Size(), (engine::Vector2{22.0f, 14.0f}));
}

} // namespace
