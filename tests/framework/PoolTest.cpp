/*
 * Tests object pools and the manager that keeps one pool per template. Instances travel from a
 * template's factory into a pool, out through a rent and back by hand, by timeout or through their
 * own PoolObject marker. The pool tests build an ObjectPool directly, while the manager tests
 * share a scene with one pool already made. Destroyed objects and timed rents need Frame calls
 * before their effect can be checked.
 */
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "framework/ObjectPool.h"
#include "framework/PoolManager.h"
#include "framework/PoolObject.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Scene;

// Advancing the clock first lets timed rents see the new time within the same frame.
void Frame(Scene& scene)
{
    engine::Time::Advance();
    scene.RunFrame();
}

// The factory hangs each new object under the parent it is given.
fw::ObjectTemplatePtr Box()
{
    return fw::ObjectTemplate::Make(
        "Box", [](Scene& scene, GameObject* parent) { return scene.CreateGameObject("Box", parent); });
}

fw::ObjectPool* MakePool(Scene& scene, int cap, bool returnWhenFull, int initial = 1)
{
    GameObject* object = scene.CreateGameObject("Pool");
    // The object stays inactive while the component is added and its fields are filled in, so the
    // pool first wakes at the SetActive(true) below with its final settings. Added to an active
    // object, it could set itself up from the defaults.
    object->SetActive(false);
    auto* pool = object->AddComponent<fw::ObjectPool>();
    pool->m_ObjectTemplate = Box();
    pool->m_MaxInstanceAmount = cap;
    pool->m_ReturnWhenFull = returnWhenFull;
    pool->m_InitialObjectCount = initial;
    object->SetActive(true);
    return pool;
}

TEST(ObjectPoolTest, CapAnswersNoneAndReturnWhenFullTakesBackTheOldest)
{
    for (const bool returnWhenFull : {false, true}) {
        Scene scene;
        fw::ObjectPool* pool = MakePool(scene, 2, returnWhenFull);
        GameObject* first = pool->RentObject();
        GameObject* second = pool->RentObject();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // With a cap of 2 the third rent gets nothing in either mode. With returnWhenFull that
        // call also takes the oldest instance back, so it is a later rent that can receive it.
        EXPECT_EQ(pool->RentObject(), nullptr) << returnWhenFull;
        EXPECT_EQ(pool->IsObjectAvailableInPool(first), returnWhenFull);
        // Taking an instance back must also deactivate it; without returnWhenFull the first one
        // simply stays out.
        EXPECT_FALSE(first->ActiveSelf() && returnWhenFull);
        EXPECT_TRUE(pool->IsObjectRentedOutFromPool(second));
        EXPECT_EQ(pool->InstanceAmount(), 2);
    }
}

TEST(ObjectPoolTest, InstancesAreNamedAndRentedInReturnOrder)
{
    Scene scene;
    // Three initial instances, Box_0 to Box_2; renting two leaves Box_2 waiting.
    fw::ObjectPool* pool = MakePool(scene, 10, false, 3);
    GameObject* a = pool->RentObject();
    GameObject* b = pool->RentObject();
    EXPECT_EQ(a->Name(), "Box_0");
    EXPECT_EQ(b->Name(), "Box_1");
    EXPECT_TRUE(a->ActiveSelf());
    // b goes back before a, so the order of return differs from the order of the names.
    pool->ReturnObject(b);
    pool->ReturnObject(a);
    // Box_2 has waited longest, then b, then a.
    EXPECT_EQ(pool->RentObject()->Name(), "Box_2");
    EXPECT_EQ(pool->RentObject(), b);
    EXPECT_EQ(pool->RentObject(), a);
}

TEST(ObjectPoolTest, ReturningTwiceIsRefusedWithTheLogLine)
{
    Scene scene;
    fw::ObjectPool* pool = MakePool(scene, 5, false);
    GameObject* a = pool->RentObject();
    rs::test::LogCapture log;
    EXPECT_TRUE(pool->ReturnObject(a));
    EXPECT_FALSE(pool->ReturnObject(a));
    EXPECT_TRUE(log.Contains("Pool does not contain Box_0"));
    // Returning null counts as success, unlike returning an instance that is already in the pool.
    EXPECT_TRUE(pool->ReturnObject(nullptr));
}

TEST(ObjectPoolTest, InstancesDestroyedBehindThePoolsBackAreSkipped)
{
    Scene scene;
    fw::ObjectPool* pool = MakePool(scene, 5, false, 2);
    GameObject* a = pool->RentObject();
    GameObject* b = pool->RentObject();
    pool->ReturnObject(a);
    pool->ReturnObject(b);
    // a was returned first and would be next in line, so the rent must pass over its dead entry to
    // reach b.
    scene.Destroy(a);
    Frame(scene);
    EXPECT_EQ(pool->RentObject(), b);
}

// The manager is a component owned by the scene, so the raw pointer is valid only as long as the
// scene and its "Pools" object are.
struct ManagerScene {
    Scene scene;
    fw::ObjectTemplatePtr box = Box();
    fw::PoolManager* manager = nullptr;
    ManagerScene()
    {
        manager = scene.CreateGameObject("Pools")->AddComponent<fw::PoolManager>();
        manager->CreatePoolFromTemplate(box, 1, true);
    }
};

TEST(PoolManagerTest, TimedRentComesBackAfterItsDurationAndAHandReturnCancelsIt)
{
    engine::Time::SetFixedFrameTime(0.1f);
    ManagerScene s;
    fw::ObjectPool* pool = s.manager->GetPool(s.box);
    ASSERT_NE(pool, nullptr);
    GameObject* timed = s.manager->RentObject(s.box, 0.5f);
    ASSERT_NE(timed, nullptr);
    EXPECT_EQ(timed->GetComponent<fw::PoolObject>()->OwningPoolManager(), s.manager);
    // Four frames of 0.1 s make 0.4 s, so the 0.5 s rent is still out.
    for (int i = 0; i < 4; ++i) {
        Frame(s.scene);
    }
    EXPECT_TRUE(pool->IsObjectRentedOutFromPool(timed));
    Frame(s.scene); // 0.5 s have passed in this frame
    EXPECT_TRUE(pool->IsObjectAvailableInPool(timed));

    GameObject* byHand = s.manager->RentObject(s.box, 0.5f);
    EXPECT_EQ(s.manager->TemporaryCount(), 1u);
    // An early return must also drop the pending timeout, or it would later act on an instance
    // that is already back. The second return is then refused.
    EXPECT_TRUE(s.manager->ReturnObject(byHand));
    EXPECT_EQ(s.manager->TemporaryCount(), 0u);
    EXPECT_FALSE(s.manager->ReturnObject(byHand));
}

TEST(PoolManagerTest, DestroyedPoolObjectIsRecreatedWithThreeInstancesSilently)
{
    ManagerScene s;
    // Destroys the pool's own object, not a rented instance; the manager lives on and has to
    // notice the loss at the next rent.
    s.scene.Destroy(&s.manager->GetPool(s.box)->GetGameObject());
    Frame(s.scene);
    rs::test::LogCapture log;
    GameObject* rented = s.manager->RentObject(s.box);
    ASSERT_NE(rented, nullptr);
    fw::ObjectPool* pool = s.manager->GetPool(s.box);
    ASSERT_NE(pool, nullptr);
    // The replacement starts with three instances, although the fixture asked for one.
    EXPECT_EQ(pool->InstanceAmount(), 3);
    EXPECT_EQ(pool->GetGameObject().Name(), "Box_ObjectPool");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PoolManagerTest, UnknownTemplateRentsNothingAndRecreateWarns)
{
    ManagerScene s;
    const auto other = fw::ObjectTemplate::Make(
        "Other", [](Scene& scene, GameObject* parent) { return scene.CreateGameObject("Other", parent); });
    EXPECT_EQ(s.manager->RentObject(other), nullptr);
    rs::test::LogCapture log;
    // Renting does not create a pool for an unknown template, but recreating does, with a warning,
    // and after that the rent succeeds.
    s.manager->RecreatePoolFromTemplate(other, 2);
    EXPECT_TRUE(log.Contains("No pool exist for prefab 'Other'! Creating a clean one."));
    EXPECT_NE(s.manager->RentObject(other), nullptr);
}

TEST(PoolObjectTest, ReturnOrDestroyGoesBackThroughItsOwner)
{
    ManagerScene s;
    GameObject* a = s.manager->RentObject(s.box);
    auto* marker = a->GetComponent<fw::PoolObject>();
    EXPECT_FALSE(marker->HasObjectBeenReturnedToPool());
    // The marker is read again afterwards, so the object must have been returned and not
    // destroyed.
    marker->ReturnOrDestroy();
    EXPECT_TRUE(marker->HasObjectBeenReturnedToPool());
}

} // namespace
