/*
 * Checks how local position, rotation and scale combine along a parent chain, and what SetParent
 * keeps. Results are compared as world values, within a small tolerance because rotation brings
 * rounding errors.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPositionComposesParentScaleRotationAndOffset)
{
    engine::Scene scene;
    auto* parent = scene.CreateGameObject("parent");
    auto* child = scene.CreateGameObject("child", parent);
    parent->GetTransform().SetLocalPosition({10, 0, 1});
    parent->GetTransform().SetLocalRotation(90);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then offset: (1, 0) becomes (2, 0), turned by 90 degrees (0, 2), and
    // moved by (10, 0) gives (10, 2). Another order would give another point.
    ExpectNear(child->GetTransform().Position(), {10, 2, 1});
    EXPECT_FLOAT_EQ(child->GetTransform().Rotation(), 90.0f);
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 1});

    child->GetTransform().SetPosition({4, 5, 1});
    ExpectNear(child->GetTransform().Position(), {4, 5, 1});
    ExpectNear(parent->GetTransform().InverseTransformPoint(parent->GetTransform().TransformPoint({3, -2, 0.5f})),
               {3, -2, 0.5f});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementOrLocalOnRequest)
{
    engine::Scene scene;
    auto* holder = scene.CreateGameObject("holder");
    holder->GetTransform().SetLocalPosition({5, 5, 0});
    holder->GetTransform().SetLocalScale({2, 2, 2});
    auto* a = scene.CreateGameObject("a");
    a->GetTransform().SetLocalPosition({1, 1, 0});
    a->SetParent(holder, true);
    // Passing true keeps the world placement, so the local values must absorb the holder's offset
    // and scale.
    ExpectNear(a->GetTransform().Position(), {1, 1, 0});
    ExpectNear(a->GetTransform().LossyScale(), {1, 1, 1});
    auto* b = scene.CreateGameObject("b");
    b->GetTransform().SetLocalPosition({1, 1, 0});
    b->SetParent(holder, false);
    // Passing false keeps the local values: 5 + 2 * 1 = 7 on both axes.
    ExpectNear(b->GetTransform().Position(), {7, 7, 0});
}

} // namespace
