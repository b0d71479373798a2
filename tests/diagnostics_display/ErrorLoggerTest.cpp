/*
 * Sends messages through engine::Log and checks what diag::ErrorLogger does with them. Errors and
 * exceptions stop the battle by setting TimeEvents::speed to 0, appear in the label and go to
 * analytics; warnings and asserts go to analytics only, plain logs to neither. Clearing empties
 * and hides the label but leaves the speed at 0. MakeLogger builds the objects for most tests,
 * while the last one builds its own with real Text and Button components.
 */
#include "diagnostics_display/ErrorLogger.h"

#include "analytics/EngineAnalyticsService.h"
#include "diagnostics_display/DisplayTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "simulation/Game.h"
#include "simulation/TimeEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ErrorLoggerTest : public rs::test::DisplayTest {
protected:
    // Keeps the parent inactive until text and clearButton are set, so that the component is not
    // activated with empty fields. Label and button start hidden, so one that is visible later was
    // shown by the logger.
    diag::ErrorLogger* MakeLogger()
    {
        engine::GameObject* object = scene.CreateGameObject("Errors");
        object->SetActive(false);
        label = scene.CreateGameObject("ErrorText", object);
        button = scene.CreateGameObject("ClearButton", object);
        label->SetActive(false);
        button->SetActive(false);
        auto* logger = object->AddComponent<diag::ErrorLogger>();
        logger->text = label;
        logger->clearButton = button;
        object->SetActive(true);
        return logger;
    }
    // Counts lines, not hits: a line that holds the fragment twice still adds one.
    int AnalyticsLinesWith(const std::string& fragment) const
    {
        int n = 0;
        for (const std::string& line : analytics::EngineAnalyticsService::Instance().Lines()) {
            n += line.find(fragment) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    engine::Scene scene;
    engine::GameObject* label = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(ErrorLoggerTest, AnExceptionFreezesTheBattleAndShowsItsTextUntilClearedAndClearingDoesNotUnfreeze)
{
    sim::Game& game = sim::Game::Instance();
    game.OneTimeStart();
    game.LoadMap(0);
    game.UnPauseGame();
    diag::ErrorLogger* logger = MakeLogger();
    // Guards the test itself: if the speed were already 0, the freeze checked below would prove
    // nothing.
    ASSERT_GT(sim::TimeEvents::speed, 0.0f);

    engine::Log::Exception("bad road index 7", "Town::SendSoldiersToTarget\nTimeEvents::LateStep");
    EXPECT_EQ(sim::TimeEvents::speed, 0.0f);
    EXPECT_EQ(logger->Text(), "bad road index 7\nTown::SendSoldiersToTarget\nTimeEvents::LateStep");
    EXPECT_TRUE(logger->LabelVisible());
    EXPECT_TRUE(logger->ClearButtonVisible());

    // The battle stays frozen: a late step moves no level time.
    const float levelTime = sim::TimeEvents::LevelTime();
    sim::TimeEvents::LateStep(0.5f);
    EXPECT_EQ(sim::TimeEvents::LevelTime(), levelTime);

    engine::Log::Error("second");
    // Entries are joined as they are. The exception's entry ends with its trace and no newline,
    // while the error without a trace ends with one, hence "LateStepsecond".
    EXPECT_EQ(logger->Text(), "bad road index 7\nTown::SendSoldiersToTarget\nTimeEvents::LateStepsecond\n");

    logger->button_Clear();
    EXPECT_EQ(logger->Text(), "");
    EXPECT_FALSE(logger->LabelVisible());
    EXPECT_FALSE(logger->ClearButtonVisible());
    EXPECT_EQ(sim::TimeEvents::speed, 0.0f);
}

TEST_F(ErrorLoggerTest, ReportsEachKindAndShowsOnlyErrors)
{
    struct Case {
        engine::ELogType type;
        const char* event;
        bool shown;
        bool reported;
    };
    for (const Case& c : {Case{engine::ELogType::Error, "log.error", true, true},
                          Case{engine::ELogType::Exception, "log.exception", true, true},
                          Case{engine::ELogType::Warning, "log.warning", false, true},
                          Case{engine::ELogType::Assert, "log.assert", false, true},
                          Case{engine::ELogType::Log, "log.log", false, false}}) {
        SCOPED_TRACE(c.event);
        diag::ErrorLogger* logger = MakeLogger();
        // Each pass needs a running speed again, because a pass that shows an error leaves it at
        // 0. The speed check below can then expect a freeze exactly when the message is shown.
        sim::TimeEvents::speed = 1.05f;
        const std::string text = std::string("message for ") + c.event;
        engine::Log::Write(c.type, text, "trace of it");
        EXPECT_EQ(logger->LabelVisible(), c.shown);
        EXPECT_EQ(sim::TimeEvents::speed == 0.0f, c.shown);
        EXPECT_EQ(AnalyticsLinesWith("\"" + std::string(c.event) + "\""), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(AnalyticsLinesWith("\"logString\":\"" + text + "\""), 1);
            // The same trace is sent in each pass, so its total is not fixed at 1. Comparing two
            // counts instead demands that a line mentioning the trace carries it in the stackTrace
            // field.
            EXPECT_EQ(AnalyticsLinesWith("\"stackTrace\":\"trace of it\""), AnalyticsLinesWith("trace of it"));
        }
        // Removes this pass's logger before the next is made; two listeners would report the next
        // message twice.
        scene.Destroy(&logger->GetGameObject());
        scene.RunFrame();
    }
}

TEST_F(ErrorLoggerTest, StopsListeningWhenRemoved)
{
    diag::ErrorLogger* logger = MakeLogger();
    scene.Destroy(&logger->GetGameObject());
    scene.RunFrame();
    sim::TimeEvents::speed = 1.05f;
    engine::Log::Error("after removal");
    EXPECT_EQ(sim::TimeEvents::speed, 1.05f);
    EXPECT_EQ(AnalyticsLinesWith("after removal"), 0);
}

TEST_F(ErrorLoggerTest, AnErrorEveryFrameKeepsTheLabelBounded)
{
    diag::ErrorLogger* logger = MakeLogger();
    const std::string line(100, 'x');
    // With their numbers and newlines the 1000 errors come to 103,890 characters. The label must
    // stay within MAX_TEXT_LENGTH and still hold the last message whole.
    for (int i = 0; i < 1000; ++i) {
        engine::Log::Error(line + std::to_string(i));
    }
    EXPECT_LE(logger->Text().size(), diag::ErrorLogger::MAX_TEXT_LENGTH);
    EXPECT_NE(logger->Text().find(line + "999\n"), std::string::npos) << "the newest errors are kept";
}

} // namespace

namespace {

TEST_F(ErrorLoggerTest, TheLabelsTextShowsTheErrorsAndTheButtonClearsThem)
{
    engine::GameObject* object = scene.CreateGameObject("Errors");
    object->SetActive(false);
    label = scene.CreateGameObject("ErrorText", object);
    button = scene.CreateGameObject("ClearButton", object);
    // With real components in place, the logger has to write into the Text and hook itself to the
    // button; the test connects neither.
    label->AddComponent<engine::Text>();
    auto* clear = button->AddComponent<engine::Button>();
    label->SetActive(false);
    button->SetActive(false);
    auto* logger = object->AddComponent<diag::ErrorLogger>();
    logger->text = label;
    logger->clearButton = button;
    object->SetActive(true);
    engine::Log::Error("no road between 3 and 9");
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "no road between 3 and 9\n");
    // Raises the click event itself, so this fails if the logger never subscribed to it.
    clear->OnClick().Raise();
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "");
    EXPECT_FALSE(logger->LabelVisible());
    EXPECT_FALSE(logger->ClearButtonVisible());
}

} // namespace
