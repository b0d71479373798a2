/*
 * Drives the one Game instance through loading, pausing, ending and restarting levels, and checks
 * the events, state, level number and stored progress that result. The fixture writes small level
 * files and points the configs at them before the game is started. Tests that care about event
 * order attach a text log only after their preparation, so it holds just the calls under test.
 * Other tests read the recorded audio, captured log lines or analytics lines instead.
 */
#include "simulation/Game.h"

#include "analytics/EngineAnalyticsService.h"
#include "engine/core/AudioList.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/StoredSettings.h"
#include "simulation/Configs.h"
#include "simulation/GameAudio.h"
#include "simulation/Map.h"
#include "simulation/Player.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "support/TestEnvironment.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sim::EGameState;
using sim::Game;
using sim::TimeEvents;

namespace {

// Records the order of the game's events as text.
struct EventLog {
    std::vector<std::string> lines;
    // The handlers hold a pointer to this log, so it must stay in place while the game can still
    // raise events. Lines are appended as events fire, which lets a test compare the whole
    // sequence at once, for example "End won 2" for a victory on level 2.
    explicit EventLog(Game& game)
    {
        game.OnLevelInterrupted.Subscribe([this] { lines.push_back("Interrupted"); });
        game.OnLevelStart.Subscribe([this] { lines.push_back("Start"); });
        game.OnLevelEnd.Subscribe([this](sim::LevelEndInfo i) {
            lines.push_back(std::string("End ") + (i.victory ? "won " : "lost ") + std::to_string(i.levelIdx));
        });
        game.OnGameStateChanged.Subscribe(
            [this](EGameState s) { lines.push_back(std::string("State ") + sim::GameStateName(s)); });
        game.OnMapSizeLoad.Subscribe([this](engine::Vector2) { lines.push_back("MapSize"); });
    }
};

class GameTest : public testing::Test {
protected:
    void SetUp() override
    {
        resources.SetLevels(3, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
    }
    // Configs must already point at the test resources, which SetUp does. A test that resets
    // class-wide state has to call this again instead of keeping the earlier reference.
    Game& StartedGame()
    {
        Game& game = Game::Instance();
        game.OneTimeStart();
        return game;
    }
    rs::test::TestResources resources;
};

TEST_F(GameTest, FirstLoadInterruptsOnceThenMovesThroughCleanupToStart)
{
    Game& game = StartedGame();
    EventLog log(game);
    game.LoadMap(1);
    // The interruption comes while the old state still holds, and GameStart is announced only
    // after the map size and the start event, so listeners to that state find the level loaded.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Interrupted", "State GameCleanup", "MapSize", "Start", "State GameStart"}));
    EXPECT_EQ(Game::Level(), 1);
    EXPECT_EQ(game.CurrentMapSave(), &sim::Configs::GetLevel(1));
    EXPECT_EQ(game.Map().Towns().size(), 3u);
}

TEST_F(GameTest, LoadAfterLevelEndRaisesNoInterruptionAndOnlyTheStartState)
{
    Game& game = StartedGame();
    game.LoadMap(0);
    game.UnPauseGame();
    // Ending the level already moves to GameCleanup and raises the interruption. The load that
    // follows therefore has neither left to announce, and its first line is the map size.
    game.LevelEnd(false);
    EventLog log(game);
    game.LoadMap(0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"MapSize", "Start", "State GameStart"}));
}

TEST_F(GameTest, LevelEndInterruptsBeforeEndingAndStoresAWin)
{
    Game& game = StartedGame();
    game.LoadMap(2);
    game.UnPauseGame();
    EventLog log(game);
    game.LevelEnd(true);
    // Cleanup is announced first, so handlers of the interruption and the end already see the
    // level as finished.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"State GameCleanup", "Interrupted", "End won 2"}));
    EXPECT_EQ(game.Player().HighestLevelBeaten(), 2);
    EXPECT_EQ(Game::State(), EGameState::GameCleanup);
}

TEST_F(GameTest, ALevelPlayedFromItsOwnTextStoresNoWinForTheLastListedLevel)
{
    Game& game = StartedGame();
    game.LoadMap(2);
    ASSERT_TRUE(game.PlayingListedLevel());
    // The level number stays at 2 while this text is played, which is why the end event below
    // still says 2. Only PlayingListedLevel tells the two situations apart, and the stored win
    // depends on it.
    game.LoadLevelText(sim::Configs::GetLevel(1).jsonString, "Edited");
    EXPECT_FALSE(game.PlayingListedLevel());
    game.UnPauseGame();
    EventLog log(game);
    game.LevelEnd(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"State GameCleanup", "Interrupted", "End won 2"}));
    // -1 means no level has been beaten; 0 would already be a win on the first level.
    EXPECT_EQ(game.Player().HighestLevelBeaten(), -1);
    // A listed level counts again.
    game.LoadMap(2);
    game.UnPauseGame();
    game.LevelEnd(true);
    EXPECT_EQ(game.Player().HighestLevelBeaten(), 2);
}

// The end screen's Next and Restart (and unpausing after the end) while the
// editor's level is played must not load a level of the campaign instead.
TEST_F(GameTest, ALevelOfItsOwnHasNoNextLevelAndIsNotRestartedFromTheList)
{
    Game& game = StartedGame();
    game.LoadMap(2);
    game.LoadLevelText(sim::Configs::GetLevel(1).jsonString, "Edited");
    game.UnPauseGame();
    game.LevelEnd(true);
    EventLog log(game);
    game.LoadNextLevel();
    game.RestartLevel();
    game.UnPauseGame();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(Game::Level(), 2);
    EXPECT_FALSE(game.PlayingListedLevel());
    EXPECT_EQ(Game::State(), EGameState::GameCleanup);
}

TEST_F(GameTest, UnPauseDoesNothingBeforeAnyLevelAndLoadsTheNextAfterALevelEnd)
{
    Game& game = StartedGame();
    // With no level loaded there is nothing to resume, so both the state and the zero speed stay
    // as they were.
    game.UnPauseGame();
    EXPECT_EQ(Game::State(), EGameState::None);
    EXPECT_EQ(TimeEvents::speed, 0.0f);

    game.LoadMap(0);
    game.UnPauseGame();
    game.LevelEnd(true);
    // After a won level the same call acts as "next": level 0 gives way to level 1, which waits in
    // GameStart until it is unpaused in turn.
    game.UnPauseGame();
    EXPECT_EQ(Game::Level(), 1);
    EXPECT_EQ(Game::State(), EGameState::GameStart);
}

TEST_F(GameTest, PausingTwiceKeepsTheSpeedOfTheFirstPause)
{
    Game& game = StartedGame();
    game.LoadMap(0);
    game.UnPauseGame(); // the first resume of the program sets the normal speed
    EXPECT_FLOAT_EQ(TimeEvents::speed, TimeEvents::BASE_SPEED);
    TimeEvents::speed = 2.1f; // the speed toggle
    game.PauseGame();
    // The second pause finds a speed of 0. If it stored that as the speed to return to, the resume
    // below would leave the game standing still instead of going back to 2.1.
    game.PauseGame();
    EXPECT_EQ(TimeEvents::speed, 0.0f);
    game.UnPauseGame();
    EXPECT_FLOAT_EQ(TimeEvents::speed, 2.1f);
    EXPECT_EQ(Game::State(), EGameState::GameProgress);
}

TEST_F(GameTest, RestartReusesTheLevelMusicAndPauseReusesThePauseMusic)
{
    auto& audio = sim::DefaultRecordingAudio();
    Game& game = StartedGame();
    game.LoadMap(0);
    game.UnPauseGame();
    game.PauseGame();
    game.UnPauseGame();
    game.PauseGame();
    game.RestartLevel();
    game.RestartLevel();
    // Two pauses and three loads still give one play per track, because the existing sound is
    // paused and resumed rather than started anew.
    EXPECT_EQ(audio.PlayCount(engine::AudioList::GAMEAMBIENTMUSIC), 1);
    EXPECT_EQ(audio.PlayCount(engine::AudioList::PAUSEMENUMUSIC), 1);
    // The level music was resumed at every load.
    int unpaused = 0;
    for (const auto& c : audio.Calls()) {
        unpaused += c.soundNumber == engine::AudioList::GAMEAMBIENTMUSIC && c.what == "UnPause" ? 1 : 0;
    }
    // One resume for LoadMap and one for each of the two restarts; resuming from a pause may add
    // more, hence a lower bound.
    EXPECT_GE(unpaused, 3);
}

TEST_F(GameTest, LevelIndexOutsideTheListFailsAfterStateAndLevelAreSet)
{
    Game& game = StartedGame();
    game.LoadMap(0);
    // Only levels 0 to 2 exist. Unlike a level file that cannot be built, a bad index throws, and
    // by then the level number and the cleanup state have already changed.
    EXPECT_THROW(game.LoadMap(7), engine::IndexOutOfRangeError);
    EXPECT_EQ(Game::State(), EGameState::GameCleanup);
    EXPECT_EQ(Game::Level(), 7);
}

TEST_F(GameTest, BrokenLevelFileIsReportedOnceAndTheRunningLevelStaysAsItWas)
{
    const std::vector<std::string> broken = {
        "not json at all",
        R"({"towns":5})",
        R"({"towns":[{"id":"three","owner":1}]})",
        // Well-formed, but nothing can build it: a level no faction has, a
        // narrow passage on no road.
        R"({"towns":[{"id":1,"attachedTownsIds":[],"owner":2,"level":42,"basePopulation":5}]})",
        R"({"towns":[{"id":1,"owner":1,"level":1}],"narrowPassages":[{"id":5,"attachedTownsIds":[1]}]})",
    };
    // Each broken text is tried both by direct load and as the next level, ten runs in all.
    for (const bool asNext : {false, true})
        for (const auto& text : broken) {
            SCOPED_TRACE(text + (asNext ? " (next level)" : ""));
            // Each run begins from fresh class-wide state, so the resource root must be set and
            // the game started again afterwards.
            engine::ClassWide::ResetAll();
            resources.SetLevels(3, rs::test::THREE_TOWN_LEVEL);
            resources.SetLevelFile(1, text);
            sim::Configs::UseResourceRoot(resources.Root());
            Game& game = StartedGame();
            game.LoadMap(0);
            game.UnPauseGame();
            // Half a second of steps moves the running level away from its starting values, so a
            // silent reload of level 0 would show in the comparisons below.
            for (int i = 0; i < 30; ++i) {
                TimeEvents::LateStep(1.0f / 60.0f);
            }
            // The address is kept as well as the values: a rebuilt map could hold equal numbers in
            // different town objects.
            const auto* firstTown = game.Map().Towns().front().get();
            const int soldiers = firstTown->SoldierCount();
            const double levelTime = TimeEvents::LevelTime();

            // Capturing starts after the good level is running, so the one expected error can only
            // come from the refused load.
            rs::test::LogCapture logs;
            EventLog events(game);
            // Reached as the next level, a refused load must not move the level
            // number either.
            if (asNext) {
                game.LoadNextLevel();
            } else {
                game.LoadMap(1);
            }
            EXPECT_EQ(logs.ErrorCount(), 1u);
            EXPECT_TRUE(logs.Contains("Level 1")) << logs.Lines().front().text;
            EXPECT_TRUE(logs.Contains("Level_01")) << logs.Lines().front().text;
            EXPECT_TRUE(events.lines.empty());
            EXPECT_EQ(Game::Level(), 0);
            EXPECT_EQ(Game::State(), EGameState::GameProgress);
            EXPECT_EQ(game.Map().Towns().front().get(), firstTown);
            EXPECT_EQ(firstTown->SoldierCount(), soldiers);
            // Exact equality is right here, since no step runs between the two readings.
            EXPECT_EQ(TimeEvents::LevelTime(), levelTime);
        }
}

TEST_F(GameTest, LevelEventsReachAnalyticsWithTheLevelId)
{
    Game& game = StartedGame();
    game.LoadMap(1);
    game.UnPauseGame();
    game.LevelEnd(false);
    const auto& lines = analytics::EngineAnalyticsService::Instance().Lines();
    ASSERT_GE(lines.size(), 2u);
    // Both texts must be in the same line; otherwise the event name from one entry could pair with
    // the level id of another.
    auto contains = [&](const std::string& a, const std::string& b) {
        for (const auto& l : lines) {
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(contains("\"LevelStart\"", "\"LevelId\":1"));
    EXPECT_TRUE(contains("\"LevelFail\"", "\"LevelId\":1"));
}

struct TierCase {
    int level;
    int start;
    int end;
    int tier;
};

TEST_F(GameTest, TiersFollowTheFirstLevelOfEachTier)
{
    resources.SetLevels(30, rs::test::THREE_TOWN_LEVEL, {0, 10, 20});
    // SetUp pointed the configs at three levels, so they are pointed at the root again once the
    // thirty level files are written.
    sim::Configs::UseResourceRoot(resources.Root());
    // A tier ends one level before the next begins, and the last ends at the last level: 25 lies
    // in 20 to 29. Levels outside the list fall to the nearest tier, so -4 gives tier 0 and 99
    // gives tier 2.
    const TierCase cases[] = {{0, 0, 9, 0},    {9, 0, 9, 0},  {10, 10, 19, 1}, {25, 20, 29, 2},
                              {29, 20, 29, 2}, {-4, 0, 9, 0}, {99, 20, 29, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const sim::TierInfo info = Game::GetTierInfoForLevelIndex(c.level);
        EXPECT_EQ(info.levelStartIdx, c.start);
        EXPECT_EQ(info.levelEndIdx, c.end);
        EXPECT_EQ(info.tierConfigIdx, c.tier);
    }
    // A tier index is not clamped as a level index is: with three tiers, 3 and -1 both throw.
    EXPECT_THROW(Game::GetTierInfoForTierIndex(3), engine::IndexOutOfRangeError);
    EXPECT_THROW(Game::GetTierInfoForTierIndex(-1), engine::IndexOutOfRangeError);
}

TEST_F(GameTest, WonLevelsSurviveARestartOfTheProgram)
{
    rs::test::TempDir data;
    const auto file = std::filesystem::path(data.Path()) / "settings.json";
    // The settings file is opened before the game starts, in both halves of the test, so the
    // player's progress is tied to this file.
    engine::StoredSettings::Open(file);
    Game& game = StartedGame();
    game.LoadMap(0);
    game.UnPauseGame();
    game.LevelEnd(true);
    // The save must succeed before the reset, as the file is all that carries the win over to the
    // second game.
    ASSERT_TRUE(engine::StoredSettings::Instance().Save());

    // A new program: fresh class-wide state, the same file.
    engine::ClassWide::ResetAll();
    sim::Configs::UseResourceRoot(resources.Root());
    engine::StoredSettings::Open(file);
    Game& again = StartedGame();
    // Level 0 is the one that was won; a player without stored wins would report -1.
    EXPECT_EQ(again.Player().HighestLevelBeaten(), 0);
    EXPECT_EQ(again.Player().BeatenLevelIndices().Count(), 1);
}

} // namespace
