/*
 * Exercises the framework's base components inside small live scenes: the clean-up of per-object
 * materials and meshes, the cached component getters, and the runner that hosts coroutines. Each
 * test builds its own Scene first, since RoutineRunner::Instance() takes no scene and still places
 * its object in the one that is alive. Effects that need time, such as destruction or delayed
 * routines, are driven by hand through Frame.
 */
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "framework/MaterialRenderer.h"
#include "framework/QelObject.h"
#include "framework/RoutineRunner.h"

#include <gtest/gtest.h>

namespace {

using engine::Scene;

// Time moves on before the scene runs, so whatever runs in the frame already sees the new time.
void Frame(Scene& scene)
{
    engine::Time::Advance();
    scene.RunFrame();
}

class Plain : public fw::QelObject {};

TEST(QelBehaviourTest, RemovalDestroysOnlyPerObjectCopies)
{
    Scene scene;
    engine::GameObject* object = scene.CreateGameObject("Painted");
    auto* renderer = object->AddComponent<fw::MaterialRenderer>();
    // Only the names set the three apart: the copies end in "(Instance)", the shared one does not.
    // It sits between them in the list, so clean-up has to carry on past a material it leaves
    // alone.
    auto shared = std::make_shared<fw::Material>(fw::Material{"Ground", nullptr, false});
    auto copyA = std::make_shared<fw::Material>(fw::Material{"Ground (Instance)", nullptr, false});
    auto copyB = std::make_shared<fw::Material>(fw::Material{"Flag (Instance)", nullptr, false});
    renderer->materials = {copyA, shared, copyB};
    auto mesh = std::make_shared<fw::NamedMesh>(fw::NamedMesh{"Terrain (Instance)", nullptr, false});
    object->AddComponent<fw::MeshHolder>()->mesh = mesh;
    object->AddComponent<Plain>();
    // The test's own shared pointers keep the materials and the mesh alive, so their flags can
    // still be read once the object is gone.
    scene.Destroy(object);
    Frame(scene);
    EXPECT_TRUE(copyA->destroyed);
    EXPECT_TRUE(copyB->destroyed);
    EXPECT_FALSE(shared->destroyed);
    EXPECT_TRUE(mesh->destroyed);
}

TEST(QelBehaviourTest, CleanUpReachesInactiveChildren)
{
    Scene scene;
    engine::GameObject* root = scene.CreateGameObject("Root");
    engine::GameObject* child = scene.CreateGameObject("Child", root);
    auto mat = std::make_shared<fw::Material>(fw::Material{"M (Instance)", nullptr, false});
    child->AddComponent<fw::MaterialRenderer>()->materials = {mat};
    child->AddComponent<Plain>();
    child->SetActive(false);
    // Only the inactive child carries a Plain, so the walk has to descend from a root that has
    // none. No destruction or frame is involved; the call alone must do the work.
    fw::QelBehaviour::CleanUpQelBehaviours(*root);
    EXPECT_TRUE(mat->destroyed);
}

TEST(QelObjectTest, CachesAnswerBeforeAwake)
{
    Scene scene;
    engine::GameObject* object = scene.CreateGameObject("Sleeping");
    // Switched off before the component is added, so the getters must find their answers without
    // Awake having run.
    object->SetActive(false);
    auto* q = object->AddComponent<Plain>();
    EXPECT_EQ(&q->cachedObject(), object);
    EXPECT_EQ(&q->cachedTransform(), &object->GetTransform());
    EXPECT_EQ(q->cachedRigidbody(), nullptr);
}

TEST(RoutineRunnerTest, InstanceIsMadeOnceAndNamedAfterTheClass)
{
    Scene scene;
    fw::RoutineRunner* a = fw::RoutineRunner::Instance();
    fw::RoutineRunner* b = fw::RoutineRunner::Instance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetGameObject().Name(), "RoutineRunner");
    // A single root proves that the second call made no further object.
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(RoutineRunnerTest, DestroyedInstanceIsMadeAgain)
{
    Scene scene;
    fw::RoutineRunner* a = fw::RoutineRunner::Instance();
    scene.Destroy(&a->GetGameObject());
    Frame(scene);
    // The old pointer a dangles after the frame, so the test looks only at the new instance and
    // does not compare the two.
    fw::RoutineRunner* b = fw::RoutineRunner::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsDestroyRequested());
}

// Counts 1 when started and 2 when resumed a frame later. The counter is held by reference across
// the suspension, so it must outlive the routine.
engine::Routine Mark(int& counter)
{
    ++counter;
    co_await engine::WaitFrame{};
    ++counter;
}

TEST(RoutineRunnerTest, NoDelayStartsAtOnceAndADelayWaitsEngineTime)
{
    engine::Time::SetFixedFrameTime(0.1f);
    Scene scene;
    int now = 0;
    fw::RoutineRunner::Instance()->RunRoutine(Mark(now), 0.0f);
    EXPECT_EQ(now, 1);

    int later = 0;
    // With 0.1 s frames, three frames give 0.3 s, short of 0.35 s; the fourth reaches 0.4 s and
    // starts the routine.
    const auto handle = fw::RoutineRunner::Instance()->RunRoutine(Mark(later), 0.35f);
    for (int i = 0; i < 3; ++i) {
        Frame(scene);
    }
    EXPECT_EQ(later, 0);
    Frame(scene);
    EXPECT_EQ(later, 1);
    // Mark is now waiting inside the delayed routine; left running, it would raise the count to 2
    // in the next frame.
    fw::RoutineRunner::Instance()->StopRoutine(handle);
    Frame(scene);
    EXPECT_EQ(later, 1) << "stopping the outer routine stops the one it runs";
    fw::RoutineRunner::Instance()->StopRoutine(engine::RoutineHandle{});
}

} // namespace
