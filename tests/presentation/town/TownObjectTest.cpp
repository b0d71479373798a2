/*
 * Loads a four-town level before each test and checks how a town's view follows the simulation:
 * stars, picture, count label, selection ring, growth bar and capture sounds. The tests change a
 * sim::Town or raise one of its events, then read the view straight away without running a frame,
 * so the view has to react within the call. Views are looked up by town id, because loading a
 * level replaces them. The last test reloads and checks that the old views and labels do not pile
 * up.
 */
#include "presentation/town/TownObject.h"

#include "../BattleViewsFixture.h"
#include "engine/core/AudioList.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "presentation/pool/Pool.h"
#include "presentation/town/TownObjectRuntimeRepository.h"
#include "simulation/GameAudio.h"

#include <gtest/gtest.h>

namespace {

using pres::TownObject;
using sim::ERace;

// Towns of each owner and level: 1 Nyan level 1, 2 Nyan level 3, 3 Zombies
// level 2, 4 neutral; all joined to 1.
const char* OWNERS_LEVEL =
    R"({"towns":[)"
    R"({"id":1,"attachedTownsIds":[2,3,4],"townUiPosition":0,"owner":1,"level":1,"basePopulation":10,"position":{"x":-3.0,"y":0.0}},)"
    R"({"id":2,"attachedTownsIds":[1],"townUiPosition":0,"owner":1,"level":3,"basePopulation":0,"position":{"x":3.0,"y":0.0}},)"
    R"({"id":3,"attachedTownsIds":[1],"townUiPosition":3,"owner":2,"level":2,"basePopulation":4,"position":{"x":0.0,"y":2.0}},)"
    R"({"id":4,"attachedTownsIds":[1],"townUiPosition":0,"owner":0,"level":1,"basePopulation":5,"position":{"x":0.0,"y":-2.0}}],)"
    R"("dungeons":[],"bridges":[],"narrowPassages":[],"scenery":[],)"
    R"("terrainData":{"intValues":[],"mapSize":{"x":8,"y":5},"resolutionMultiplier":2},"baseCameraPosition":{"x":0.0,"y":0.0}})";

class TownObjectTest : public rs::test::BattleViewsFixture {
protected:
    // The level text is assigned in the constructor because gtest runs SetUp afterwards, and the
    // load there has to find it.
    TownObjectTest() { levelFile = OWNERS_LEVEL; }
    void SetUp() override
    {
        BattleViewsFixture::SetUp();
        Install();
        Load();
    }
    // Searches the scene on each call, so the result is current even after a reload. A missing
    // view throws and fails the test at once, where a null result would have to be checked by each
    // caller.
    TownObject& ViewOf(int id)
    {
        for (TownObject* view : scene->FindObjectsOfType<TownObject>()) {
            // A view may have no town bound to it, so that is checked before the id is read.
            if (view->Town() != nullptr && view->Town()->id == id) {
                return *view;
            }
        }
        throw std::runtime_error("no view of town " + std::to_string(id));
    }
    // Counts the star objects that are switched on themselves, whatever the state of their
    // parents; empty entries in the list count as not shown.
    static int StarsShown(const TownObject& view)
    {
        int shown = 0;
        for (auto* star : view.stars) {
            shown += star != nullptr && star->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(TownObjectTest, StarsShowTheLevelOfTakenTownsOnly)
{
    struct Case {
        int id;
        int stars;
    };
    // Town 4 has level 1 but is neutral, so it shows 0 stars where town 1, with the same level,
    // shows 1.
    for (const Case c : {Case{1, 1}, Case{2, 3}, Case{3, 2}, Case{4, 0}}) {
        EXPECT_EQ(StarsShown(ViewOf(c.id)), c.stars) << "town " << c.id;
    }
}

TEST_F(TownObjectTest, PictureFollowsOwnerLevelAndSiege)
{
    EXPECT_EQ(ViewOf(1).CurrentPicture(), "Sprites/Towns/Nyan/Level1_Base");
    EXPECT_EQ(ViewOf(2).CurrentPicture(), "Sprites/Towns/Nyan/Level3_Base");
    EXPECT_EQ(ViewOf(3).CurrentPicture(), "Sprites/Towns/Zombies/Level2_Base");
    // rfind with start position 0 can match only at the beginning, so this tests the folder prefix
    // and leaves the neutral picture's file name open.
    EXPECT_EQ(ViewOf(4).CurrentPicture().rfind("Sprites/Towns/Neutral/", 0), 0u);
    // A siege changes only the suffix from Base to Damaged. Going back to Growing has to restore
    // the Base picture, so the damage is not a one-way change.
    TownById(3).SetTownState(sim::ETownState::Besieged);
    EXPECT_EQ(ViewOf(3).CurrentPicture(), "Sprites/Towns/Zombies/Level2_Damaged");
    TownById(3).SetTownState(sim::ETownState::Growing);
    EXPECT_EQ(ViewOf(3).CurrentPicture(), "Sprites/Towns/Zombies/Level2_Base");
}

TEST_F(TownObjectTest, CountLabelIsInTheOwnersColourAndShowsZeroWhenEmpty)
{
    // Covers one town of each owner in the level: Nyan, Zombies and neutral.
    for (int id : {1, 3, 4}) {
        TownObject& view = ViewOf(id);
        const engine::Color expected = sim::Configs::RacesConfig().GetRaceColor(TownById(id).owner);
        EXPECT_EQ(view.UnitCountUiText()->Style().color, expected) << "town " << id;
    }
    TownObject& view = ViewOf(1);
    // An empty town keeps its label and shows 0. Going to 0 and then to 1 checks both changes on
    // the same view, while town 2 covers a town that was loaded empty.
    TownById(1).SetSoldierCount(0);
    EXPECT_TRUE(view.LabelVisible());
    EXPECT_EQ(view.UnitCountUiText()->Text(), "0");
    // Town 2 starts empty.
    EXPECT_TRUE(ViewOf(2).LabelVisible());
    EXPECT_EQ(ViewOf(2).UnitCountUiText()->Text(), "0");
    TownById(1).SetSoldierCount(1);
    EXPECT_TRUE(view.LabelVisible());
    EXPECT_EQ(view.UnitCountUiText()->Text(), "1");
}

TEST_F(TownObjectTest, TakenTownsCarryTheirLabelAboveTheStars)
{
    // Heights are taken relative to the town, since towns 1 and 4 stand at y 0 and -2 and their
    // absolute label heights could not be compared.
    const float neutralY = ViewOf(4).UnitCountUiText()->GetTransform().Position().y - TownById(4).position.y;
    const float takenY = ViewOf(1).UnitCountUiText()->GetTransform().Position().y - TownById(1).position.y;
    EXPECT_GT(takenY, neutralY);
    // Town 3 has its labels below it.
    EXPECT_LT(ViewOf(3).UnitCountUiText()->GetTransform().Position().y, TownById(3).position.y);
}

TEST_F(TownObjectTest, TheRingFollowsTheSelectionState)
{
    TownObject& view = ViewOf(1);
    sim::Town& town = TownById(1);
    // The resting scale is read before any selection, so that the last check can show that the
    // selected states leave no lasting change of size.
    const engine::Vector3 scaleAtRest = view.RingScale();
    town.SetTownInternalState(sim::ETownInternalState::Selected);
    EXPECT_TRUE(view.RingVisible());
    EXPECT_EQ(view.RingColor(), view.selectedHighlightColor);
    town.SetTownInternalState(sim::ETownInternalState::Reachable);
    EXPECT_TRUE(view.RingVisible());
    // The colour is copied here because the next state change alters the ring. A selected
    // destination has the same ring at 1.5 times the reachable alpha, so 0.4 would become 0.6.
    const engine::Color reachable = view.RingColor();
    town.SetTownInternalState(sim::ETownInternalState::SelectedDestination);
    EXPECT_NEAR(reachable.a * 1.5f, view.RingColor().a, 1e-5f);
    town.SetTownInternalState(sim::ETownInternalState::None);
    EXPECT_FALSE(view.RingVisible());
    EXPECT_EQ(view.RingScale(), scaleAtRest);
}

TEST_F(TownObjectTest, GrowthBarOnlyForThePlayersGrowingTownsWithoutATarget)
{
    struct Case {
        ERace owner;
        bool withTarget;
        sim::ETownState state;
        bool shown;
    };
    // The first case is the only one that shows the bar; each other case changes one condition of
    // it. They run on the same town, so the bar shown by the first case also has to be hidden
    // again.
    const Case cases[] = {
        {ERace::Nyan, false, sim::ETownState::Growing, true},
        {ERace::Nyan, true, sim::ETownState::Growing, false},
        {ERace::Zombies, false, sim::ETownState::Growing, false},
        {ERace::Nyan, false, sim::ETownState::Besieged, false},
    };
    for (const Case& c : cases) {
        sim::Town& town = TownById(1);
        town.owner = c.owner;
        town.WriteTarget(c.withTarget ? &TownById(2) : nullptr);
        town.SetTownState(c.state);
        // The progress event comes last, so that its handler sees this case's owner, target and
        // state. The value 0.4 is a bar partly filled.
        town.OnUnitGrowthProgressChanged.Raise(0.4f);
        EXPECT_EQ(ViewOf(1).GrowthBarVisible(), c.shown)
            << sim::RaceName(c.owner) << " target " << c.withTarget << " " << sim::TownStateName(c.state);
    }
}

TEST_F(TownObjectTest, CaptureSoundsOnlyWhenThePlayerIsConcerned)
{
    struct Case {
        ERace from;
        ERace to;
        int lost;
        int captured;
    };
    // The player's side is Nyan: losing a town to Zombies plays the lost sound, taking a neutral
    // one plays the captured sound, and a change between two other factions plays neither.
    for (const Case c : {Case{ERace::Nyan, ERace::Zombies, 1, 0}, Case{ERace::Neutral, ERace::Nyan, 0, 1},
                         Case{ERace::Zombies, ERace::Toasters, 0, 0}}) {
        sim::DefaultRecordingAudio().Clear();
        // The event is raised by hand with both owners as arguments. The test leaves the town's
        // own owner field alone, so the sounds have to follow from the arguments.
        TownById(3).OnTownOwnerChange.Raise(c.from, c.to);
        EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::TOWNLOST), c.lost);
        EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::TOWNCAPTURED), c.captured);
    }
}

TEST_F(TownObjectTest, RemovedTownsTakeTheirViewAndLabelAlong)
{
    // Only the address is kept. After the reload it is compared with the new children and not
    // dereferenced, since the label it pointed to is expected to be gone.
    engine::GameObject* label = &ViewOf(1).UnitCountUiText()->GetGameObject();
    const std::size_t labelsBefore = views.pool->InSceneCanvas()->ChildCount();
    EXPECT_EQ(pres::TownObjectRuntimeRepository::Instance().TownObjects().Count(), 4u);
    Load(1);
    Frame();
    // The second load brings four towns again, so a count of 4 means the old entries left the
    // repository; 8 would mean that they stayed.
    EXPECT_EQ(pres::TownObjectRuntimeRepository::Instance().TownObjects().Count(), 4u);
    EXPECT_EQ(scene->FindObjectsOfType<TownObject>().size(), 4u);
    // The old labels went, as many new ones came.
    EXPECT_EQ(views.pool->InSceneCanvas()->ChildCount(), labelsBefore);
    for (std::size_t i = 0; i < views.pool->InSceneCanvas()->ChildCount(); ++i) {
        EXPECT_NE(views.pool->InSceneCanvas()->GetChild(i), label);
    }
}

} // namespace
