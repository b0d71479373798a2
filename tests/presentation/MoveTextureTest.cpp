/*
 * Runs a MoveTexture over two images for a fixed number of equal frames and checks where their UV
 * rectangles end up, first after a short drift and then after a long one.
 */
#include "presentation/terrain/MoveTexture.h"

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MoveTextureTest, EveryImageDriftsByTheVectorTimesTheFrameTimeAndKeepsItsSize)
{
    engine::Scene scene;
    engine::Scene::MakeCurrent(&scene);
    // A fixed 0.05 makes the 20 frames below add up to one second.
    engine::Time::SetFixedFrameTime(0.05f);
    engine::GameObject* object = scene.CreateGameObject("Haze");
    auto* a = object->AddComponent<engine::RawImage>();
    a->SetUvRect({0.0f, 0.0f, 4.0f, 2.0f});
    auto* b = scene.CreateGameObject("Other")->AddComponent<engine::RawImage>();
    b->SetUvRect({0.5f, 0.25f, 1.0f, 1.0f});
    auto* drift = object->AddComponent<pres::MoveTexture>();
    drift->moveVector = {0.2f, -0.1f};
    // The null entry sits between the images, so b moves only if the drift carries on past it.
    drift->rawImages = {a, nullptr, b};
    for (int i = 0; i < 20; ++i) {
        engine::Time::Advance();
        scene.RunFrame();
    }
    // One second: 0.2 across and 0.1 down, each image from where it was.
    EXPECT_NEAR(a->UvRect().x, 0.2f, 1e-5f);
    EXPECT_NEAR(a->UvRect().y, -0.1f, 1e-5f);
    EXPECT_EQ(a->UvRect().width, 4.0f);
    EXPECT_EQ(a->UvRect().height, 2.0f);
    EXPECT_NEAR(b->UvRect().x, 0.7f, 1e-5f);
    EXPECT_NEAR(b->UvRect().y, 0.15f, 1e-5f);
    // Long drifts stay within one period.
    for (int i = 0; i < 200; ++i) {
        engine::Time::Advance();
        scene.RunFrame();
    }
    // After 220 frames, or 11 seconds, an unwrapped x would be 2.2.
    EXPECT_LT(std::abs(a->UvRect().x), 1.0f);
    // The scene is a local, so it stops being the current one before it is destroyed.
    engine::Scene::MakeCurrent(nullptr);
}

} // namespace
