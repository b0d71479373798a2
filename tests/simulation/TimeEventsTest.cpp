/*
 * Drives a static scheduler one frame at a time through LateStep. A step scales the frame time by
 * speed, then runs the each-frame, continuous and one-time events and last the progress actions.
 * Changes to the table being walked wait until its pass ends, while changes to another table apply
 * at once; State() tells which pass is running. Tables, clocks, speed and game state are all
 * static, so tests rely on a fresh start and many assert exact times from zero.
 */
#include "simulation/TimeEvents.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "simulation/GameState.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using sim::EGameState;
using sim::ETimeEventsState;
using sim::GameState;
using sim::TimeEvents;

namespace {

class TimeEventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        TimeEvents::speed = 1.0f; // exact clock arithmetic with dyadic frame times
        // RemoveAction stays silent about missing ids during GameCleanup, so the error counts in
        // these tests mean something only in another state such as this one.
        GameState::Set(EGameState::GameProgress);
    }

    // Records calls by name, in order.
    std::vector<std::string> calls;
    // The returned callable captures the fixture by pointer and the name by copy, so it must not
    // be called after the test has ended.
    std::function<void()> Record(const std::string& name)
    {
        return [this, name] { calls.push_back(name); };
    }
};

// Advances the clock without any events.
void AdvanceTo(float gameTime)
{
    // Takes one single step of the missing difference, which lands on gameTime only while speed is
    // 1.
    TimeEvents::LateStep(gameTime - TimeEvents::GameTime());
}

// Two hours at 60 frames a second: a level clock summed in floats is a whole
// 20 s off by then (and stops moving at all for very short frames).
TEST_F(TimeEventsTest, TheLevelClockStaysExactOverHours)
{
    // Puts the level clock back to zero so that the sum below starts there.
    TimeEvents::ClearAllEvents();
    const int frames = 2 * 3600 * 60;
    for (int i = 0; i < frames; ++i) {
        TimeEvents::LateStep(1.0f / 60.0f);
    }
    // The expected value is 432000 frames times the float nearest to 1/60, widened to double.
    // Using an exact 1/60 would count the rounding of the frame time as an error of the clock.
    EXPECT_NEAR(TimeEvents::LevelTime(), frames * static_cast<double>(1.0f / 60.0f), 1e-6);
    // The shortest frame the command lines accept still moves it after an hour.
    const double before = TimeEvents::LevelTime();
    // Near 7200 s neighbouring floats lie about 0.0005 apart, so adding 0.0001 to a float clock
    // would round back to the old value.
    TimeEvents::LateStep(0.0001f);
    EXPECT_GT(TimeEvents::LevelTime(), before);
}

TEST_F(TimeEventsTest, SpeedZeroFreezesEverythingUntilResumed)
{
    int eachFrame = 0;
    int progress = 0;
    TimeEvents::AddUpdateEvent("each", [&](float) { ++eachFrame; });
    TimeEvents::AddEvent("cont", true, 0.0f, Record("cont"), [&](float, const std::string&) { ++progress; });
    TimeEvents::AddEvent("once", false, 0.0f, Record("once"));

    // The events above have no delay and would fire in the first running frame, so five silent
    // frames show that the passes are skipped, not merely that nothing was due.
    TimeEvents::speed = 0.0f;
    for (int i = 0; i < 5; ++i) {
        TimeEvents::LateStep(0.5f);
    }
    EXPECT_EQ(eachFrame, 0);
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TimeEvents::GameTime(), 0.0f);
    EXPECT_EQ(TimeEvents::LevelTime(), 0.0f);
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::None);

    // Below the threshold counts as paused too.
    TimeEvents::speed = 0.00000005f;
    // Without a threshold this step would move the clock by 0.00000005, and the exact comparison
    // with zero would fail.
    TimeEvents::LateStep(1.0f);
    EXPECT_EQ(TimeEvents::GameTime(), 0.0f);

    TimeEvents::speed = TimeEvents::BASE_SPEED;
    float seenDt = 0.0f;
    TimeEvents::AddUpdateEvent("dt", [&](float dt) { seenDt = dt; });
    TimeEvents::LateStep(0.5f);
    EXPECT_EQ(eachFrame, 1);
    // Both were added before the pause and fire in the first running frame, the continuous one
    // ahead of the one-time one.
    EXPECT_EQ(calls, (std::vector<std::string>{"cont", "once"}));
    EXPECT_EQ(progress, 1);
    // An each-frame action gets the scaled time, 0.525, and not the raw 0.5.
    EXPECT_FLOAT_EQ(seenDt, 0.5f * 1.05f);
    EXPECT_FLOAT_EQ(TimeEvents::GameTime(), 0.5f * 1.05f);
    EXPECT_EQ(TimeEvents::BASE_SPEED, 1.05f);
}

TEST_F(TimeEventsTest, ContinuousEventFiresEveryDelayWithProgressFromZeroToUnderOne)
{
    // Starting at 10 shows that due times count from the moment of adding: the first is 10 + 3 =
    // 13. Steps of 0.25 are exact in binary, which allows plain equality below.
    AdvanceTo(10.0f);
    std::vector<float> fireTimes;
    std::vector<float> progressAtFire;
    std::vector<float> progressValues;
    bool firedThisFrame = false;
    TimeEvents::AddEvent(
        "5Growing", true, 3.0f,
        [&] {
            fireTimes.push_back(TimeEvents::GameTime());
            firedThisFrame = true;
        },
        [&](float t, const std::string& id) {
            EXPECT_EQ(id, "5Growing");
            progressValues.push_back(t);
            // Progress actions run after the event itself in the same frame, so the flag set by
            // the call is still up here, and the value kept is the first one following that call.
            if (firedThisFrame) {
                progressAtFire.push_back(t);
            }
            firedThisFrame = false;
        });

    while (TimeEvents::GameTime() < 20.0f) {
        TimeEvents::LateStep(0.25f);
    }
    // First frames in which game time is strictly greater than 13, 16, 19.
    EXPECT_EQ(fireTimes, (std::vector<float>{13.25f, 16.25f, 19.25f}));
    EXPECT_EQ(progressAtFire, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    // (20 - 10) / 0.25 = 40 frames, with one progress report in each, firing frames included.
    ASSERT_EQ(progressValues.size(), 40u);
    EXPECT_FLOAT_EQ(progressValues.front(), 0.25f / 3.0f);
    // Until the first call progress is measured from the addition, so it reaches
    // exactly 1 in the frame the clock lands on the due time; after a call it
    // is measured from the call and stays under 1.
    for (std::size_t i = 0; i < progressValues.size(); ++i) {
        EXPECT_GE(progressValues[i], 0.0f);
        EXPECT_LE(progressValues[i], 1.0f);
        // Index i belongs to game time 10 + 0.25 * (i + 1), so index 12 is the first call at
        // 13.25. The next due time stays 16 while progress counts from 13.25, so it peaks at 2.75
        // / 3 and never reaches 1.
        if (i >= 13) {
            EXPECT_LT(progressValues[i], 1.0f) << i;
        }
    }
    // The clock equals the due time here, which is not yet past it, so progress is (13 - 10) / 3 =
    // 1 without a call.
    EXPECT_EQ(progressValues[11], 1.0f); // game time 13
}

TEST_F(TimeEventsTest, ContinuousEventFiresAtMostOncePerFrameAndCatchesUpOneCallPerFrame)
{
    int zeroDelay = 0;
    int behind = 0;
    TimeEvents::AddEvent("engagementFinisher_1|2", true, 0.0f, [&] { ++zeroDelay; });
    TimeEvents::AddEvent("AI_SetTarget_Zombies", true, 1.0f, [&] { ++behind; });

    TimeEvents::LateStep(5.5f); // due 1, 2, 3, 4, 5 have all passed
    EXPECT_EQ(zeroDelay, 1);
    EXPECT_EQ(behind, 1);
    for (int i = 0; i < 4; ++i) {
        TimeEvents::LateStep(0.0625f);
    }
    EXPECT_EQ(zeroDelay, 5);
    EXPECT_EQ(behind, 5); // caught up: due times 1..5 are spent
    // The clock is now 5.5 + 5 * 0.0625 = 5.8125, still short of the next due time 6.
    TimeEvents::LateStep(0.0625f);
    EXPECT_EQ(behind, 5);
}

// When an event with delay 0 fires depends on where it was added.
TEST_F(TimeEventsTest, DelayZeroEventFiresInTheFrameTheClockFirstPassesIt)
{
    // addedFrom names the place the probe is added from, and expectedFrame is the first step,
    // counted from 1, in which it fires.
    struct Case {
        const char* addedFrom;
        bool repeating;
        int expectedFrame;
    };
    // An event fires once the clock is strictly past its due time, here the time of adding. The
    // clock moves on after the each-frame pass, so a probe added there fires in the same step. One
    // added from a later pass has a due time equal to the current clock and waits for the next
    // step.
    const Case cases[] = {
        {"outside", false, 1},   {"outside", true, 1},     {"eachFrame", false, 1}, {"eachFrame", true, 1},
        {"continuous", true, 2}, {"continuous", false, 2}, {"oneTime", false, 2},   {"oneTime", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.addedFrom) + (c.repeating ? " repeating" : " one-time"));
        // Continuous adders and repeating probes survive a case, and their ids would clash with
        // those of the next one.
        TimeEvents::ClearAllEvents();
        int frame = 0;
        int firedAt = 0;
        bool added = false;
        auto add = [&] {
            // A continuous or each-frame adder runs in each of the three frames; without this
            // guard it would try to add the probe again.
            if (!added) {
                added = true;
                TimeEvents::AddEvent("probe", c.repeating, 0.0f, [&] {
                    if (firedAt == 0) {
                        firedAt = frame;
                    }
                });
            }
        };
        const std::string from = c.addedFrom;
        if (from == "outside") {
            add();
        } else if (from == "eachFrame") {
            TimeEvents::AddUpdateEvent("adder", [&](float) { add(); });
        } else {
            TimeEvents::AddEvent("adder", from == "continuous", 0.0f, add);
        }
        // The loop counts in the outer variable because the probe's action reads it to note when
        // it fired.
        for (frame = 1; frame <= 3; ++frame) {
            TimeEvents::LateStep(0.125f);
        }
        EXPECT_EQ(firedAt, c.expectedFrame);
    }
}

TEST_F(TimeEventsTest, OneTimeEventRemovingItselfIsSilentAndGone)
{
    rs::test::LogCapture log;
    int calls = 0;
    TimeEvents::AddEvent("3BeingCaptured", false, 1.0f, [&] {
        ++calls;
        // The event would be dropped after firing anyway, so its id is up for removal twice. That
        // must not log a missing id, even though reporting is asked for.
        TimeEvents::RemoveAction("3BeingCaptured", true);
        EXPECT_TRUE(TimeEvents::EventExists("3BeingCaptured")); // removal waits for the pass to end
    });
    TimeEvents::LateStep(1.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(TimeEvents::EventExists("3BeingCaptured"));
    EXPECT_EQ(log.ErrorCount(), 0u);
    TimeEvents::LateStep(1.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeEventsTest, OneTimeEventFiresOnceAndIsDropped)
{
    TimeEvents::AddEvent("7upgrade", false, 1.0f, Record("upgrade"));
    // The clock is exactly 1.0, equal to the due time. The next step makes it 1.25 and the event
    // fires; the 5 s step after that shows it does not fire again.
    TimeEvents::LateStep(1.0f); // not strictly past its due time yet
    EXPECT_TRUE(calls.empty());
    TimeEvents::LateStep(0.25f);
    TimeEvents::LateStep(5.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"upgrade"}));
    EXPECT_FALSE(TimeEvents::EventExists("7upgrade"));
}

// An error needs both reportMissing and a state other than GameCleanup. EGameState::None still
// reports, so silence is tied to cleanup and not to the lack of a running game.
TEST_F(TimeEventsTest, RemovingAMissingIdIsReportedOnlyWhenAskedAndNotDuringCleanup)
{
    struct Case {
        bool reportMissing;
        EGameState gameState;
        bool expectError;
    };
    const Case cases[] = {
        {true, EGameState::GameProgress, true},   {true, EGameState::GameStart, true},
        {true, EGameState::None, true},           {true, EGameState::GameCleanup, false},
        {false, EGameState::GameProgress, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sim::GameStateName(c.gameState) + std::string(c.reportMissing ? " report" : " quiet"));
        GameState::Set(c.gameState);
        rs::test::LogCapture log;
        TimeEvents::RemoveAction("Move_Unit_42", c.reportMissing);
        if (c.expectError) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].text, "Trying to remove action that doesnt exist Move_Unit_42");
            EXPECT_EQ(log.Lines()[0].type, static_cast<int>(engine::ELogType::Error));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_F(TimeEventsTest, RemoveActionDropsEveryKindWithItsProgressRecord)
{
    int progress = 0;
    TimeEvents::AddUpdateEvent("each", [&](float) { calls.push_back("each"); });
    TimeEvents::AddEvent("cont", true, 0.0f, Record("cont"), [&](float, const std::string&) { ++progress; });
    TimeEvents::AddEvent("once", false, 0.0f, Record("once"));
    rs::test::LogCapture log;
    for (const char* id : {"each", "cont", "once"}) {
        TimeEvents::RemoveAction(id, true);
        // No pass is running, so the removal takes effect at once and can be checked without a
        // step.
        EXPECT_FALSE(TimeEvents::EventExists(id));
    }
    TimeEvents::LateStep(1.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(log.ErrorCount(), 0u);
    // The progress record went too: the id takes a new one without a duplicate.
    EXPECT_NO_THROW(TimeEvents::AddEvent(
        "cont", true, 1.0f, [] {}, [](float, const std::string&) {}));
}

TEST_F(TimeEventsTest, PendingAdditionsDoNotExistUntilAppliedWithinTheSameStep)
{
    std::vector<std::string> seen;
    // Notes whether the id exists at the moment of the call, together with the pass that asked, so
    // one list shows when additions become visible.
    auto check = [&](const char* when, const char* id) {
        seen.push_back(std::string(when) + ":" + id + "=" + (TimeEvents::EventExists(id) ? "yes" : "no"));
    };
    // Adds lateEach during the each-frame pass. "b" runs later in that same pass and must still
    // not see it.
    TimeEvents::AddUpdateEvent("a", [&](float) {
        if (!TimeEvents::EventExists("lateEach") && seen.empty()) {
            TimeEvents::AddUpdateEvent("lateEach", [](float) {});
        }
    });
    TimeEvents::AddUpdateEvent("b", [&](float) {
        if (seen.empty()) {
            check("eachFrame", "lateEach");
        }
    });
    bool addedCont = false;
    TimeEvents::AddEvent("c", true, 0.0f, [&] {
        if (!addedCont) {
            addedCont = true;
            TimeEvents::AddEvent("lateCont", true, 5.0f, [] {});
            check("continuous", "lateCont");
        }
    });
    // By the one-time pass the additions from the two earlier passes have been merged, so merging
    // happens at the end of each pass and not at the end of the step. The delay of 5 keeps the
    // late events from firing here.
    TimeEvents::AddEvent("d", false, 0.0f, [&] {
        check("oneTime", "lateEach");
        check("oneTime", "lateCont");
        TimeEvents::AddEvent("lateOnce", false, 5.0f, [] {});
        check("oneTime", "lateOnce");
    });
    TimeEvents::LateStep(0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"eachFrame:lateEach=no", "continuous:lateCont=no", "oneTime:lateEach=yes",
                                              "oneTime:lateCont=yes", "oneTime:lateOnce=no"}));
    EXPECT_TRUE(TimeEvents::EventExists("lateOnce"));
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::None);
}

TEST_F(TimeEventsTest, ClearAllEventsRestartsLevelTimeAndKeepsGameTime)
{
    TimeEvents::AddUpdateEvent("each", [&](float) { calls.push_back("each"); });
    TimeEvents::AddEvent("cont", true, 0.0f, Record("cont"),
                         [&](float, const std::string&) { calls.push_back("progress"); });
    TimeEvents::LateStep(2.0f);
    TimeEvents::LateStep(1.5f);
    EXPECT_EQ(TimeEvents::LevelTime(), 3.5f);
    calls.clear();

    TimeEvents::ClearAllEvents();
    // Event due times are measured on game time, so clearing leaves that clock alone and restarts
    // just the level clock.
    EXPECT_EQ(TimeEvents::GameTime(), 3.5f);
    EXPECT_EQ(TimeEvents::LevelTime(), 0.0f);
    EXPECT_FALSE(TimeEvents::EventExists("each"));
    EXPECT_FALSE(TimeEvents::EventExists("cont"));
    TimeEvents::LateStep(0.5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TimeEvents::GameTime(), 4.0f);
    EXPECT_EQ(TimeEvents::LevelTime(), 0.5f);
}

// A one-time action that loads a level clears all events from inside the
// one-time pass: the step stops there, and what the load registered in the
// one-time table waits until the next frame's each-frame pass is over.
TEST_F(TimeEventsTest, LevelLoadFromAOneTimeActionStopsTheStepAndKeepsAdditionsPending)
{
    rs::test::LogCapture log;
    int oldProgress = 0;
    int newProgress = 0;
    TimeEvents::AddEvent(
        "oldGrowth", true, 10.0f, [] {}, [&](float, const std::string&) { ++oldProgress; });
    TimeEvents::AddEvent("first", false, 0.0f, Record("first"));
    TimeEvents::AddEvent("EndGameAIKilled", false, 0.0f, [&] {
        calls.push_back("load");
        // This destroys the table entry of the action that is running. The additions after it
        // follow the normal rule: the one-time event has to wait because its table is being
        // walked, the continuous and each-frame ones exist at once.
        TimeEvents::ClearAllEvents();
        TimeEvents::AddEvent("1BeingCaptured", false, 0.0f, Record("newOnce"));
        TimeEvents::AddEvent("2Growing", true, 0.0f, Record("newCont"),
                             [&](float, const std::string&) { ++newProgress; });
        TimeEvents::AddUpdateEvent("Move_Unit_9", [&](float) { calls.push_back("newEach"); });
        // Same id as the event being fired: the new registration must survive.
        TimeEvents::AddUpdateEvent("EndGameAIKilled", [&](float) { calls.push_back("sameIdEach"); });
    });
    TimeEvents::AddEvent("after", false, 0.0f, Record("after"));

    TimeEvents::LateStep(0.5f);
    // "after" was due in this same step but was cleared before its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "load"}));
    EXPECT_EQ(log.Count("Game ended by time event"), 1);
    // A step that breaks off here returns without going back to None. That leftover state is what
    // holds back the one-time addition made between the two steps below.
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::OneTime);
    EXPECT_EQ(oldProgress, 0); // the progress step was skipped
    EXPECT_EQ(newProgress, 0);
    EXPECT_FALSE(TimeEvents::EventExists("1BeingCaptured")); // still pending
    EXPECT_TRUE(TimeEvents::EventExists("2Growing"));
    EXPECT_TRUE(TimeEvents::EventExists("Move_Unit_9"));

    // Until the next step, the one-time table is still held back.
    TimeEvents::AddEvent("loadedLater", false, 0.0f, Record("loadedLater"));
    EXPECT_FALSE(TimeEvents::EventExists("loadedLater"));

    calls.clear();
    TimeEvents::LateStep(0.5f);
    // The held-back one-time events are merged after the each-frame pass, in time for this step's
    // one-time pass. They fire last, in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"newEach", "sameIdEach", "newCont", "newOnce", "loadedLater"}));
    EXPECT_EQ(newProgress, 1);
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::None);
    // The fired one-time event shared this id, so dropping it must not go by id across tables, or
    // it would take the new each-frame event along.
    EXPECT_TRUE(TimeEvents::EventExists("EndGameAIKilled"));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(TimeEventsTest, ActionReplacingItsOwnEventRemovesBeforeAdding)
{
    // Continuous: remove and re-add under the same id inside the action.
    TimeEvents::AddEvent("anim", true, 0.0f, [&] {
        calls.push_back("old");
        TimeEvents::RemoveAction("anim", true);
        TimeEvents::AddEvent("anim", true, 0.0f, Record("new"));
    });
    // One-time: re-adding its own id, with or without removing it first.
    int loops = 0;
    // The action is a named std::function so that it can register itself again. A one-time event
    // that is firing no longer counts as a duplicate, so no removal is needed before adding the
    // same id.
    std::function<void()> loop = [&] {
        ++loops;
        TimeEvents::AddEvent("LoopSendUnitTutorial", false, 0.0f, loop);
    };
    TimeEvents::AddEvent("LoopSendUnitTutorial", false, 0.0f, loop);
    int removedFirst = 0;
    std::function<void()> removeThenAdd = [&] {
        ++removedFirst;
        TimeEvents::RemoveAction("tut", true);
        TimeEvents::AddEvent("tut", false, 0.0f, removeThenAdd);
    };
    TimeEvents::AddEvent("tut", false, 0.0f, removeThenAdd);

    rs::test::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        TimeEvents::LateStep(0.25f);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "new", "new"}));
    EXPECT_EQ(loops, 3); // once per frame, re-added each time
    EXPECT_EQ(removedFirst, 3);
    EXPECT_TRUE(TimeEvents::EventExists("LoopSendUnitTutorial"));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(TimeEventsTest, DueEventsAreCalledInTablePlacementOrder)
{
    for (const char* id : {"a", "b", "c", "d"}) {
        TimeEvents::AddEvent(id, true, 0.0f, Record(id));
        TimeEvents::AddUpdateEvent(id, [this, id](float) { calls.push_back(std::string("each_") + id); });
    }
    // An id may live in several tables, but one call removes it from one of them. The continuous
    // table is searched before the each-frame one, so each_b and each_d still run.
    TimeEvents::RemoveAction("b", true); // the continuous "b": the first table that holds it
    TimeEvents::RemoveAction("d", true);
    // Freed places are reused last in, first out. "b" was freed before "d", so the table a, b, c,
    // d becomes a, f, c, e, with g behind it.
    TimeEvents::AddEvent("e", true, 0.0f, Record("e")); // takes d's place, freed last
    TimeEvents::AddEvent("f", true, 0.0f, Record("f")); // takes b's place
    TimeEvents::AddEvent("g", true, 0.0f, Record("g")); // the end
    TimeEvents::LateStep(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"each_a", "each_b", "each_c", "each_d", "a", "f", "c", "e", "g"}));

    // Removals deferred during a pass free their places in the order they were asked for.
    calls.clear();
    TimeEvents::ClearAllEvents();
    for (const char* id : {"p", "q", "r"}) {
        TimeEvents::AddEvent(id, true, 0.0f, [this, id] {
            calls.push_back(id);
            if (std::string(id) == "p") {
                TimeEvents::RemoveAction("r", true);
                TimeEvents::RemoveAction("q", true);
                TimeEvents::AddEvent("x", true, 0.0f, Record("x")); // merged after the removals
                TimeEvents::AddEvent("y", true, 0.0f, Record("y"));
            }
        });
    }
    TimeEvents::LateStep(0.5f);
    // "q" and "r" were due in this pass too, but a pending removal already keeps them from being
    // called.
    EXPECT_EQ(calls, (std::vector<std::string>{"p"}));
    calls.clear();
    TimeEvents::RemoveAction("p", true);
    TimeEvents::LateStep(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"x", "y"})); // q's place (freed last) went to x, r's to y
}

TEST_F(TimeEventsTest, ExceptionInAnActionLeavesTheStepAndTheNextStepRecovers)
{
    TimeEvents::AddEvent("adder", true, 0.0f, [&] {
        // Keeps the addition from being repeated in the second step, where "later" has already
        // been merged.
        if (!TimeEvents::EventExists("later")) {
            TimeEvents::AddEvent("later", true, 0.0f, Record("later"));
        }
    });
    TimeEvents::AddEvent("boom", true, 0.0f, [] { throw std::runtime_error("broken action"); });
    TimeEvents::AddEvent("once", false, 0.0f, Record("once"));

    EXPECT_THROW(TimeEvents::LateStep(0.5f), std::runtime_error);
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::Continuous);
    EXPECT_FALSE(TimeEvents::EventExists("later")); // the pending addition waits
    EXPECT_TRUE(calls.empty());                     // the one-time pass never ran

    // Still in the continuous state: the removal is held back as well.
    TimeEvents::RemoveAction("boom", true);
    EXPECT_TRUE(TimeEvents::EventExists("boom"));

    // A step first applies what the broken one left pending. "boom" must be gone before the
    // continuous pass, or it would throw again, and "later" is merged in time to fire.
    TimeEvents::LateStep(0.5f);
    EXPECT_FALSE(TimeEvents::EventExists("boom"));
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "once"}));
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::None);
}

TEST_F(TimeEventsTest, DuplicateIdsFailAndAddNothing)
{
    TimeEvents::AddUpdateEvent("CheckForCollisions", [](float) {});
    EXPECT_THROW(TimeEvents::AddUpdateEvent("CheckForCollisions", [](float) {}), engine::DuplicateKeyError);
    TimeEvents::AddEvent("AI_SetTarget_Frog", true, 3.0f, [] {});
    EXPECT_THROW(TimeEvents::AddEvent("AI_SetTarget_Frog", true, 3.0f, [] {}), engine::DuplicateKeyError);

    // A second progress record fails before the event is added.
    TimeEvents::AddEvent(
        "4Growing", true, 1.0f, [] {}, [](float, const std::string&) {});
    // As an event the id would be free in the one-time table, but both kinds share one set of
    // progress records, and there it is taken.
    EXPECT_THROW(TimeEvents::AddEvent("4Growing", false, 1.0f, Record("once"), [](float, const std::string&) {}),
                 engine::DuplicateKeyError);
    TimeEvents::RemoveAction("4Growing", true); // the continuous one
    // No table holds the id any more, which proves that the failed call did not leave a one-time
    // event behind.
    EXPECT_FALSE(TimeEvents::EventExists("4Growing"));
}

// Re-registering an id that is live in the table being walked fails at the
// caller, and the scheduler keeps running normally.
TEST_F(TimeEventsTest, DuplicateAddedDuringItsOwnPassFailsAtTheCaller)
{
    int failures = 0;
    TimeEvents::AddEvent("AI_SetTarget_Toasters", true, 0.0f, Record("ai"));
    TimeEvents::AddEvent("dungeon_Send_Soldiers", true, 0.0f, [&] {
        try {
            // The clash must surface here, where the caller can catch it. If the addition were
            // queued and the clash found at the merge, LateStep itself would throw. As nothing is
            // queued, each frame fails in the same way.
            TimeEvents::AddEvent("AI_SetTarget_Toasters", true, 3.0f, Record("dup"));
        } catch (const engine::DuplicateKeyError&) {
            ++failures;
        }
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(TimeEvents::LateStep(0.25f));
    }
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"ai", "ai", "ai"}));
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::None);
}

TEST_F(TimeEventsTest, OneTimeProgressIsUnclampedAndEndsWithTheEvent)
{
    std::vector<float> progress;
    TimeEvents::AddEvent("siege", false, 2.0f, Record("siege"),
                         [&](float t, const std::string&) { progress.push_back(t); });
    for (int i = 0; i < 7; ++i) {
        TimeEvents::LateStep(0.5f);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"siege"}));
    // Each frame adds 0.5 / 2 = 0.25. At 1.0 the clock just equals the due time, so the event
    // fires one frame later, and that frame still reports 1.25 before the record goes. The last
    // two of the seven frames report nothing.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.25f}));
}

TEST_F(TimeEventsTest, ZeroDelayProgressReportsZero)
{
    std::vector<float> progress;
    TimeEvents::AddEvent(
        "zero", true, 0.0f, [] {}, [&](float t, const std::string&) { progress.push_back(t); });
    TimeEvents::LateStep(0.5f);
    TimeEvents::LateStep(0.5f);
    // Elapsed time over a delay of zero would give infinity or NaN, so zero is reported instead.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f}));
}

// Actions that drop the very callable that is running (all events cleared, or
// a progress action removing its own event) keep running safely; the sanitizer
// build checks that nothing is used after it was freed.
TEST_F(TimeEventsTest, ActionsMayDropThemselvesWhileRunning)
{
    auto tag = std::make_shared<std::string>("captured state that outlives the clear");
    // The test keeps its own copy of tag, so the string survives in any case. What is at stake is
    // the captured pointer, which lives inside the callable that ClearAllEvents drops while it
    // runs.
    TimeEvents::AddUpdateEvent("clearer", [&, tag](float) {
        TimeEvents::ClearAllEvents();
        calls.push_back(*tag);
    });
    TimeEvents::AddUpdateEvent("never", [&](float) { calls.push_back("never"); });
    TimeEvents::LateStep(0.5f);
    // "never" stood later in the same pass, so clearing also ends the walk over the old entries.
    EXPECT_EQ(calls, (std::vector<std::string>{*tag}));
    EXPECT_EQ(TimeEvents::State(), ETimeEventsState::None);

    calls.clear();
    TimeEvents::AddEvent("contClearer", true, 0.0f, [&, tag] {
        TimeEvents::ClearAllEvents();
        calls.push_back("cont:" + *tag);
    });
    TimeEvents::AddEvent("contNever", true, 0.0f, Record("never"));
    TimeEvents::LateStep(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"cont:" + *tag}));

    calls.clear();
    TimeEvents::AddEvent(
        "selfRemoving", true, 5.0f, [] {},
        [&, tag](float, const std::string& id) {
            // id is a reference and is read again after this removal, so it must not point into
            // the record being dropped. The addition after it also creates a progress record while
            // the records are being walked.
            TimeEvents::RemoveAction(id, true);
            TimeEvents::AddEvent(
                "added", true, 5.0f, [] {}, [](float, const std::string&) {});
            calls.push_back(id + ":" + *tag);
        });
    TimeEvents::LateStep(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"selfRemoving:" + *tag}));
    EXPECT_FALSE(TimeEvents::EventExists("selfRemoving"));
    EXPECT_TRUE(TimeEvents::EventExists("added"));
}

TEST_F(TimeEventsTest, DebugAllContinuousEventsLogsEachIdOnItsOwnLine)
{
    TimeEvents::AddEvent("AI_SetTarget_Zombies", true, 3.0f, [] {});
    TimeEvents::AddEvent("12_Send_Soldiers", true, 3.0f, [] {});
    TimeEvents::AddEvent("once", false, 3.0f, [] {});
    rs::test::LogCapture log;
    TimeEvents::DebugAllContinuousEvents();
    // The one-time event is left out, and each id is a log entry of its own, in the order of
    // adding.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "AI_SetTarget_Zombies");
    EXPECT_EQ(log.Lines()[1].text, "12_Send_Soldiers");
}

} // namespace
