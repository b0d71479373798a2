/*
 * Checks how towns take, keep, cancel and carry out orders, and how a town changes hands, by
 * playing small battles on the capture level. Each test loads the level afresh, sets counts,
 * owners or targets directly, then reads the result at once or steps the simulation until a
 * condition holds. Units sent by towns are found through Units() and Paths(). The long growth
 * interval given to Load keeps the counts still, so the sums stay exact.
 */
#include "BattleFixture.h"

#include "diagnostics/DebugManager.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Spawner.h"

#include <cmath>
#include <vector>

namespace {

using rs::test::BattleFixture;
using sim::ERace;
using sim::ETownState;

class TownTest : public BattleFixture {};

struct SendCase {
    ERace targetOwner;
    std::int32_t own;
    std::int32_t target;
    bool sends;
};

// The computer sends only when it outnumbers a foreign target (by more than 5
// for a faction, at all for a neutral town); to its own towns it always sends.
TEST_F(TownTest, ComputerSendingRule)
{
    // The rows sit on both sides of each limit: 12 against 7 is a lead of 5 and stays, 13 against
    // 7 is a lead of 6 and goes. Town 2 belongs to the Zombies, so the last two rows aim at an own
    // town: 1 soldier goes to join 50, but with 0 there is nobody to send.
    const std::vector<SendCase> cases{
        {ERace::Nyan, 12, 7, false},    {ERace::Nyan, 13, 7, true},     {ERace::Neutral, 12, 12, false},
        {ERace::Neutral, 13, 12, true}, {ERace::Toasters, 12, 6, true}, {ERace::Zombies, 1, 50, true},
        {ERace::Zombies, 0, 50, false},
    };
    for (const SendCase& c : cases) {
        // A fresh level for each row, since a unit sent by an earlier row would still count in
        // UnitCount().
        Load("battle_capture", 1000.0f);
        sim::Town& z = T(2);
        sim::Town& target = T(3);
        target.owner = c.targetOwner;
        target.SetSoldierCount(c.target);
        z.SetSoldierCount(c.own);
        // The order is written and the send called directly, so the rule is tried without waiting
        // for a growth tick.
        z.WriteTarget(&target);
        z.SendSoldiersToTarget();
        const bool sent = Paths().UnitCount() == 1;
        EXPECT_EQ(sent, c.sends) << c.own << " against " << sim::RaceName(c.targetOwner) << " " << c.target;
        if (sent) {
            EXPECT_EQ(Units()[0]->SoldierCount(), c.own);
            EXPECT_EQ(z.SoldierCount(), 0);
        }
    }
}

TEST_F(TownTest, PlayerOrderSendsAtOnceAndCancelsTheReverseOrder)
{
    Load("battle_capture", 1000.0f);
    sim::Town& a = T(1);
    sim::Town& z = T(2);
    a.SetSoldierCount(4);
    z.WriteTarget(&a);
    a.SetTarget(&z);
    EXPECT_EQ(z.Target(), nullptr) << "ordering A to Z clears Z to A";
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(Units()[0]->SoldierCount(), 4);
    EXPECT_EQ(a.SoldierCount(), 0);
    // No step runs between the two orders, so the second unit has not yet merged with the first
    // and both are counted.
    a.SetSoldierCount(3);
    a.SetTarget(&z);
    EXPECT_EQ(Units().size(), 2u) << "the same order again sends what was gathered since";
}

TEST_F(TownTest, PlayerOrdersNeedAnOwnTownAndARoad)
{
    Load("battle_capture", 1000.0f);
    // The refusals come first, so the zero unit count and the null target below cover all three of
    // them.
    EXPECT_FALSE(sim::PlayerCommands::IssueOrder(T(2), T(1))) << "not a player town";
    EXPECT_FALSE(sim::PlayerCommands::IssueOrder(T(1), T(3))) << "no road";
    EXPECT_FALSE(sim::PlayerCommands::IssueOrder(T(1), T(1))) << "itself";
    EXPECT_EQ(Paths().UnitCount(), 0u);
    EXPECT_EQ(T(1).Target(), nullptr);
    EXPECT_TRUE(sim::PlayerCommands::IssueOrder(T(1), T(2)));
    EXPECT_EQ(T(1).Target(), &T(2));
    EXPECT_EQ(Paths().UnitCount(), 1u);
}

// A cancel drops the target of a player town, armed or not, and leaves the
// town selected as a press does; another faction's town or a town without a
// target is left as it was.
TEST_F(TownTest, PlayerCancelNeedsAnOwnTownWithATarget)
{
    struct CancelCase {
        std::int32_t town;
        std::int32_t target; // 0: none
        bool armed;
        bool cancels;
    };
    // The third row is armed but has no target, so it must stay Editing; the fourth has a target
    // but belongs to the Zombies, so it must keep it.
    const std::vector<CancelCase> cases{
        {1, 2, false, true}, {1, 2, true, true}, {1, 0, true, false}, {2, 1, false, false}};
    for (const CancelCase& c : cases) {
        Load("battle_capture", 1000.0f);
        sim::Town& town = T(c.town);
        sim::Town* target = c.target != 0 ? &T(c.target) : nullptr;
        // Written directly, because IssueOrder would refuse town 2.
        town.WriteTarget(target);
        town.SetTownInternalState(c.armed ? sim::ETownInternalState::Editing : sim::ETownInternalState::None);
        const sim::ETownInternalState before = town.TownInternalState();
        EXPECT_EQ(sim::PlayerCommands::CancelTarget(town), c.cancels) << c.town << " armed " << c.armed;
        EXPECT_EQ(town.Target(), c.cancels ? nullptr : target) << c.town;
        EXPECT_EQ(town.TownInternalState(), c.cancels ? sim::ETownInternalState::Selected : before) << c.town;
    }
}

TEST_F(TownTest, ComputerOrderWaitsForTheGrowthTick)
{
    Load("battle_capture", 1.0f);
    sim::Town& z = T(2);
    // The growth tick turns 20 into 21 and the unit carries 21, so growth comes before the send.
    // Town 1 starts with 10, well below the lead that a computer town needs.
    z.SetSoldierCount(20);
    z.SetTarget(&T(1));
    EXPECT_EQ(Paths().UnitCount(), 0u);
    EXPECT_TRUE(StepUntil([] { return Paths().UnitCount() > 0; }, 1.1f));
    EXPECT_EQ(Units()[0]->SoldierCount(), 21);
}

TEST_F(TownTest, CaptureWithReinforcementsRestartsTheTimer)
{
    Load("battle_capture", 1000.0f);
    sim::Town& a = T(1);
    sim::Town& z = T(2);
    sim::Town& r = T(3);
    std::vector<ETownState> states;
    z.OnTownStateChange.Subscribe([&](ETownState s) { states.push_back(s); });

    // Town 1 sends its 10 soldiers; the garrison of 4 falls at an equal loss, leaving 6 attackers
    // and a running capture timer.
    a.SetTarget(&z);
    ASSERT_EQ(Units().size(), 1u);
    sim::Unit* attacker = Units()[0];
    ASSERT_TRUE(StepUntil([&] { return z.TownState() == ETownState::BeingCaptured; }, 6.0f));
    EXPECT_EQ(z.SoldierCount(), 0);
    EXPECT_EQ(attacker->SoldierCount(), 6);
    EXPECT_TRUE(attacker->Engaged());
    Step(10);
    EXPECT_EQ(attacker->SoldierCount(), 6) << "later steps change nothing";

    // 3 defenders against 6 attackers leave 3 attackers. The town is Besieged while they fight and
    // then BeingCaptured again, which makes three states in all.
    r.SetSoldierCount(3);
    r.SpawnUnit(z);
    ASSERT_TRUE(StepUntil([&] { return states.size() >= 3; }, 1.5f));
    EXPECT_EQ(states,
              (std::vector<ETownState>{ETownState::BeingCaptured, ETownState::Besieged, ETownState::BeingCaptured}));
    EXPECT_EQ(z.SoldierCount(), 0);
    EXPECT_EQ(attacker->SoldierCount(), 3);
    EXPECT_EQ(z.Owner(), ERace::Zombies);
    EXPECT_TRUE(sim::TimeEvents::EventExists(z.beingCapturedEventId)) << "a new timer runs";

    std::vector<std::pair<ERace, ERace>> owners;
    z.OnTownOwnerChange.Subscribe([&](ERace o, ERace n) { owners.emplace_back(o, n); });
    ASSERT_TRUE(StepUntil([&] { return z.Owner() == ERace::Nyan; }, 2.1f));
    EXPECT_EQ(owners, (std::vector<std::pair<ERace, ERace>>{{ERace::Zombies, ERace::Nyan}}));
    EXPECT_EQ(z.SoldierCount(), 3) << "the winning unit joins the garrison";
    EXPECT_FALSE(attacker->Active());
    EXPECT_EQ(z.TownState(), ETownState::Growing);
    EXPECT_EQ(Paths().UnitCount(), 0u);
}

TEST_F(TownTest, SecondAttackerOfAnotherFactionKeepsBesieging)
{
    Load("battle_capture", 1000.0f);
    sim::Town& player = T(4);
    sim::Town& toasters = T(5);
    sim::Town& neutral = T(6);
    player.SetSoldierCount(6);
    sim::Spawner::SpawnUnit(player, neutral, false);
    Step(30); // the player's unit is half a second ahead
    toasters.SetSoldierCount(6);
    sim::Spawner::SpawnUnit(toasters, neutral, false);
    sim::Unit* late = Units().back();
    ASSERT_TRUE(StepUntil([&] { return late->AtDestination(); }, 6.0f));
    EXPECT_EQ(neutral.TownState(), ETownState::BeingCaptured);
    // Both units stand at the town with 6 soldiers, so strength cannot decide. The garrison of 6
    // afterwards shows that the player's unit lost nobody, and the Toasters unit now besieges the
    // new owner.
    ASSERT_TRUE(StepUntil([&] { return neutral.Owner() != ERace::Neutral; }, 3.0f));
    EXPECT_EQ(neutral.Owner(), ERace::Nyan) << "on a tie the earlier engagement wins";
    EXPECT_EQ(neutral.SoldierCount(), 6);
    EXPECT_EQ(neutral.TownState(), ETownState::Besieged);
    EXPECT_TRUE(late->Active());
    EXPECT_TRUE(late->Engaged());
    EXPECT_EQ(neutral.level, 1) << "a neutral level-0 town becomes level 1";
    EXPECT_TRUE(sim::TimeEvents::EventExists(neutral.growingEventId));
}

TEST_F(TownTest, FacingOrdersShowHalfArrowsWhenEnemyMovesAreShown)
{
    Load("battle_capture", 1000.0f);
    // Town 2 is not the player's, so its arrow needs this setting.
    Varnel::Debug::DebugManager::Instance().SetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowEnemyMoves, true);
    const auto& shown = sim::DefaultRoadUse().Shown();
    T(2).WriteTarget(&T(1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].size.x, 4.0f);
    T(1).WriteTarget(&T(2));
    ASSERT_EQ(shown.size(), 2u);
    // A single arrow is 4 long; two facing ones share that length, 2 each, with their centres 1 to
    // either side of the road's middle at 0.
    for (const auto& h : shown) {
        EXPECT_FLOAT_EQ(h.size.x, 2.0f) << "each arrow covers its own half of the road";
        EXPECT_FLOAT_EQ(std::abs(h.centre.x), 1.0f);
    }
}

TEST_F(TownTest, KillSoldiersReportsWhatWasActuallyLost)
{
    Load("battle_capture", 1000.0f);
    std::vector<std::int32_t> lost;
    sim::UnitHolder::OnSoldiersKilled().Subscribe([&](ERace, std::int32_t n) { lost.push_back(n); });
    // Town 1 starts with 10 soldiers, so killing 25 reports 10 and leaves none; from 5, killing 2
    // reports 2 and leaves 3.
    T(1).KillSoldiers(25);
    T(1).SetSoldierCount(5);
    T(1).KillSoldiers(2);
    EXPECT_EQ(lost, (std::vector<std::int32_t>{10, 2}));
    EXPECT_EQ(T(1).SoldierCount(), 3);
}

TEST_F(TownTest, TargetArrowsFollowTheDebugSettingsAndAreRemovedWithTheOrder)
{
    Load("battle_capture", 1000.0f);
    const auto& shown = sim::DefaultRoadUse().Shown();
    // The town is empty, yet the arrow appears: it belongs to the order and not to a unit on the
    // road.
    T(1).SetSoldierCount(0);
    T(1).SetTarget(&T(2));
    ASSERT_EQ(shown.size(), 1u) << "player arrows are on by default";
    EXPECT_FLOAT_EQ(shown[0].size.x, 4.0f);
    EXPECT_FLOAT_EQ(shown[0].size.y, 0.4f);
    EXPECT_FLOAT_EQ(shown[0].centre.x, 0.0f);
    T(1).WriteTarget(nullptr);
    EXPECT_TRUE(shown.empty());
}

} // namespace
