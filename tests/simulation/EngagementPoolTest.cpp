#include "BattleFixture.h"

#include "simulation/Engagement.h"
#include "simulation/EngagementPool.h"
#include "simulation/Spawner.h"

namespace {

using rs::test::BattleFixture;

// Engagements come from a pool and are handed out again after they end.
class EngagementPoolTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        Load("battle_capture", 1000.0f);
    }

    // A unit of `from`'s owner with `soldiers`, walking towards `to`.
    sim::Unit* Send(std::int32_t from, std::int32_t to, std::int32_t soldiers)
    {
        T(from).SetSoldierCount(soldiers);
        return sim::Spawner::SpawnUnit(T(from), T(to), false);
    }

    static sim::Engagement& Fight(sim::Unit& a, sim::Unit& b)
    {
        a.CollideWithOtherUnit(b);
        return *a.Engagements().back();
    }

    static std::string FinisherId(const sim::Unit& a, const sim::Unit& b)
    {
        return "engagementFinisher_" + std::to_string(a.Id()) + "|" + std::to_string(b.Id());
    }
};

TEST_F(EngagementPoolTest, AnEngagementReusedFromThePoolStartsClean)
{
    sim::Unit* a = Send(1, 2, 5);
    sim::Unit* b = Send(2, 1, 4);
    sim::Engagement& first = Fight(*a, *b);
    const std::string firstId = FinisherId(*a, *b);
    ASSERT_TRUE(sim::TimeEvents::EventExists(firstId));
    first.EndEngagement();
    EXPECT_FALSE(a->Engaged());
    EXPECT_FALSE(b->Engaged());
    Step(); // the ended engagement may be handed out from the next step on
    a->DestroyUnit();

    sim::Unit* c = Send(1, 2, 7); // a's pooled unit object, on a new trip
    sim::Engagement& second = Fight(*c, *b);
    ASSERT_EQ(&second, &first) << "the ended engagement is reused";
    EXPECT_FALSE(second.Ended());
    EXPECT_EQ(&second.UnitHolderA(), c);
    EXPECT_EQ(&second.UnitHolderB(), b);
    EXPECT_EQ(second.CombatFinisherEventId(), FinisherId(*c, *b));
    EXPECT_EQ(second.CombatEventId(), "engagement_" + std::to_string(c->Id()) + "|" + std::to_string(b->Id()));
    EXPECT_TRUE(sim::TimeEvents::EventExists(FinisherId(*c, *b)));
    EXPECT_FALSE(sim::TimeEvents::EventExists(firstId));
    ASSERT_EQ(b->Engagements().size(), 1u) << "the first fight left no trace on b";

    Step(); // the fight step of the new sides runs, once
    EXPECT_FALSE(b->Active());
    EXPECT_EQ(c->SoldierCount(), 3);
    EXPECT_FALSE(c->Engaged());
    EXPECT_TRUE(second.Ended());
    EXPECT_FALSE(sim::TimeEvents::EventExists(FinisherId(*c, *b)));
}

TEST_F(EngagementPoolTest, AnEngagementEndedInAStepIsNotHandedOutInTheSameStep)
{
    sim::Unit* a = Send(1, 2, 5);
    sim::Unit* b = Send(2, 1, 4);
    sim::Unit* c = Send(1, 2, 6);
    sim::Unit* d = Send(3, 2, 2);
    sim::Engagement& first = Fight(*a, *b);
    sim::Engagement* during = nullptr;
    // Inside the step, before the fights: the fight ends (a is destroyed) and
    // another one starts.
    sim::TimeEvents::AddUpdateEvent("swap", [&](float) {
        sim::TimeEvents::RemoveAction("swap", true);
        a->DestroyUnit();
        during = &Fight(*c, *b);
    });
    Step();
    ASSERT_TRUE(first.Ended());
    ASSERT_NE(during, nullptr);
    EXPECT_NE(during, &first) << "whoever held the ended engagement in that step still sees it ended";
    EXPECT_EQ(&during->UnitHolderA(), c);
    EXPECT_EQ(c->SoldierCount(), 2) << "the new fight ran in the same step";

    sim::Engagement& early = Fight(*c, *d);
    EXPECT_NE(&early, &first) << "not before another step has run";
    EXPECT_NE(&early, during);
    c->EndAllEngagements();
    Step();
    sim::Engagement& later = Fight(*c, *d);
    EXPECT_TRUE(&later == &first || &later == during || &later == &early) << "a later step hands them out";
    EXPECT_EQ(&later.UnitHolderB(), d);
}

} // namespace
