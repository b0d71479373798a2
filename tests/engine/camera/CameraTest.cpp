/*
 * Checks how an orthographic camera maps screen pixels to world points and back, and which camera
 * counts as the main one. The expected numbers all follow from one rule: the orthographic size is
 * half the view's height in world units, and the width comes from the aspect ratio. Each test
 * builds its own scene, but the screen size is static state shared by the whole run, so the tests
 * that map points set it before they use the camera.
 */
#include "engine/camera/Camera.h"
#include "engine/app/Screen.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Vector3;

struct SizeCase {
    int width;
    int height;
};

class CameraSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(CameraSizes, CornersCentreAndRoundTrip)
{
    const SizeCase c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::Scene scene;
    auto* obj = scene.CreateGameObject("camera");
    obj->GetTransform().SetPosition({3, -2, -10});
    auto* cam = obj->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    // At 1280 x 720 this is 5 * 1280 / 720, about 8.89, so with the camera at x = 3 the view runs
    // from about -5.89 to 11.89.
    const float halfWidth = 5.0f * w / h;

    EXPECT_FLOAT_EQ(cam->Aspect(), w / h);
    // Screen y runs down, world y up: the top-left pixel corner is the view's
    // top-left world corner.
    const Vector3 topLeft = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(topLeft.x, 3 - halfWidth, 1e-4);
    EXPECT_NEAR(topLeft.y, -2 + 5, 1e-4);
    // The point's z is its depth in front of the camera: -10 + 10 gives 0.
    EXPECT_NEAR(topLeft.z, 0, 1e-5);
    const Vector3 bottomRight = cam->ScreenToWorldPoint({w, h, 0});
    EXPECT_NEAR(bottomRight.x, 3 + halfWidth, 1e-4);
    EXPECT_NEAR(bottomRight.y, -2 - 5, 1e-4);
    const Vector3 topRight = cam->ScreenToWorldPoint({w, 0, 0});
    EXPECT_NEAR(topRight.x, 3 + halfWidth, 1e-4);
    EXPECT_NEAR(topRight.y, 3, 1e-4);
    const Vector3 centre = cam->ScreenToWorldPoint({w / 2, h / 2, 0});
    EXPECT_NEAR(centre.x, 3, 1e-4);
    EXPECT_NEAR(centre.y, -2, 1e-4);

    // The mapping does not clamp: at 333 x 100 the point (17, 250) lies below the screen and must
    // still come back unchanged.
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{17, 250, 0}, Vector3{w - 1, h - 1, 0}, Vector3{w / 3, h, 0}}) {
        const Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-2) << c.width << "x" << c.height;
        EXPECT_NEAR(back.y, p.y, 1e-2) << c.width << "x" << c.height;
    }
    // The view is 10 units high, so at 720 pixels one pixel covers about 0.0139 units.
    EXPECT_NEAR(cam->WorldUnitsPerPixel(), 10.0f / h, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraSizes,
                         testing::Values(SizeCase{1280, 720}, SizeCase{1920, 1080}, SizeCase{720, 1280},
                                         SizeCase{2732, 2048}, SizeCase{333, 100}));

TEST(CameraTest, ViewportAndOutputOverride)
{
    engine::Screen::SetSize(1000, 500);
    engine::Scene scene;
    auto* cam = scene.CreateGameObject("camera")->AddComponent<Camera>();
    cam->SetOrthographicSize(2);
    cam->SetViewport({0.5f, 0.0f, 0.5f, 1.0f}); // the right half
    // Half of 1000 x 500 is a square of 500 x 500; the whole screen would give 2.
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    // Pixels still count from the whole screen's corner: the viewport spans x 500 to 1000, so its
    // middle is 750.
    const Vector3 centre = cam->ScreenToWorldPoint({750, 250, 0});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    const Vector3 left = cam->ScreenToWorldPoint({500, 250, 0});
    EXPECT_NEAR(left.x, -2, 1e-5);

    cam->SetViewport({0, 0, 1, 1});
    cam->SetOutputSize(200, 100);
    // The output is 200 x 100, so the aspect is 2 and the right edge lies 2 * 2 = 4 units from the
    // centre.
    EXPECT_NEAR(cam->ScreenToWorldPoint({200, 0, 0}).x, 4, 1e-5);
    engine::Screen::SetSize(10, 10); // ignored while overridden
    EXPECT_NEAR(cam->ScreenToWorldPoint({200, 0, 0}).x, 4, 1e-5);
}

TEST(CameraTest, RotationTurnsTheView)
{
    engine::Screen::SetSize(100, 100);
    engine::Scene scene;
    auto* obj = scene.CreateGameObject("camera");
    obj->GetTransform().SetRotation(90);
    auto* cam = obj->AddComponent<Camera>();
    cam->SetOrthographicSize(1);
    // The screen's right edge now shows world +y.
    const Vector3 right = cam->ScreenToWorldPoint({100, 50, 0});
    EXPECT_NEAR(right.x, 0, 1e-5);
    EXPECT_NEAR(right.y, 1, 1e-5);
    const Vector3 back = cam->WorldToScreenPoint(right);
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);
}

TEST(CameraTest, MainIsTheFirstEnabledMainCamera)
{
    engine::Scene scene;
    // Holds only if the scenes of earlier tests took their cameras with them.
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* ui = scene.CreateGameObject("ui")->AddComponent<Camera>();
    ui->SetMain(false);
    // A camera not marked as main is still the fallback while no other is enabled.
    EXPECT_EQ(Camera::Main(), ui);
    auto* objA = scene.CreateGameObject("a");
    auto* a = objA->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), a);
    objA->SetActive(false);
    EXPECT_EQ(Camera::Main(), ui);
}

} // namespace
