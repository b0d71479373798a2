/*
 * Drives the unit and road pool inside a real scene: what it registers with the model, which road,
 * town and unit views it hands out, and what comes back to it when a level is loaded again. The
 * cases install the pool first and load a level where they need towns; only the last builds its
 * own pool by hand. Reuse is proved by reading the made and free counters before and after a step,
 * or by comparing addresses. Towns belong to the loaded map, so they are looked up after Load.
 */
#include "presentation/pool/Pool.h"

#include "../BattleViewsFixture.h"
#include "engine/scene/GameObject.h"
#include "presentation/pool/ArrowsScaler.h"
#include "presentation/pool/RoadView.h"
#include "presentation/town/TownObject.h"
#include "presentation/unit/UnitObject.h"
#include "simulation/IRoadUse.h"
#include "simulation/Spawner.h"
#include "simulation/Unit.h"

#include <gtest/gtest.h>

namespace {

using pres::Pool;

class PoolTest : public rs::test::BattleViewsFixture {};

TEST_F(PoolTest, InstallRegistersThePoolAsSpawnerAndRoadUse)
{
    Install();
    // Addresses are compared, so a spawner that merely forwards to the pool would not pass.
    EXPECT_EQ(&sim::Spawner::Current(), views.pool);
    EXPECT_EQ(&sim::RoadUse(), views.pool);
    EXPECT_EQ(&Pool::Instance(), views.pool);
}

TEST_F(PoolTest, TheModelReachesTheSceneDefaultsAgainWhenThePoolGoes)
{
    Install();
    // The pool lives in the scene and goes with it. From here on views.pool must not be used, so
    // the checks ask the model instead.
    scene.reset();
    EXPECT_NE(&sim::Spawner::Current(), static_cast<sim::IUnitSpawner*>(nullptr));
    EXPECT_EQ(&sim::RoadUse(), static_cast<sim::IRoadUse*>(&sim::DefaultRoadUse()));
    EXPECT_EQ(Pool::InstanceIfAny(), nullptr);
}

TEST_F(PoolTest, OneRoadViewPerRoadFoundFromEitherEnd)
{
    Install();
    Load();
    Pool& pool = *views.pool;
    // Three towns, all linked: three roads, each listed from both ends.
    EXPECT_EQ(pool.RoadsInSceneCount(), 3u);
    sim::Town& a = TownById(1);
    sim::Town& b = TownById(2);
    sim::Town& c = TownById(3);
    // The four pairs reach all three roads, the one between 1 and 2 from both ends.
    for (auto [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}, std::pair{&a, &c}, std::pair{&c, &b}}) {
        EXPECT_NE(pool.GetRoadViewBetween(x, y), nullptr);
    }
    // The same pointer in both directions shows one shared view, not one view for each direction.
    // A town paired with itself has no road and yields null.
    EXPECT_EQ(pool.GetRoadViewBetween(&a, &b), pool.GetRoadViewBetween(&b, &a));
    EXPECT_EQ(pool.GetRoadViewBetween(&a, &a), nullptr);
}

TEST_F(PoolTest, RoadViewSpansTheTwoTownsAtTheirMidpoint)
{
    Install();
    Load();
    pres::RoadView* road = views.pool->GetRoadViewBetween(&TownById(1), &TownById(2));
    ASSERT_NE(road, nullptr);
    // Towns at (-3, 0) and (3, 0).
    EXPECT_NEAR(road->Size().x, 6.0f, 1e-4f);
    // The middle is (-3 + 3) / 2 = 0, while the length 3 - (-3) = 6 is carried by the size.
    EXPECT_NEAR(road->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(road->GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(PoolTest, ALevelReloadReusesTheParkedRoadsAndLeavesNoOldRoad)
{
    Install();
    Load();
    // Read before the second load: if the number is unchanged afterwards, the three new roads were
    // served from parked views.
    const std::size_t made = views.pool->RoadsMade();
    // Kept only as an address to compare with. Its map is replaced by the next load, so it must
    // not be dereferenced after that.
    sim::Town* oldTown = &TownById(1);
    Load(1);
    Frame();
    EXPECT_EQ(views.pool->RoadsInSceneCount(), 3u);
    EXPECT_EQ(views.pool->RoadsMade(), made);
    for (const auto& [model, view] : views.pool->RoadsInScene()) {
        EXPECT_NE(model.Town1(), oldTown);
        EXPECT_NE(model.Town2(), oldTown);
    }
}

TEST_F(PoolTest, AfterRemoveRoadsNoPairHasAView)
{
    Install();
    Load();
    // Removing parks the views instead of destroying them: the lookup finds nothing, yet all three
    // are counted as free.
    views.pool->RemoveRoads();
    EXPECT_EQ(views.pool->GetRoadViewBetween(&TownById(1), &TownById(2)), nullptr);
    EXPECT_EQ(views.pool->FreeRoadCount(), 3u);
}

TEST_F(PoolTest, ALevelReloadReplacesEveryTownView)
{
    Install();
    Load();
    EXPECT_EQ(scene->FindObjectsOfType<pres::TownObject>().size(), 3u);
    Load(1);
    Frame();
    const auto viewsNow = scene->FindObjectsOfType<pres::TownObject>();
    ASSERT_EQ(viewsNow.size(), 3u);
    for (pres::TownObject* view : viewsNow) {
        // Ids repeat from load to load, so the id alone proves nothing. Looking it up in the
        // current map and comparing addresses catches a view that still holds a town of the old
        // map.
        EXPECT_EQ(view->Town(), Map().GetTownById(view->Town()->id));
    }
}

TEST_F(PoolTest, RoadUseHighlightsAreDrawnAtAlphaPointThreeAndGoAtReload)
{
    Install();
    Load();
    const sim::RoadUseHandle handle =
        views.pool->SetRoadUse({1.0f, 2.0f}, 30.0f, {2.0f, 0.4f}, engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
    engine::GameObject* strip = views.pool->RoadUseObject(handle);
    ASSERT_NE(strip, nullptr);
    // The colour was passed with alpha 1.0 and is shown with 0.3; the blue of 0.6 comes through
    // unchanged.
    const engine::Color shown = strip->GetComponent<pres::ArrowsScaler>()->Color();
    EXPECT_FLOAT_EQ(shown.a, 0.3f);
    EXPECT_FLOAT_EQ(shown.b, 0.6f);
    EXPECT_NEAR(strip->GetComponent<pres::ArrowsScaler>()->RepeatLength(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(views.pool->RoadUseHighlightsShown(), 1u);
    Load(1);
    EXPECT_EQ(views.pool->RoadUseHighlightsShown(), 0u);
    // The strip is switched off, not destroyed, which is why the pointer taken before the reload
    // can still be read.
    EXPECT_FALSE(strip->ActiveSelf());
}

TEST_F(PoolTest, NarrowPassageSendsAtMostFiveAndTheRestStays)
{
    Install();
    Load();
    struct Case {
        bool narrow;
        int sent;
        int left;
    };
    // From 12 soldiers the narrow send takes 5 and leaves 7; the open one takes all 12 and leaves
    // 0.
    for (const Case c : {Case{true, 5, 7}, Case{false, 12, 0}}) {
        sim::Town& origin = TownById(1);
        // Set again for each case, because the narrow send leaves only 7 behind.
        origin.SetSoldierCount(12);
        pres::UnitObject* view = views.pool->ViewOf(*sim::Spawner::SpawnUnit(origin, TownById(2), c.narrow));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Unit()->SoldierCount(), c.sent);
        EXPECT_EQ(origin.SoldierCount(), c.left);
        view->Unit()->DestroyUnit();
    }
}

TEST_F(PoolTest, OnceWarmSendsMakeNoNewViewsAndReuseTheUnitObject)
{
    Install();
    Load();
    sim::Town& origin = TownById(1);
    origin.SetSoldierCount(9);
    pres::UnitObject* first = views.pool->ViewOf(*sim::Spawner::SpawnUnit(origin, TownById(2), false));
    sim::Unit* unit = first->Unit();
    // Ending the unit parks its view together with its nine modules, one for each soldier. The
    // unit object survives too, so its address can be compared after the next send.
    unit->DestroyUnit();
    EXPECT_EQ(views.pool->FreeUnitViewCount(), 1u);
    EXPECT_EQ(views.pool->FreeUnitModuleCount(), 9u);
    const std::size_t viewsMade = views.pool->UnitViewsMade();
    const std::size_t modulesMade = views.pool->UnitModulesMade();

    sim::Town& other = TownById(2);
    // Four soldiers need fewer modules than the nine parked, so neither made counter may rise.
    other.SetSoldierCount(4);
    pres::UnitObject* second = views.pool->ViewOf(*sim::Spawner::SpawnUnit(other, TownById(3), false));
    EXPECT_EQ(second, first);
    // The same unit object serves another send, so its source, destination and count must all be
    // overwritten; the next checks would show values left from the first trip.
    EXPECT_EQ(second->Unit(), unit);
    EXPECT_EQ(unit->Source(), &other);
    EXPECT_EQ(unit->Destination(), &TownById(3));
    EXPECT_EQ(unit->SoldierCount(), 4);
    EXPECT_EQ(views.pool->UnitViewsMade(), viewsMade);
    EXPECT_EQ(views.pool->UnitModulesMade(), modulesMade);
    EXPECT_EQ(second->Modules().size(), 4u);
}

TEST_F(PoolTest, ALevelReloadReturnsEveryUnitViewToThePool)
{
    Install();
    Load();
    TownById(1).SetSoldierCount(6);
    TownById(2).SetSoldierCount(3);
    sim::Spawner::SpawnUnit(TownById(1), TownById(3), false);
    sim::Spawner::SpawnUnit(TownById(2), TownById(3), false);
    // Both units are still under way; the reload itself has to return them: two views and 6 + 3 =
    // 9 modules.
    Load(1);
    EXPECT_EQ(views.pool->FreeUnitViewCount(), 2u);
    EXPECT_EQ(views.pool->FreeUnitModuleCount(), 9u);
}

TEST_F(PoolTest, TheModelsSendGoesThroughThePool)
{
    Install();
    Load();
    sim::Town& origin = TownById(1);
    origin.SetSoldierCount(3);
    // Sent through the model's static call, not through the pool. The one view made shows that the
    // call ended up there.
    sim::Unit* unit = sim::Spawner::SpawnUnit(origin, TownById(2), false);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(views.pool->UnitViewsMade(), 1u);
    EXPECT_EQ(views.pool->ViewOf(*unit)->Unit(), unit);
    EXPECT_EQ(origin.SoldierCount(), 0);
}

TEST_F(PoolTest, AViewIsMadeWithTheSizeItIsAskedForAndLeavesTheOriginAlone)
{
    Install();
    Load();
    sim::Town& origin = TownById(1);
    origin.SetSoldierCount(12);
    // Asks the pool directly, past the model's send: 3 soldiers appear in the unit although the
    // origin keeps its 12.
    pres::UnitObject* view = views.pool->SpawnUnitView(origin, TownById(2), 3);
    EXPECT_EQ(view->Unit()->SoldierCount(), 3);
    EXPECT_EQ(view->Modules().size(), 3u);
    EXPECT_EQ(origin.SoldierCount(), 12) << "lowering the origin is the model's";
}

TEST_F(PoolTest, TwoBeastTemplatesOfOneTypeAreRefused)
{
    engine::GameObject* object = scene->CreateGameObject("Pool");
    // Kept inactive while the templates are filled in, since activating the object is what starts
    // the pool. Added to an active object, it would start with its list still empty.
    object->SetActive(false);
    auto* pool = object->AddComponent<Pool>();
    pool->beasts = {{sim::EDungeonType::Tornado,
                     [](engine::Scene& s, engine::GameObject* p) { return s.CreateGameObject("A", p); }},
                    {sim::EDungeonType::Tornado,
                     [](engine::Scene& s, engine::GameObject* p) { return s.CreateGameObject("B", p); }}};
    object->SetActive(true);
    // The failed creation made no subscription: the model keeps its own spawner.
    EXPECT_NE(&sim::Spawner::Current(), pool);
}

} // namespace
