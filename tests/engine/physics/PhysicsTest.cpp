/*
 * Colliders are placed in a scene and rays are cast at them, with expected hits worked out from
 * the geometry. Physics is called through static functions that take no scene, and the layer mask,
 * the length and the enabled and active flags decide what a ray can hit. The last test goes the
 * whole way from an SDL mouse press through the camera to a component callback.
 */
#include "engine/physics/Physics.h"
#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::Vector3;

// The layer must be spelt exactly as registered: NameToLayer returns -1 for an unknown name
// instead of throwing, and that value would go straight into SetLayer.
engine::GameObject* Place(engine::Scene& scene, const char* name, Vector3 at, const char* layer)
{
    auto* o = scene.CreateGameObject(name);
    o->GetTransform().SetPosition(at);
    o->SetLayer(LayerMask::NameToLayer(layer));
    return o;
}

TEST(LayerMaskTest, NamesAndMasks)
{
    EXPECT_EQ(LayerMask::NameToLayer("Town"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Scenery"), 12);
    EXPECT_EQ(LayerMask::NameToLayer("town"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "SpriteButton");
    // Layer n is bit n, so Town (8) and Unit (10) give 256 + 1024 = 1280. Unlike NameToLayer,
    // GetMask throws on an unknown name.
    const LayerMask m = LayerMask::GetMask({"Town", "Unit"});
    EXPECT_EQ(m.value, (1u << 8) | (1u << 10));
    EXPECT_TRUE(m.Contains(10));
    EXPECT_FALSE(m.Contains(11));
    EXPECT_THROW(LayerMask::GetMask({"Town", "Nope"}), engine::KeyNotFoundError);
}

TEST(PhysicsTest, CameraRayHitsTheNearestColliderOfTheMaskWithinLength)
{
    engine::Screen::SetSize(1280, 720);
    engine::Scene scene;
    auto* camObj = scene.CreateGameObject("camera");
    camObj->GetTransform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(5);

    // A town capsule at the centre, z = 0; a box of scenery in front of it
    // (nearer the camera), and a unit far behind.
    auto* town = Place(scene, "town", {0, 0, 0}, "Town")->AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, 1);
    auto* rock = Place(scene, "rock", {0, 0, -2}, "Scenery")->AddComponent<engine::BoxCollider>(Vector3{1, 1, 1});
    Place(scene, "unit", {0, 0, 60}, "Unit")->AddComponent<engine::BoxCollider>(Vector3{1, 1, 1});

    // The centre of a 1280 by 720 screen, so the ray runs along z through x = 0 and y = 0, where
    // the colliders are lined up.
    const Ray ray = cam->ScreenPointToRay({640, 360});
    struct Case {
        const char* what;
        LayerMask mask;
        float length;
        const engine::Collider* expected;
        float distance;
    };
    // The ray starts on the near plane and not at the camera, so this is taken off the distances.
    // From z = -10, the rock's front face at -2 - 0.5 is 7.5 away and the town's surface at -0.5
    // is 9.5 away.
    const float nearPlane = cam->NearClipPlane();
    const Case cases[] = {
        {"all layers: the rock is nearest", LayerMask::Everything(), 50, rock, 7.5f - nearPlane},
        {"town only", LayerMask::GetMask({"Town"}), 50, town, 9.5f - nearPlane},
        {"town beyond the length", LayerMask::GetMask({"Town"}), 9.0f, nullptr, 0},
        {"unit beyond 50", LayerMask::GetMask({"Unit"}), 50, nullptr, 0},
        {"ground: nothing there", LayerMask::GetMask({"Ground"}), 1000, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Raycast(ray, c.length, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.what;
        EXPECT_EQ(hit->collider, c.expected) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4) << c.what;
        EXPECT_NEAR(hit->point.z, ray.origin.z + c.distance, 1e-4) << c.what;
    }
    // Without a mask and with a length of 1000 the unit counts too; hits come nearest first.
    const auto all = Physics::RaycastAll(ray, 1000);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, rock);
    EXPECT_EQ(all[1].collider, town);
}

TEST(PhysicsTest, CapsuleShapeFollowsScaleDirectionAndPosition)
{
    engine::Scene scene;
    auto* obj = Place(scene, "town", {2, 0, 0}, "Town");
    // Scale x stretches the height while the capsule lies along x. The radius follows the larger
    // of the other two scales, so it stays 0.5.
    obj->GetTransform().SetLocalScale({2, 1, 1});
    auto* capsule = obj->AddComponent<engine::CapsuleCollider>(0.5f, 3.0f, 0); // along x
    auto cast = [](float x, float y) {
        return Physics::Raycast(Ray({x, y, -10}, {0, 0, 1}), 50, LayerMask::GetMask({"Town"}));
    };
    // Along x: height 3 × 2 = 6, so the ends are at x = 2 ± 3; radius 0.5 × max(1, 1).
    struct Case {
        float x, y;
        bool hit;
    };
    // The ends are at x = -1 and x = 5, so 4.9 and -0.9 hit and 5.1 misses. Across the middle the
    // edge is at 0.5, between 0.45 and 0.55.
    for (const Case& c : {Case{2, 0, true}, Case{4.9f, 0, true}, Case{5.1f, 0, false}, Case{2, 0.45f, true},
                          Case{2, 0.55f, false}, Case{-0.9f, 0, true}}) {
        EXPECT_EQ(cast(c.x, c.y).has_value(), c.hit) << c.x << "," << c.y;
    }
    // Seen end-on (direction z), the capsule is a disc of its radius.
    capsule->SetDirection(2);
    EXPECT_TRUE(cast(2, 0.95f).has_value()); // radius now 0.5 × max(2, 1) = 1
    EXPECT_FALSE(cast(2, 1.05f).has_value());
    // Directions are 0, 1 and 2 for x, y and z; anything else is rejected.
    EXPECT_THROW(capsule->SetDirection(3), engine::ArgumentOutOfRangeError);
}

TEST(PhysicsTest, RotatedBoxAndDisabledColliders)
{
    engine::Scene scene;
    auto* obj = Place(scene, "button", {0, 0, 0}, "SpriteButton");
    obj->GetTransform().SetRotation(45);
    auto* box = obj->AddComponent<engine::BoxCollider>(Vector3{2, 2, 2});
    auto cast = [](float x, float y) { return Physics::Raycast(Ray({x, y, -5}, {0, 0, 1})); };
    EXPECT_TRUE(cast(1.3f, 0).has_value()); // inside the corner turned towards +x
    // An unturned box would contain this point. Turned by 45 degrees, its face is 1 from the
    // centre along the diagonal, and the point is 0.8 × √2 ≈ 1.13 out.
    EXPECT_FALSE(cast(0.8f, 0.8f).has_value());
    EXPECT_NEAR(box->BoundsMax().x, std::sqrt(2.0f), 1e-4);
    box->SetEnabled(false);
    EXPECT_FALSE(cast(0, 0).has_value());
    // Enabled again before the object is switched off, so that the next miss is due to the object
    // alone.
    box->SetEnabled(true);
    obj->SetActive(false);
    EXPECT_FALSE(cast(0, 0).has_value());
    obj->SetActive(true);
    // A ray that starts inside a shape does not hit it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})).has_value());
    // A negative length finds nothing, even with the box straight ahead.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), -1.0f).has_value());
}

TEST(PhysicsTest, PointerDownReachesComponentsOfTheColliderUnderThePointer)
{
    struct Button : engine::Component {
        int presses = 0;
        void OnPointerDown() override { ++presses; }
    };
    engine::Screen::SetSize(200, 100);
    engine::Scene scene;
    auto* camObj = scene.CreateGameObject("camera");
    camObj->GetTransform().SetPosition({0, 0, -10});
    // Size 5 is half the visible height, so 100 pixels show 10 units, or 10 pixels per unit.
    // Pointer x = 150 is 50 pixels right of the centre, which is world x = 5.
    camObj->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    auto* obj = Place(scene, "button", {5, 0, 0}, "SpriteButton");
    obj->AddComponent<engine::BoxCollider>(Vector3{2, 2, 2});
    auto* button = obj->AddComponent<Button>();
    ASSERT_TRUE(button != nullptr);
    // Pointer at (150, 50) is world (5, 0): on the button.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 150;
    e.button.y = 50;
    engine::Input::BeginFrame();
    engine::Input::HandleEvent(e);
    // RunFrame is what turns the press into OnPointerDown, so the event has to be in Input before
    // it runs.
    scene.RunFrame();
    EXPECT_EQ(button->presses, 1);
    engine::Input::BeginFrame(); // held, not pressed again
    scene.RunFrame();
    EXPECT_EQ(button->presses, 1);
}

} // namespace
