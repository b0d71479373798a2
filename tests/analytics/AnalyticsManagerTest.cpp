/*
 * Checks how one AnalyticsManager event fans out to the engine, progression, social, product and
 * attribution back ends, which keep their calls as JSON lines. The tests send an event, then read
 * the last line or count the lines. The back ends are shared singletons, so the absolute counts
 * need them unstarted and empty when a test begins. Engine and progression record events at once;
 * the others need starting first, which StartedBackends does.
 */
#include "analytics/AnalyticsManager.h"

#include "analytics/AnalyticsBackend.h"
#include "analytics/AttributionManager.h"
#include "analytics/EngineAnalyticsService.h"
#include "analytics/ProductAnalyticsManager.h"
#include "analytics/ProgressionAnalyticsManager.h"
#include "analytics/ProgressionAnalyticsService.h"
#include "analytics/SocialAppEventsManager.h"
#include "analytics/SocialAppEventsService.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace analytics;
using json = nlohmann::ordered_json;

json Last(const AnalyticsBackend& backend)
{
    // Null stands for no call at all. Indexing it gives null again, so a silent back end fails the
    // comparison instead of reading the end of an empty list.
    return backend.Lines().empty() ? json() : json::parse(backend.Lines().back());
}

// Starts the back ends that need starting, as the start-up scene does.
struct StartedBackends {
    // The member `product` is constructed before this body runs and lives as long as the test's
    // object. The social and attribution managers end with the constructor, yet their services
    // stay started. The wait makes the outcome of the product check certain before events are
    // sent.
    StartedBackends()
    {
        ProgressionAnalyticsManager().FirstRun();
        SocialAppEventsManager social;
        AttributionManager attribution({"prod-token", "test-token"});
        product.WaitForCheck();
    }
    ProductAnalyticsManager product;
};

TEST(AnalyticsManagerTest, ALevelEventReachesEveryReadyBackEnd)
{
    StartedBackends started;
    ASSERT_TRUE(ProductAnalyticsManager::Initialized());
    AnalyticsManager::Instance().SendAnalyticsEvent(EAnalyticsEvent::LevelComplete, {{"LevelId", 7}});

    // One LevelId of 7 takes a different form in each back end: a number beside the data, the text
    // "7", a plain parameter, a typed "long" entry, and nothing in attribution, which gets the
    // event's name alone.
    EXPECT_EQ(Last(EngineAnalyticsService::Instance()),
              json::parse(R"({"backend":"engine","call":"LevelComplete","level":7,"data":{"LevelId":7}})"));
    EXPECT_EQ(Last(ProgressionAnalyticsService::Instance()),
              json::parse(R"({"backend":"progression","call":"ProgressionEvent","status":2,"progression":"7"})"));
    EXPECT_EQ(Last(SocialAppEventsService::Instance()),
              json::parse(R"({"backend":"social","call":"LogAppEvent","event":"LevelComplete","valueToSum":null,
                              "parameters":{"LevelId":7}})"));
    EXPECT_EQ(Last(ProductAnalyticsService::Instance()),
              json::parse(R"({"backend":"product","call":"LogEvent","event":"LevelComplete",
                              "parameters":[{"name":"LevelId","long":7}]})"));
    EXPECT_EQ(Last(AttributionService::Instance()),
              json::parse(R"({"backend":"attribution","call":"TrackEvent","eventToken":"LevelComplete"})"));
}

TEST(AnalyticsManagerTest, EachLevelEventMapsToItsStandardCallAndProgressionStatus)
{
    // No back end is started here, so only the two that record without it are checked.
    struct Case {
        EAnalyticsEvent event;
        const char* engineCall;
        int status;
    };
    const Case cases[] = {{EAnalyticsEvent::LevelStarted, "LevelStart", 1},
                          {EAnalyticsEvent::LevelComplete, "LevelComplete", 2},
                          {EAnalyticsEvent::LevelFailed, "LevelFail", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(EAnalyticsEventName(c.event));
        AnalyticsManager::Instance().SendAnalyticsEvent(c.event, {{"LevelId", 3}});
        EXPECT_EQ(Last(EngineAnalyticsService::Instance())["call"], c.engineCall);
        EXPECT_EQ(Last(ProgressionAnalyticsService::Instance())["status"], c.status);
    }
}

TEST(AnalyticsManagerTest, BeforeProductAnalyticsIsReadyEventsStillReachTheOthers)
{
    // Must be set before StartedBackends, whose product manager checks the status while starting.
    // The log capture also has to exist by then to hear the message.
    ProductAnalyticsService::Instance().SetDependencyStatus(
        ProductAnalyticsService::EDependencyStatus::UnavailableMissing);
    rs::test::LogCapture log;
    StartedBackends started;
    EXPECT_FALSE(ProductAnalyticsManager::Initialized());
    EXPECT_TRUE(log.Contains("Could not resolve all product analytics dependencies: UnavailableMissing"));

    AnalyticsManager::Instance().SendAnalyticsEvent(EAnalyticsEvent::LevelStarted, {{"LevelId", 1}});
    EXPECT_TRUE(ProductAnalyticsService::Instance().Lines().empty());
    EXPECT_EQ(EngineAnalyticsService::Instance().Lines().size(), 1u);
    EXPECT_EQ(ProgressionAnalyticsService::Instance().Lines().size(), 2u); // Initialize + the event
    EXPECT_EQ(Last(SocialAppEventsService::Instance())["event"], "LevelStarted");
    EXPECT_EQ(Last(AttributionService::Instance())["eventToken"], "LevelStarted");
}

TEST(AnalyticsManagerTest, WithNothingStartedOnlyTheAlwaysOnBackEndsHearTheEvent)
{
    AnalyticsManager::Instance().SendAnalyticsEvent(EAnalyticsEvent::LevelFailed, {{"LevelId", 2}});
    EXPECT_EQ(EngineAnalyticsService::Instance().Lines().size(), 1u);
    EXPECT_EQ(ProgressionAnalyticsService::Instance().Lines().size(), 1u);
    EXPECT_TRUE(SocialAppEventsService::Instance().Lines().empty());
    EXPECT_TRUE(ProductAnalyticsService::Instance().Lines().empty());
    EXPECT_TRUE(AttributionService::Instance().Lines().empty());
}

TEST(AnalyticsManagerTest, AFloatValueReachesSocialAndEngineButNotProductAnalytics)
{
    StartedBackends started;
    // The value 0.5 is exact in binary, so the float equals the number in the expected text.
    // Product analytics drops the ratio and still gets the entries on both sides of it.
    const EventData data{{"LevelId", 4}, {"ratio", 0.5f}, {"mode", std::string("hard")}};
    AnalyticsManager::Instance().SendAnalyticsEvent(EAnalyticsEvent::LevelComplete, data);

    EXPECT_EQ(Last(EngineAnalyticsService::Instance())["data"],
              json::parse(R"({"LevelId":4,"ratio":0.5,"mode":"hard"})"));
    EXPECT_EQ(Last(SocialAppEventsService::Instance())["parameters"],
              json::parse(R"({"LevelId":4,"ratio":0.5,"mode":"hard"})"));
    EXPECT_EQ(Last(ProductAnalyticsService::Instance())["parameters"],
              json::parse(R"([{"name":"LevelId","long":4},{"name":"mode","string":"hard"}])"));
}

TEST(AnalyticsManagerTest, AnEventWithoutAnIntegerLevelIdNeverFails)
{
    StartedBackends started;
    rs::test::LogCapture log;
    // Two ways to lack an integer id: the text "7", which is not converted, and no key at all.
    // Each logs one message and leaves out the engine call, while social still gets the event.
    AnalyticsManager::Instance().SendAnalyticsEvent(EAnalyticsEvent::LevelStarted, {{"LevelId", std::string("7")}});
    AnalyticsManager::Instance().SendAnalyticsEvent(EAnalyticsEvent::LevelStarted, {});
    EXPECT_EQ(log.Count("has no integer LevelId"), 2);
    EXPECT_TRUE(EngineAnalyticsService::Instance().Lines().empty());
    EXPECT_EQ(SocialAppEventsService::Instance().Lines().size(), 4u); // Init, ActivateApp, two events
}

TEST(AnalyticsManagerTest, EveryCallIsOneTaggedLineOfTheSharedJournalFile)
{
    // Lines left in the file by earlier runs would upset the comparison below.
    std::filesystem::remove(AnalyticsBackend::JournalFile());
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // Taken before the back ends start, since their start calls are journaled as well and must
    // fall in the window. Both ends are inclusive because a call may share a millisecond with
    // either reading.
    const long long before = now();
    StartedBackends started;
    AnalyticsManager::Instance().SendAnalyticsEvent(EAnalyticsEvent::LevelStarted, {{"LevelId", 5}});
    const long long after = now();

    // The journal's line is the call with the time it was made, second.
    std::ifstream in(AnalyticsBackend::JournalFile());
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);) {
        json line = json::parse(text);
        ASSERT_EQ(std::next(line.begin()).key(), "time") << text;
        ASSERT_TRUE(line["time"].is_number_integer()) << text;
        EXPECT_GE(line["time"].get<long long>(), before);
        EXPECT_LE(line["time"].get<long long>(), after);
        // Without the time, a journal line must equal the back end's own line character for
        // character.
        line.erase("time");
        lines.push_back(line.dump());
    }
    std::vector<std::string> expected;
    for (const AnalyticsBackend* b : std::vector<const AnalyticsBackend*>{
             &ProgressionAnalyticsService::Instance(), &SocialAppEventsService::Instance(),
             &AttributionService::Instance(), &EngineAnalyticsService::Instance(),
             &ProductAnalyticsService::Instance()}) {
        expected.insert(expected.end(), b->Lines().begin(), b->Lines().end());
    }
    ASSERT_EQ(lines.size(), expected.size());
    // The file holds the calls in the order they were made while `expected` goes back end by back
    // end, so sorting compares the content alone.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    // The order is checked apart, for the start calls: one from progression, two from social and
    // one from attribution, as StartedBackends makes them.
    std::vector<std::string> first{"progression", "social", "social", "attribution"};
    std::ifstream again(AnalyticsBackend::JournalFile());
    for (const auto& name : first) {
        std::string line;
        std::getline(again, line);
        EXPECT_EQ(json::parse(line)["backend"], name);
    }
}

TEST(AnalyticsManagerTest, AttributionUsesTheTokenOfItsEnvironment)
{
    AttributionManager prod({"prod-token", "test-token"});
    EXPECT_EQ(Last(AttributionService::Instance())["appToken"], "prod-token");
    // The capture begins after the first manager is built and stays on through the second, so the
    // final count of 2 covers the sandbox manager's construction and first run together.
    rs::test::LogCapture log;
    prod.FirstRun();
    EXPECT_TRUE(log.Lines().empty()); // ids are logged in the sandbox only

    AttributionManager sandbox({"prod-token", "test-token", AttributionService::EEnvironment::Sandbox});
    EXPECT_EQ(Last(AttributionService::Instance())["appToken"], "test-token");
    EXPECT_EQ(Last(AttributionService::Instance())["environment"], "Sandbox");
    sandbox.FirstRun();
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(AnalyticsManagerTest, SocialActivationIsReportedAgainOnResume)
{
    SocialAppEventsManager social;
    EXPECT_TRUE(SocialAppEventsService::Instance().IsInitialized());
    social.OnApplicationPause(true);
    // Pausing adds no call; the return adds the second ActivateApp. The first came from the
    // constructor, along with Init.
    social.OnApplicationPause(false);
    std::vector<std::string> calls;
    for (const auto& l : SocialAppEventsService::Instance().Lines()) {
        calls.push_back(json::parse(l)["call"]);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Init", "ActivateApp", "ActivateApp"}));
}

} // namespace
