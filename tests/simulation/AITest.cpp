/*
 * Plays small battles on fixture levels and checks which town each computer town targets, and how
 * a level ends once a faction has no towns left. Targets come either from stepping the scheduler
 * or from asking an AI or a town directly after its surroundings were changed. The game, map and
 * scheduler are shared, class-wide state, so each test loads its own level before it looks at
 * anything.
 */
#include "BattleFixture.h"

#include "simulation/AI.h"
#include "simulation/Spawner.h"

#include <algorithm>

namespace {

using rs::test::BattleFixture;
using sim::ERace;

class AITest : public BattleFixture {};

TEST_F(AITest, FrontTownsAttackTheWeakestAndBackTownsForward)
{
    // Growth every 1000 seconds keeps the soldier counts at their set values for the few seconds
    // played, so the comparison of strengths stays fixed.
    Load("battle_ai", 1000.0f);
    T(8).SetSoldierCount(10);
    ASSERT_NE(Game().AiManager().GetAI(ERace::Zombies), nullptr);
    ASSERT_NE(Game().AiManager().GetAI(ERace::Toasters), nullptr);
    Step(3 * 60 + 2);
    // Chain 1 - 2 - 3 - player 4.
    EXPECT_EQ(T(1).Target(), &T(2));
    EXPECT_EQ(T(2).Target(), &T(3));
    EXPECT_EQ(T(3).Target(), &T(4));
    // Toasters 5 next to players 6 and 7 of 4 and a neutral 8 of 3.
    EXPECT_EQ(T(5).Target(), &T(6)) << "the first of two equally weak player towns";
    std::vector<sim::Town*> previous{&T(1)};
    EXPECT_NEAR(T(2).GetReachableTownMaxPriority(previous), 0.8f, 1e-5f);
}

TEST_F(AITest, WeakerPlayerTownBeatsAStrongerNeutral)
{
    Load("battle_ai", 1000.0f);
    T(6).SetSoldierCount(2);
    T(7).SetSoldierCount(9);
    Game().AiManager().GetAI(ERace::Toasters)->SetTownsTarget();
    EXPECT_EQ(T(5).Target(), &T(6));
    // Now the neighbours hold 5, 9 and 3, so the choice moves from town 6 to the neutral town 8.
    T(6).SetSoldierCount(5);
    Game().AiManager().GetAI(ERace::Toasters)->SetTownsTarget();
    EXPECT_EQ(T(5).Target(), &T(8)) << "the neutral 3 is now the weakest foreign town";
}

TEST_F(AITest, LastCandidateWins)
{
    Load("battle_ai", 1000.0f);
    // Town 2 is joined to own towns 1 and 3; give 1 two foreign neighbours.
    T(1).owner = ERace::Zombies;
    // Detaching town 1 here and attaching it again below moves it behind town 3 in town 2's list,
    // which makes it the last candidate.
    T(2).RemoveAttachedTown(T(1));
    sim::Town& extra = T(8);
    T(1).AttachTown(T(6));
    T(1).AttachTown(extra);
    T(2).AttachTown(T(1));
    // Now 2 sees 3 (1 foreign) before 1 (2 foreign): both exceed 0, the last wins.
    T(2).ActualizeEnemyTownsCount();
    T(1).ActualizeEnemyTownsCount();
    T(3).ActualizeEnemyTownsCount();
    T(2).TargetReachableTownWithHigherPriority();
    EXPECT_EQ(T(2).Target(), &T(1));
}

TEST_F(AITest, LosingTheLastComputerTownWinsOnTheNextFrame)
{
    Load("battle_level_end", 1000.0f);
    int wins = 0;
    Map().OnPlayerOwnsAllTowns.Subscribe([&] { ++wins; });
    Game().AiManager().RemoveTownFromAI(T(2));
    EXPECT_FALSE(sim::TimeEvents::EventExists("EndGameAIKilled"));
    Game().AiManager().RemoveTownFromAI(T(3));
    EXPECT_TRUE(Game().AiManager().AIs().empty());
    EXPECT_EQ(wins, 0);
    // The win is raised by the scheduler and not inside RemoveTownFromAI: the count is still 0
    // with no AI left and becomes 1 after one frame.
    Step();
    EXPECT_EQ(wins, 1);
}

TEST_F(AITest, NoComputerTownsNeverSchedulesTheEnd)
{
    sim::TimeEvents::ClearAllEvents();
    Game().AiManager().Reset();
    Map().Load(R"({"towns":[{"id":1,"attachedTownsIds":[2],"owner":1,"level":1,"basePopulation":5},
                            {"id":2,"attachedTownsIds":[1],"owner":0,"basePopulation":3,"position":{"x":3}}]})");
    EXPECT_TRUE(Game().AiManager().AIs().empty());
    Step(4 * 60);
    EXPECT_FALSE(sim::TimeEvents::EventExists("EndGameAIKilled"));
    const auto ids = sim::TimeEvents::EventIds();
    // Searching backwards from position 0 can match only at the very start, so this counts the ids
    // that begin with the prefix.
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](const std::string& id) { return id.rfind("AI_", 0) == 0; }), 0);
}

// The level ends inside the one-time pass (the last player town falls); a
// computer town whose capture timer fires later in the same pass stays with
// its owner.
TEST_F(AITest, CaptureAfterTheLevelEndedInTheSameFrameStops)
{
    Load("battle_level_end", 1000.0f);
    Map().OnPlayerOwnsNoTowns.Subscribe([] { sim::Game::SetState(sim::EGameState::GameCleanup); });
    sim::Town& zombies = T(3);
    zombies.SetSoldierCount(2);
    sim::Unit* toPlayer = sim::Spawner::SpawnUnit(zombies, T(1), false);
    // The count is set again so that both units leave a town of two soldiers, whatever the first
    // spawn took out.
    zombies.SetSoldierCount(2);
    sim::Spawner::SpawnUnit(zombies, T(2), false);
    ASSERT_TRUE(StepUntil([&] { return toPlayer->AtDestination(); }, 3.0f));
    EXPECT_EQ(T(2).TownState(), sim::ETownState::BeingCaptured);
    // A capture takes 2 seconds in this configuration, which leaves a tenth of a second to spare.
    ASSERT_TRUE(StepUntil([&] { return T(1).Owner() == ERace::Zombies; }, 2.1f));
    EXPECT_EQ(sim::GameState::Current(), sim::EGameState::GameCleanup);
    EXPECT_EQ(T(2).Owner(), ERace::Toasters) << "its capture stopped after leaving the AI";
    EXPECT_EQ(Game().AiManager().GetAI(ERace::Toasters), nullptr);
}

} // namespace
