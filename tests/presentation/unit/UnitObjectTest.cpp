/*
 * Checks how a marching unit is drawn: up to nine figures in fixed slots, a count label, a facing,
 * and walking or death frames taken from each figure's own look. Tests spawn a unit from town 1 to
 * town 2, fetch its view from the pool, change the soldier count and step animations by hand with
 * UpdateAnimation. Figures come from the pool and return to it after their death fade, on a level
 * load or when the unit is destroyed. Tests that depend on the mix of looks seed the random
 * generator before spawning.
 */
#include "presentation/unit/UnitObject.h"

#include "../BattleViewsFixture.h"
#include "diagnostics/DebugManager.h"
#include "engine/core/Random.h"
#include "engine/rendering/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "presentation/pool/Pool.h"
#include "presentation/unit/UnitAnimation.h"
#include "presentation/unit/UnitModule.h"
#include "simulation/Spawner.h"
#include "simulation/Unit.h"
#include "simulation/config/UnitAnimationConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using pres::UnitObject;
using sim::EOrientation;

// The order is centre, the four straight neighbours, then the four diagonals. All outer slots lie
// 0.15 from the centre, so a diagonal has 0.15 / sqrt(2) = 0.1061 on each axis.
TEST(UnitObjectSlotsTest, NineFormationSlotsInOrder)
{
    const float d = 0.15f / std::sqrt(2.0f);
    const engine::Vector2 expected[9] = {{0, 0}, {0.15f, 0}, {-0.15f, 0}, {0, 0.15f}, {0, -0.15f},
                                         {d, d}, {d, -d},    {-d, -d},    {-d, d}};
    const auto& slots = UnitObject::ModulePositions();
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(slots[i].x, expected[i].x, 1e-5f) << "slot " << i;
        EXPECT_NEAR(slots[i].y, expected[i].y, 1e-5f) << "slot " << i;
    }
    EXPECT_NEAR(slots[5].x, 0.1061f, 1e-4f);
}

TEST(UnitObjectOrientationTest, EachDirectionFallsInItsSector)
{
    struct Case {
        engine::Vector2 v;
        EOrientation expected;
    };
    // The inputs are neither unit length nor exactly on an axis. For example (0.9, 0.1) is about 6
    // degrees off east, well inside the 22.5 degrees on either side that belong to E.
    const Case cases[] = {
        {{0.9f, 0.1f}, EOrientation::E},    {{0.6f, 0.6f}, EOrientation::NE},  {{0.0f, 1.0f}, EOrientation::N},
        {{0.1f, -1.0f}, EOrientation::S},   {{-1.0f, 0.2f}, EOrientation::W},  {{0.5f, -0.55f}, EOrientation::SE},
        {{-0.7f, -0.6f}, EOrientation::SW}, {{-0.6f, 0.7f}, EOrientation::NW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitObject::OrientationFor(c.v, EOrientation::None), c.expected)
            << "(" << c.v.x << ", " << c.v.y << ")";
    }
}

TEST(UnitObjectOrientationTest, ADirectionOnASectorBorderStillGetsADirectionWithFrames)
{
    // 22.5 degrees clockwise from north lies exactly between N and NE.
    const float a = 22.5f * 3.14159265358979f / 180.0f;
    // The sine goes to x and the cosine to y because the angle is measured from north. Rounding
    // may tip the result either way, so both neighbours are accepted, but None is not.
    const EOrientation o = UnitObject::OrientationFor({std::sin(a), std::cos(a)}, EOrientation::None);
    EXPECT_TRUE(o == EOrientation::N || o == EOrientation::NE);
    // A zero vector has no direction: the previous facing is kept, and S is used when there is
    // none yet.
    EXPECT_EQ(UnitObject::OrientationFor({0.0f, 0.0f}, EOrientation::W), EOrientation::W);
    EXPECT_EQ(UnitObject::OrientationFor({0.0f, 0.0f}, EOrientation::None), EOrientation::S);
}

// The frames a figure's own look has for its facing.
const std::vector<std::string>& LookFrames(const pres::UnitAnimation& animation, bool death)
{
    // Each figure has its own variation, which indexes the looks in the shared config. The at()
    // calls throw when the look or the facing has no entry, so a gap in the config fails the test.
    const sim::AnimationSprites& look =
        animation.Config()->animationSprites.at(static_cast<std::size_t>(animation.UnitVariation()));
    return (death ? look.deathSpritesByOrientation : look.moveSpritesByOrientation).at(animation.CurrentOrientation());
}

class UnitViewTest : public rs::test::BattleViewsFixture {
protected:
    // Starts a fresh battle and sends a squad from town 1 to town 2. The soldier count set on the
    // town becomes the size of the unit, so it also decides how many figures the view begins with.
    // The view belongs to the pool.
    UnitObject* Send(int soldiers)
    {
        Install();
        Load();
        sim::Town& origin = TownById(1);
        origin.SetSoldierCount(soldiers);
        return views.pool->ViewOf(*sim::Spawner::SpawnUnit(origin, TownById(2), false));
    }
    static engine::Vector2 Offset(const UnitObject& view, const pres::UnitModule* module)
    {
        const engine::Vector3 local = module->GetTransform().LocalPosition();
        (void)view;
        return {local.x, local.y};
    }
};

TEST_F(UnitViewTest, OneSoldierStandsAtTheCentre)
{
    UnitObject* view = Send(1);
    ASSERT_EQ(view->Modules().size(), 1u);
    EXPECT_FLOAT_EQ(Offset(*view, view->Modules()[0]).x, 0.0f);
    // Town 2 lies due east of town 1, so the facing is E from the start.
    EXPECT_EQ(view->Orientation(), EOrientation::E);
}

TEST_F(UnitViewTest, TwentyFiveSoldiersShowNineFiguresInSlotOrderAndTheirCount)
{
    UnitObject* view = Send(25);
    // Figures stop at nine, the number of slots; the label carries the real count.
    ASSERT_EQ(view->Modules().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const engine::Vector2 o = Offset(*view, view->Modules()[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(o.x, UnitObject::ModulePositions()[i].x, 1e-5f);
        EXPECT_NEAR(o.y, UnitObject::ModulePositions()[i].y, 1e-5f);
    }
    EXPECT_EQ(view->countText->Text(), "25");
}

TEST_F(UnitViewTest, LosingSoldiersKillsTheOldestFiguresAndGainingAddsSlots)
{
    UnitObject* view = Send(9);
    // This is a copy of the list, since the figures that die leave the view's own list and are
    // still examined below.
    const auto before = view->Modules();
    view->Unit()->SetSoldierCount(7);
    ASSERT_EQ(view->Modules().size(), 7u);
    // Two of nine die, taken from the front of the list, so the former third figure is now first.
    EXPECT_EQ(view->Modules().front(), before[2]);
    // Dead figures are moved to a holder outside the unit, so they no longer hang on the unit's
    // object while they play their death frames.
    EXPECT_EQ(before[0]->GetGameObject().Parent(), views.pool->DeadMenHolder());
    EXPECT_EQ(before[0]->animation->CurrentState(), pres::EUnitState::Dead);

    view->Unit()->SetSoldierCount(3);
    ASSERT_EQ(view->Modules().size(), 3u);
    view->Unit()->SetSoldierCount(5);
    ASSERT_EQ(view->Modules().size(), 5u);
    // Growing from 3 to 5 appends list entries 3 and 4, and each new figure gets the slot with its
    // own index.
    for (int slot : {3, 4}) {
        const engine::Vector2 o = Offset(*view, view->Modules()[static_cast<std::size_t>(slot)]);
        EXPECT_NEAR(o.x, UnitObject::ModulePositions()[slot].x, 1e-5f);
        EXPECT_NEAR(o.y, UnitObject::ModulePositions()[slot].y, 1e-5f);
    }
}

TEST_F(UnitViewTest, ReachingZeroKillsEveryFigureAndKeepsTheLabel)
{
    UnitObject* view = Send(4);
    view->Unit()->SetSoldierCount(0);
    EXPECT_TRUE(view->Modules().empty());
    // The label keeps the last count above zero instead of changing to 0.
    EXPECT_EQ(view->countText->Text(), "4");
}

TEST_F(UnitViewTest, TheCountLabelHidesUnderTheDebugThreshold)
{
    // The threshold is set before the view exists, so it already applies when the label is first
    // shown. 9 is under 10 and hides it; 10 is not under 10 and shows it.
    Varnel::Debug::DebugManager::Instance().SetFloatDebugSetting(
        Varnel::Debug::EDebugSetting::HideUnitCountTextWhenUnder, 10.0f);
    UnitObject* view = Send(9);
    EXPECT_FALSE(view->CountTextVisible());
    view->Unit()->SetSoldierCount(10);
    EXPECT_TRUE(view->CountTextVisible());
}

TEST_F(UnitViewTest, ADeadFigureShowsItsDeathFramesFadesAndReturnsOpaque)
{
    UnitObject* view = Send(2);
    // The front figure is the one that dies when the count drops. It is fetched beforehand because
    // it is gone from Modules() afterwards.
    pres::UnitModule* dying = view->Modules().front();
    pres::UnitAnimation& animation = *dying->animation;
    // Read after the squad has taken its two figures, so the one that comes back shows as exactly
    // one more.
    const std::size_t freeBefore = views.pool->FreeUnitModuleCount();
    view->Unit()->SetSoldierCount(1);
    // SetState showed death frame 0 of the figure's look; three more follow.
    ASSERT_EQ(animation.CurrentOrientation(), EOrientation::E);
    const std::vector<std::string>& deathFrames = LookFrames(animation, true);
    ASSERT_EQ(deathFrames.size(), 4u);
    EXPECT_EQ(animation.CurrentFrame(), deathFrames[0]);
    for (std::size_t frame = 1; frame < 4; ++frame) {
        animation.UpdateAnimation();
        EXPECT_EQ(animation.CurrentFrame(), deathFrames[frame]);
    }
    animation.UpdateAnimation(); // the frames are done
    EXPECT_TRUE(animation.FinishedOneTimeAnimation());
    animation.UpdateAnimation();
    // The first update after the end still shows full alpha, the next one half. The third releases
    // the figure and restores alpha to 1, as it would otherwise be half transparent when used
    // again.
    EXPECT_FLOAT_EQ(animation.Alpha(), 1.0f);
    animation.UpdateAnimation();
    EXPECT_FLOAT_EQ(animation.Alpha(), 0.5f);
    animation.UpdateAnimation();
    EXPECT_FLOAT_EQ(animation.Alpha(), 1.0f);
    // Release means back in the pool and switched off; the object itself lives on, so the pointers
    // remain usable here.
    EXPECT_EQ(views.pool->FreeUnitModuleCount(), freeBefore + 1);
    EXPECT_FALSE(dying->GetGameObject().ActiveSelf());
}

TEST_F(UnitViewTest, WalkingFramesLoop)
{
    UnitObject* view = Send(1);
    pres::UnitAnimation& animation = *view->Modules().front()->animation;
    ASSERT_EQ(animation.CurrentOrientation(), EOrientation::E);
    const std::vector<std::string>& walkFrames = LookFrames(animation, false);
    ASSERT_EQ(walkFrames.size(), 4u);
    EXPECT_EQ(animation.CurrentFrame(), walkFrames[0]);
    // Four updates on four frames go through 1, 2, 3 and wrap back to 0.
    for (int i = 0; i < 4; ++i) {
        animation.UpdateAnimation();
    }
    EXPECT_EQ(animation.CurrentFrame(), walkFrames[0]);
}

TEST_F(UnitViewTest, FiguresStillDyingGoWhenANewLevelStarts)
{
    UnitObject* view = Send(3);
    view->Unit()->SetSoldierCount(1);
    const std::size_t freeBefore = views.pool->FreeUnitModuleCount();
    Load(1);
    // Two figures are dying and one is still walking. The new level takes back all three, without
    // waiting for the death frames to finish.
    EXPECT_EQ(views.pool->FreeUnitModuleCount(), freeBefore + 3);
}

} // namespace

namespace {

TEST_F(UnitViewTest, NineFiguresMixTheFactionsLooksAndEachWalksInItsOwn)
{
    // A fixed seed makes the random looks repeatable. It is set before the squad is sent, because
    // the looks are drawn while the figures are handed out.
    engine::Random::Seed(20240611);
    UnitObject* view = Send(9);
    ASSERT_EQ(view->Modules().size(), 9u);
    const auto& looks = view->Modules().front()->animation->Config()->animationSprites;
    ASSERT_GE(looks.size(), 2u) << "the faction has one look only";
    // The looks must differ in their pictures, or mixing them shows nothing.
    EXPECT_NE(looks[0].moveSpritesByOrientation.at(EOrientation::E),
              looks[1].moveSpritesByOrientation.at(EOrientation::E));

    std::set<int> used;
    for (pres::UnitModule* module : view->Modules()) {
        pres::UnitAnimation& animation = *module->animation;
        used.insert(animation.UnitVariation());
        // Six ticks go past the end of a four-frame walk, so the wrap is checked within the
        // figure's own look as well.
        for (int tick = 0; tick < 6; ++tick) {
            const auto& frames = LookFrames(animation, false);
            EXPECT_EQ(animation.CurrentFrame(), frames[static_cast<std::size_t>(tick) % frames.size()]);
            animation.UpdateAnimation();
        }
    }
    EXPECT_GT(used.size(), 1u);
}

TEST_F(UnitViewTest, ADyingFigureShowsTheDeathFramesOfItsOwnLook)
{
    engine::Random::Seed(20240611);
    UnitObject* view = Send(9);
    // Both the figures and their looks are recorded while alive: killing the whole squad empties
    // the view's list, and the looks are compared afterwards.
    const std::vector<pres::UnitModule*> figures = view->Modules();
    std::vector<int> looks;
    for (pres::UnitModule* f : figures) {
        looks.push_back(f->animation->UnitVariation());
    }
    ASSERT_GT(std::set<int>(looks.begin(), looks.end()).size(), 1u);

    view->Unit()->SetSoldierCount(0);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        pres::UnitAnimation& animation = *figures[i]->animation;
        ASSERT_EQ(animation.CurrentState(), pres::EUnitState::Dead);
        EXPECT_EQ(animation.UnitVariation(), looks[i]) << "figure " << i << " changed its look when it died";
        const auto& frames = LookFrames(animation, true);
        ASSERT_FALSE(frames.empty());
        // The frame is checked before each update, as death frame 0 is shown as soon as the figure
        // dies.
        for (const std::string& expected : frames) {
            EXPECT_EQ(animation.CurrentFrame(), expected) << "figure " << i;
            animation.UpdateAnimation();
        }
    }
}

TEST_F(UnitViewTest, AFigureTakenAgainFromThePoolDrawsItsLookAfresh)
{
    engine::Random::Seed(20240611);
    Install();
    Load();
    sim::Town& origin = TownById(1);
    std::set<int> looksOfOneFigure;
    pres::UnitModule* figure = nullptr;
    // One trip could draw the same look as before, so twelve are made and only more than one
    // different look is required in total.
    for (int trip = 0; trip < 12; ++trip) {
        origin.SetSoldierCount(1);
        UnitObject* view = views.pool->ViewOf(*sim::Spawner::SpawnUnit(origin, TownById(2), false));
        ASSERT_EQ(view->Modules().size(), 1u);
        if (figure == nullptr) {
            figure = view->Modules().front();
        }
        // One figure in play at a time, so the pool hands out the same one.
        ASSERT_EQ(view->Modules().front(), figure);
        looksOfOneFigure.insert(figure->animation->UnitVariation());
        const auto& frames = LookFrames(*figure->animation, false);
        EXPECT_EQ(figure->animation->CurrentFrame(), frames.front());
        // Returns the figure to the pool before the next trip; otherwise the next squad would need
        // a second one.
        view->DestroyUnit();
    }
    // A single figure was made for all trips, so the different looks were drawn by the same
    // object.
    EXPECT_EQ(views.pool->UnitModulesMade(), 1u);
    EXPECT_GT(looksOfOneFigure.size(), 1u);
}

} // namespace
