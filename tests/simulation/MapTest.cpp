/*
 * Covers the map as the owner of a level: loading and replacing it, resolving roads, counting the
 * player's towns, and deleting or saving parts of it. Tests load a fixture or an inline level,
 * subscribe to events, make one change and compare ids, counts and the order of events. A rule
 * runs through many of them: lists follow entity order, which is towns, dungeons, bridges and then
 * narrow passages. Events such as a town's capture and the counter for fresh ids are static and
 * shared between maps. The last tests work on terrain, scenery and towns without loading a level.
 */
#include "simulation/Map.h"

#include "engine/core/Errors.h"
#include "simulation/Bridge.h"
#include "simulation/Configs.h"
#include "simulation/Dungeon.h"
#include "simulation/LevelFile.h"
#include "simulation/NarrowPassage.h"
#include "simulation/PathsManager.h"
#include "simulation/SceneryPiece.h"
#include "simulation/TerrainData.h"
#include "simulation/Town.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Loading a level looks up every town's configuration; this root has a
// record for each level the fixtures use.
void UseBattleConfigs()
{
    sim::Configs::UseResourceRoot(std::string(RS_FIXTURES_DIR) + "/resources/battle");
}

std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(RS_FIXTURES_DIR) + "/levels/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps the order of the list, so comparing the result checks order as well as content.
std::vector<std::int32_t> Ids(const std::vector<sim::Town*>& towns)
{
    std::vector<std::int32_t> ids;
    for (const sim::Town* t : towns) {
        ids.push_back(t->id);
    }
    return ids;
}

// A level of ordinary towns with the given owners, plus one dungeon, bridge
// and narrow passage owned by the player in the file.
std::string TownsLevel(const std::vector<int>& owners)
{
    std::string towns;
    for (std::size_t i = 0; i < owners.size(); ++i) {
        // Town ids count from 1, so owners {1, 2} give {"id":1,"owner":1},{"id":2,"owner":2}. The
        // std::string around the first literal is needed because two character pointers cannot be
        // added.
        towns += (i > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) + R"(,"owner":)" +
                 std::to_string(owners[i]) + "}";
    }
    // The site ids 50 and 51 stay clear of the small numbers given to the towns.
    return R"({"towns":[)" + towns +
           R"(],"dungeons":[{"id":50,"owner":1}],"bridges":[{"id":51,"owner":1}],"narrowPassages":[]})";
}

TEST(MapTest, NewMapIsEmpty)
{
    UseBattleConfigs();
    sim::Map map;
    EXPECT_TRUE(map.GetAllTownLikeEntities().empty());
    EXPECT_TRUE(map.Scenery().empty());
    EXPECT_EQ(map.baseCameraPosition.x, 0.0f);
    EXPECT_EQ(map.baseCameraPosition.y, 0.0f);
    EXPECT_EQ(map.GetPathsManager().PathCount(), 0u);
    EXPECT_EQ(map.PlayerTownCount(), 0);
}

TEST(MapTest, LoadInitialisesEveryKindAndForcesSiteOwners)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));

    // Ids are grouped by kind and not sorted: towns 1, 2 and 3, then dungeon 20, bridge 10 and
    // passage 7.
    EXPECT_EQ(Ids(map.GetAllTownLikeEntities()), (std::vector<std::int32_t>{1, 2, 3, 20, 10, 7}));
    const sim::Town& t1 = *map.Towns()[0];
    const sim::Town& t3 = *map.Towns()[2];
    const sim::Dungeon& dungeon = *map.Dungeons()[0];
    const sim::Bridge& bridge = *map.Bridges()[0];
    const sim::NarrowPassage& passage = *map.NarrowPassages()[0];

    // Owner() is read after the load, which has replaced the owners of the sites: a dungeon
    // becomes Beast, a bridge and a passage Neutral, whatever the file gave them here.
    EXPECT_EQ(dungeon.Owner(), sim::ERace::Beast);
    EXPECT_EQ(bridge.Owner(), sim::ERace::Neutral) << "the file says Zombies";
    EXPECT_EQ(passage.Owner(), sim::ERace::Neutral) << "the file says Nyan";
    EXPECT_EQ(t1.TownType(), sim::ETownType::Town);
    EXPECT_EQ(dungeon.TownType(), sim::ETownType::Town);
    EXPECT_EQ(bridge.TownType(), sim::ETownType::Bridge);
    EXPECT_EQ(passage.TownType(), sim::ETownType::NarrowPassage);

    // The garrison starts at the basePopulation of the file, 10 for town 1.
    EXPECT_EQ(t1.SoldierCount(), 10);
    EXPECT_EQ(bridge.SoldierCount(), 5);
    EXPECT_EQ(t1.TownState(), sim::ETownState::Growing);
    EXPECT_EQ(t3.TownState(), sim::ETownState::None);
    EXPECT_EQ(dungeon.TownState(), sim::ETownState::None);
    // Event ids are the entity's id followed by a fixed text, so two entities with one id would
    // share their timed events.
    EXPECT_EQ(t1.growingEventId, "1Growing");
    EXPECT_EQ(t1.beingCapturedEventId, "1BeingCaptured");
    EXPECT_EQ(dungeon.sendSoldiersEventId, "20_Send_Soldiers");
    EXPECT_EQ(bridge.beingCapturedEventId, "10BeingCaptured");
    EXPECT_EQ(passage.beingCapturedEventId, "");

    // Fresh unit ids start above the largest id of the level.
    EXPECT_EQ(sim::UnitHolder::IdGenerator(), 21);

    // The passage narrows the road between its first two towns.
    EXPECT_EQ(t1.attachedTownsNarrowPassageIds, (std::vector<std::int32_t>{2}));
    // Each end stores the id of the town at the other end, not the passage's own id 7.
    EXPECT_EQ(map.Towns()[1]->attachedTownsNarrowPassageIds, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(t3.attachedTownsNarrowPassageIds.empty());

    // The count made at load takes the owners of the file, before the kinds
    // force theirs: town 1 and the passage.
    EXPECT_EQ(map.PlayerTownCount(), 2);
}

TEST(MapTest, AttachedTownsFollowEntityOrderNotIdOrder)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));
    // Town 1 lists 2, 7, 10: the bridge (10) comes before the passage (7).
    EXPECT_EQ(Ids(map.Towns()[0]->attachedTowns), (std::vector<std::int32_t>{2, 10, 7}));
    // The dungeon precedes the bridge although 20 is the larger number.
    EXPECT_EQ(Ids(map.Towns()[2]->attachedTowns), (std::vector<std::int32_t>{20, 10}));
}

TEST(MapTest, EachRoadIsRegisteredOnceWhicheverSideListsIt)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));
    // Keys appear in entity order, and within an entity in the order of its attached towns. Town 1
    // gives 1_2, 1_10 and 1_7; town 2 then adds only 2_7, because its road to town 1 is already
    // there.
    EXPECT_EQ(map.GetPathsManager().PathKeys(),
              (std::vector<std::string>{"1_2", "1_10", "1_7", "2_7", "3_20", "3_10"}));
}

TEST(MapTest, RoadsComeFromEachSidesOwnListWithoutSymmetry)
{
    UseBattleConfigs();
    sim::Map map;
    // Town 17 lists 3 twice and an id that no entity has, while town 3 lists nothing. The repeat
    // must give one attachment, and town 3 must not gain a road it did not list.
    map.Load(R"({"towns":[{"id":17,"attachedTownsIds":[3,99,3]},{"id":3}]})");
    EXPECT_EQ(Ids(map.Towns()[0]->attachedTowns), (std::vector<std::int32_t>{3})) << "99 matches nothing";
    EXPECT_TRUE(map.Towns()[1]->attachedTowns.empty());
    // The smaller id comes first although town 17 listed the road. The comparison is by number: as
    // text, "17" would sort before "3".
    EXPECT_EQ(map.GetPathsManager().PathKeys(), (std::vector<std::string>{"3_17"}));
}

TEST(MapTest, ReloadMarksOldEntitiesRemovedAndRebuildsTheSameLevel)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));
    int removed = 0;
    for (sim::Town* t : map.GetAllTownLikeEntities()) {
        // Subscribed on the entities of the first load, so the counter sees only what happens to
        // the old level.
        t->OnTownInternalStateChange.Subscribe(
            [&removed](sim::ETownInternalState s) { removed += s == sim::ETownInternalState::Removed ? 1 : 0; });
    }
    int destroyed = 0;
    for (const auto& piece : map.Scenery()) {
        piece->onDestroy.Subscribe([&destroyed] { ++destroyed; });
    }
    std::vector<std::int32_t> reloaded;
    std::size_t reloadedScenery = 0;
    std::vector<std::string> order;
    // Both reload handlers write to one list, which pins their sequence: the map is announced
    // before the scenery.
    map.onMapReload.Subscribe([&](const std::vector<sim::Town*>& all) {
        reloaded = Ids(all);
        order.push_back("map");
    });
    map.onSceneryReload.Subscribe([&](const std::vector<sim::SceneryPiece*>& pieces) {
        reloadedScenery = pieces.size();
        order.push_back("scenery");
    });

    map.Load(ReadFixture("full.json"));

    // Three towns, a dungeon, a bridge and a passage, each marked as removed once.
    EXPECT_EQ(removed, 6);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"map", "scenery"}));
    EXPECT_EQ(reloaded, (std::vector<std::int32_t>{1, 2, 3, 20, 10, 7}));
    EXPECT_EQ(reloadedScenery, 2u);
    EXPECT_EQ(map.GetPathsManager().PathCount(), 6u);
    EXPECT_EQ(map.Towns()[0]->SoldierCount(), 10);
    EXPECT_EQ(map.Towns()[0]->attachedTownsNarrowPassageIds, (std::vector<std::int32_t>{2}));
    // The new towns start without the mark that the old ones received.
    EXPECT_EQ(map.Towns()[0]->TownInternalState(), sim::ETownInternalState::None);
}

TEST(MapTest, BadLevelLeavesThePreviousLevelAsItWas)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));
    // Pointers are kept, not ids, so the later comparison shows that the very same objects
    // survived and were not rebuilt with equal contents.
    const std::vector<sim::Town*> before = map.GetAllTownLikeEntities();
    // The written text catches a change in a field that the pointer comparison would miss.
    const std::string savedBefore = sim::LevelFile::Write(map);
    int events = 0;
    for (sim::Town* t : before) {
        t->OnTownInternalStateChange.Subscribe([&events](sim::ETownInternalState) { ++events; });
    }
    map.Scenery()[0]->onDestroy.Subscribe([&events] { ++events; });
    map.onMapReload.Subscribe([&events](const std::vector<sim::Town*>&) { ++events; });

    // The four texts fail at different depths. The last has a valid list of towns and breaks only
    // in the bridges, so a loader that replaced the level list by list would be caught here.
    for (const char* bad :
         {"{", R"({"towns":5})", R"({"towns":[{"id":"a"}]})", R"({"towns":[],"bridges":[{"position":{"x":true}}]})"}) {
        EXPECT_THROW(map.Load(bad, "Level_9"), engine::DataError) << bad;
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(map.GetAllTownLikeEntities(), before);
    EXPECT_EQ(sim::LevelFile::Write(map), savedBefore);
    EXPECT_EQ(map.GetPathsManager().PathCount(), 6u);
    EXPECT_EQ(map.Towns()[0]->TownInternalState(), sim::ETownInternalState::None);
}

TEST(MapTest, LoadErrorCarriesTheSourceName)
{
    UseBattleConfigs();
    sim::Map map;
    try {
        map.Load(R"({"towns":[{"id":"a"}]})", "Level_9");
        FAIL() << "no error";
    } catch (const engine::DataError& e) {
        // The whole message is compared, so the source name appears once and nothing is added
        // around the parser's text.
        EXPECT_STREQ(e.what(), "Level_9: towns[0].id: expected an integer, found a string");
    }
}

TEST(MapTest, NarrowPassageWithOneTownFailsAfterTheTownsAreInitialised)
{
    UseBattleConfigs();
    sim::Map map;
    // A good level goes in first, so the failing load has something to replace and old pointers
    // could be left over.
    map.Load(ReadFixture("full.json"));
    int reloads = 0;
    map.onMapReload.Subscribe([&reloads](const std::vector<sim::Town*>&) { ++reloads; });

    // The text is well formed, so the error is not a DataError. It comes from initialising the
    // passage, which needs two attached towns, and by then the old level is gone.
    EXPECT_THROW(map.Load(ReadFixture("narrow_passage_one_town.json")), engine::IndexOutOfRangeError);

    EXPECT_EQ(reloads, 0);
    // The new level is in place and initialised; every road points inside it.
    const std::vector<sim::Town*> all = map.GetAllTownLikeEntities();
    EXPECT_EQ(Ids(all), (std::vector<std::int32_t>{1, 2, 5}));
    EXPECT_EQ(map.Towns()[0]->SoldierCount(), 3);
    for (const sim::Town* t : all) {
        for (const sim::Town* a : t->attachedTowns) {
            // Each attachment must be found among the current entities; a pointer to a town of the
            // first level would not be.
            EXPECT_NE(std::find(all.begin(), all.end(), a), all.end());
        }
    }
    EXPECT_EQ(map.GetPathsManager().PathKeys(), (std::vector<std::string>{"1_2", "1_5"}));

    // The next load works normally.
    map.Load(ReadFixture("full.json"));
    // The failed load raised no reload event and the good one raised exactly one.
    EXPECT_EQ(reloads, 1);
}

struct WinLossCase {
    std::vector<int> townOwners;
    // The events in the order they are raised, "none" for no towns left and "all" for every town
    // held.
    std::vector<std::string> expected;
};

TEST(MapTest, CaptureCountsOnlyOrdinaryTownsForWinAndLoss)
{
    UseBattleConfigs();
    // The player's ordinary towns are compared with zero and with the number of ordinary towns.
    // Owners {1, 1} give 2 of 2, so "all"; {1, 2} give 1 of 2, so nothing; {2, 0} give 0 of 2, so
    // "none". An empty level has 0 of 0, which meets both conditions.
    const WinLossCase cases[] = {
        // An empty level: the first capture anywhere says lost, then won.
        {{}, {"none", "all"}},
        {{1, 1}, {"all"}},
        {{1, 2}, {}},
        // Only the dungeon and bridge are the player's: they do not count.
        {{2, 0}, {"none"}},
    };
    for (const WinLossCase& c : cases) {
        sim::Map map;
        // Subscribes the map to the static capture event. The map is destroyed at the end of each
        // round, so the next raise reaches only the map of its own case.
        map.OneTimeInit();
        std::vector<std::string> raised;
        map.OnPlayerOwnsNoTowns.Subscribe([&raised] { raised.push_back("none"); });
        map.OnPlayerOwnsAllTowns.Subscribe([&raised] { raised.push_back("all"); });
        map.Load(TownsLevel(c.townOwners));
        // The sites' owners are forced at load; give them to the player again.
        map.Dungeons()[0]->owner = sim::ERace::Nyan;
        map.Bridges()[0]->owner = sim::ERace::Nyan;
        EXPECT_TRUE(raised.empty()) << "loading decides nothing";

        // Raises the shared event by hand; no town changes owner, so the result depends on the
        // count made at this moment.
        sim::Town::OnAnyTownCaptured().Raise();
        EXPECT_EQ(raised, c.expected) << c.townOwners.size() << " towns";
    }
}

TEST(MapTest, PlayerTownCountSetterAndAiDestroyed)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(TownsLevel({1, 2, 2}));
    std::vector<std::string> raised;
    map.OnPlayerOwnsNoTowns.Subscribe([&raised] { raised.push_back("none"); });
    map.OnPlayerOwnsAllTowns.Subscribe([&raised] { raised.push_back("all"); });
    // Two of three towns meets neither condition, so the setter stores the number and stays
    // silent.
    map.SetPlayerTownCount(2);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(map.PlayerTownCount(), 2);
    // Three of three raises "all" and zero raises "none". AiDestroyed then raises "all" although
    // the count is still 0, so it does not look at the count.
    map.SetPlayerTownCount(3);
    map.SetPlayerTownCount(0);
    map.AiDestroyed();
    EXPECT_EQ(raised, (std::vector<std::string>{"all", "none", "all"}));
}

TEST(MapTest, CaptureListenerEndsWithTheMap)
{
    UseBattleConfigs();
    int raised = 0;
    {
        // The inner block ends the map's life between the two raises. Only the first may be
        // counted.
        sim::Map map;
        map.OneTimeInit();
        map.OnPlayerOwnsNoTowns.Subscribe([&raised] { ++raised; });
        sim::Town::OnAnyTownCaptured().Raise();
    }
    sim::Town::OnAnyTownCaptured().Raise();
    EXPECT_EQ(raised, 1);
    // The event outlives the map, so a listener left behind would be called on a destroyed object.
    EXPECT_FALSE(sim::Town::OnAnyTownCaptured().HasSubscribers());
}

TEST(MapTest, GetTownByIdFindsOrdinaryTownsOnly)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));
    ASSERT_NE(map.GetTownById(3), nullptr);
    // The lookup returns the object the map owns, not a copy.
    EXPECT_EQ(map.GetTownById(3), map.Towns()[2].get());
    // 20, 10 and 7 exist in this level as a dungeon, a bridge and a passage, while 99 exists
    // nowhere; a lookup by town id treats them alike.
    for (std::int32_t siteId : {20, 10, 7, 99}) {
        EXPECT_EQ(map.GetTownById(siteId), nullptr) << siteId;
    }
}

TEST(MapTest, DeleteTownTakesTheFirstMatchInListOrderAndLeavesNoPointerBehind)
{
    UseBattleConfigs();
    sim::Map map;
    // The town and the dungeon share the id 5, so each list that names 5 is attached to both of
    // them.
    map.Load(R"({"towns":[{"id":5,"attachedTownsIds":[6]},{"id":6,"attachedTownsIds":[5]}],)"
             R"("dungeons":[{"id":5}],"bridges":[{"id":8,"attachedTownsIds":[5,6]}]})");
    // The town goes first because towns precede dungeons in entity order. Ownership passes to the
    // caller, which keeps the removed town alive for the checks that follow.
    std::unique_ptr<sim::Town> first = map.DeleteTown(5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TownType(), sim::ETownType::Town);
    EXPECT_EQ(Ids(map.GetAllTownLikeEntities()), (std::vector<std::int32_t>{6, 5, 8}));
    // The id lists stay as they were; only the pointers to the deleted town go.
    EXPECT_EQ(map.Towns()[0]->attachedTownsIds, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(Ids(map.Towns()[0]->attachedTowns), (std::vector<std::int32_t>{5})) << "the dungeon with id 5";
    // The bridge loses the town but keeps the dungeon with the same id, so pointers are removed by
    // object and not by id.
    EXPECT_EQ(Ids(map.Bridges()[0]->attachedTowns), (std::vector<std::int32_t>{6, 5}));

    std::unique_ptr<sim::Town> second = map.DeleteTown(5);
    ASSERT_NE(second, nullptr);
    // The returned type is the common base, so the cast shows that the second call took the
    // dungeon.
    EXPECT_NE(dynamic_cast<sim::Dungeon*>(second.get()), nullptr);
    EXPECT_TRUE(map.Dungeons().empty());
    EXPECT_TRUE(map.Towns()[0]->attachedTowns.empty());
    // Nothing has the id 5 any more, and the answer is null, not an error.
    EXPECT_EQ(map.DeleteTown(5), nullptr);
}

TEST(MapTest, DeleteDungeonRemovesThatDungeon)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(R"({"dungeons":[{"id":1},{"id":2}]})");
    const sim::Dungeon* second = map.Dungeons()[1].get();
    // The dungeon is picked by pointer, so a shared id could not lead to the wrong one. Repeating
    // the call with the same pointer finds nothing and returns null.
    EXPECT_EQ(map.DeleteDungeon(second).get(), second);
    EXPECT_EQ(Ids(map.GetAllTownLikeEntities()), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(map.DeleteDungeon(second), nullptr);
}

TEST(MapTest, DeleteSceneryDestroysThenRemovesAndChecksTheIndex)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));
    // With two pieces the valid indices are 0 and 1, so these values sit just outside both ends.
    // The size is checked afterwards because a refused call must not remove anything.
    for (int bad : {-1, 2}) {
        EXPECT_THROW(map.DeleteScenery(bad), engine::IndexOutOfRangeError) << bad;
    }
    EXPECT_EQ(map.Scenery().size(), 2u);
    bool stillListed = false;
    sim::Map* m = &map;
    // The listener reads the size during the event, which shows that the piece is still in the
    // list when its destruction is announced.
    map.Scenery()[0]->onDestroy.Subscribe([&] { stillListed = m->Scenery().size() == 2; });
    map.DeleteScenery(0);
    EXPECT_TRUE(stillListed);
    ASSERT_EQ(map.Scenery().size(), 1u);
    EXPECT_EQ(map.Scenery()[0]->sceneryName, "Rock \"big\"");
}

TEST(MapTest, ClearSceneryDestroysEveryPieceInOrder)
{
    UseBattleConfigs();
    sim::Map map;
    map.Load(ReadFixture("full.json"));
    std::vector<std::string> destroyed;
    for (const auto& piece : map.Scenery()) {
        const std::string name = piece->sceneryName;
        // The name is captured by value because the local copy ends with each round of the loop,
        // before the event is raised.
        piece->onDestroy.Subscribe([&destroyed, name] { destroyed.push_back(name); });
    }
    map.ClearScenery();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Tree", "Rock \"big\""}));
    EXPECT_TRUE(map.Scenery().empty());
}

TEST(MapTest, PreSaveRefreshesTerrainBeforeOnSave)
{
    UseBattleConfigs();
    sim::Map map;
    // Two points are created and only the second is set, so the first shows the zero default in
    // the saved form.
    map.GetTerrainData().InitNew(2, {4, 4}, 1);
    map.GetTerrainData().values[1] = {0.25f, -0.0625f};
    std::vector<engine::Vector2Int> seen;
    // The integers are copied while OnSave runs, not after it, so a refresh that came later would
    // leave this list without the expected values.
    map.OnSave.Subscribe([&] { seen = map.GetTerrainData().intValues; });
    map.PreSave();
    EXPECT_EQ(seen, (std::vector<engine::Vector2Int>{{0, 0}, {250, -63}}));
}

TEST(MapTest, FixedPointRules)
{
    UseBattleConfigs();
    struct Case {
        float value;
        std::int32_t terrain; // floored
        std::int32_t scenery; // rounded, halves to even
    };
    // The inputs are sixteenths, which are exact in binary, so the halves are true ties. 0.0625
    // gives 62.5, which both rules turn into 62; 0.1875 gives 187.5, floored to 187 and rounded to
    // the even 188; -0.0625 gives -62.5, floored to -63 and rounded to -62. 1e12 would give 1e15,
    // far beyond 32 bits, and is held at the maximum.
    const Case cases[] = {
        {0.25f, 250, 250},
        {-0.0625f, -63, -62},
        {0.0625f, 62, 62},
        {0.1875f, 187, 188},
        {0.3125f, 312, 312},
        {-1.5f, -1500, -1500},
        {1e12f, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::TerrainData::ToThousandthsFloor(c.value), c.terrain) << c.value;
        EXPECT_EQ(sim::SceneryPiece::ToThousandthsRounded(c.value), c.scenery) << c.value;
    }

    sim::TerrainData terrain;
    terrain.values = {{0.25f, -0.0625f}};
    terrain.PreSave();
    ASSERT_EQ(terrain.intValues, (std::vector<engine::Vector2Int>{{250, -63}}));
    // Reading the saved form back loses detail: -0.0625 was stored as -63 and returns as -0.063. A
    // value that is a whole number of thousandths, such as 0.25, survives unchanged.
    terrain.LoadValues();
    EXPECT_EQ(terrain.values[0].x, 0.25f);
    EXPECT_EQ(terrain.values[0].y, -0.063f);

    // The constructor takes floats and stores thousandths with the rounding rule, so 0.8125
    // becomes 812. The getters divide the stored integers and return 0.812, not the value passed
    // in.
    sim::SceneryPiece piece("Tree", {0.0625f, 0.1875f, -0.0625f}, {1.0f, 0.8125f});
    EXPECT_EQ(piece.position, (engine::Vector3Int{62, 188, -62}));
    EXPECT_EQ(piece.scale, (engine::Vector2Int{1000, 812}));
    EXPECT_EQ(piece.Position().y, 0.188f);
    EXPECT_EQ(piece.Scale().y, 0.812f);
    piece.ActualizePosition({1.0f, -2.0f, 0.0f});
    EXPECT_EQ(piece.position, (engine::Vector3Int{1000, -2000, 0}));
}

TEST(MapTest, TerrainResetAnnouncesThenSaves)
{
    UseBattleConfigs();
    sim::TerrainData terrain;
    terrain.InitNew(3, {2, 2}, 4);
    terrain.values[2] = {0.5f, 0.5f};
    const sim::TerrainData* heard = nullptr;
    // The odd starting number makes the test fail if the listener is never called, since the
    // expected size is 0.
    std::size_t savedWhenHeard = 99;
    sim::TerrainData::onTerrainDataChange().Subscribe([&](sim::TerrainData& t) {
        heard = &t;
        savedWhenHeard = t.intValues.size();
    });
    terrain.Reset();
    EXPECT_EQ(heard, &terrain);
    EXPECT_EQ(savedWhenHeard, 0u) << "the saved form is refreshed after the event";
    // The size and resolution stay, and the three points return to zero, including the one set to
    // 0.5 above.
    EXPECT_EQ(terrain.intValues, (std::vector<engine::Vector2Int>(3, engine::Vector2Int{})));
    EXPECT_EQ(terrain.mapSize, (engine::Vector2Int{2, 2}));
    EXPECT_EQ(terrain.resolutionMultiplier, 4);
}

TEST(MapTest, AttachAndRemoveTownWorkBothWays)
{
    UseBattleConfigs();
    sim::Town a;
    sim::Town b;
    a.id = 1;
    b.id = 2;
    // One call links both towns, in their id lists as well as their pointers. A repeat from either
    // side, or a town linked to itself, returns false and leaves the lists as they are.
    EXPECT_TRUE(a.AttachTown(b));
    EXPECT_FALSE(a.AttachTown(b));
    EXPECT_FALSE(b.AttachTown(a)) << "already attached from the other side";
    EXPECT_FALSE(a.AttachTown(a));
    EXPECT_EQ(a.attachedTownsIds, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(b.attachedTownsIds, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(b.IsTownAttached(a));

    a.RemoveAttachedTown(a);
    // Called on b although a made the link; both ends must be cleared.
    b.RemoveAttachedTown(a);
    EXPECT_TRUE(a.attachedTowns.empty());
    EXPECT_TRUE(b.attachedTownsIds.empty());
    EXPECT_TRUE(a.attachedTownsIds.empty());
}

TEST(MapTest, IdGeneratorStartsFreshForEachTest)
{
    UseBattleConfigs();
    // The counter is static and other tests raise it, so this expects the starting value no matter
    // what ran before.
    EXPECT_EQ(sim::UnitHolder::IdGenerator(), 0);
    sim::Map map;
    map.Load(R"({"towns":[{"id":-4},{"id":2147483647}]})");
    // The highest id is kept as it is, because one more would not fit in 32 bits. For ordinary
    // levels the counter starts one above the largest id.
    EXPECT_EQ(sim::UnitHolder::IdGenerator(), 2147483647);
    sim::Town fresh;
    // With the counter at its limit, initialising another town is refused with an error instead of
    // wrapping to a negative id.
    EXPECT_THROW(fresh.Init(), engine::ArgumentOutOfRangeError);
}

} // namespace
