/*
 * Checks a frame rate label: how often it refreshes, how it rounds and when it is visible. The
 * refresh test drives frames by hand with a fixed frame time, so the expected rate does not depend
 * on the speed of the machine. The ShowFps debug setting decides visibility, both when the label
 * starts and while it is running.
 */
#include "diagnostics_display/ShowFPS.h"

#include "diagnostics/DebugManager.h"
#include "diagnostics_display/DisplayTestSupport.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Varnel::Debug::DebugManager;
using Varnel::Debug::EDebugSetting;

namespace {

class ShowFPSTest : public rs::test::DisplayTest {
protected:
    diag::ShowFPS* MakeLabel()
    {
        engine::GameObject* object = scene.CreateGameObject("Fps");
        object->SetActive(false);
        label = scene.CreateGameObject("FpsText", object);
        auto* fps = object->AddComponent<diag::ShowFPS>();
        fps->text = label;
        object->SetActive(true);
        return fps;
    }
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Time moves on before the scene runs, so that components see the delta of this frame
            // and not of the last.
            engine::Time::Advance();
            scene.RunFrame();
        }
    }
    engine::Scene scene;
    engine::GameObject* label = nullptr;
};

TEST_F(ShowFPSTest, RefreshesFourTimesPerSecondUnderAFixedFrameTime)
{
    struct Case {
        float frameTime;
        std::string shown;
    };
    for (const Case& c : {Case{1.0f / 60.0f, "60 FpS"}, Case{1.0f / 64.0f, "64 FpS"}, Case{1.0f / 30.0f, "30 FpS"},
                          Case{0.01f, "100 FpS"}}) {
        SCOPED_TRACE(c.frameTime);
        engine::Time::Reset();
        engine::Time::SetFixedFrameTime(c.frameTime);
        diag::ShowFPS* fps = MakeLabel();
        // Rounds, because a quotient just under a whole number would lose one in the cast.
        const int perSecond = static_cast<int>(std::lround(1.0f / c.frameTime));
        RunFrames(perSecond); // warm up: the first refresh may take one frame more
        const auto before = fps->Refreshes();
        RunFrames(8 * perSecond);
        // Eight seconds at four refreshes each make 32. The tolerance of 1 allows for a refresh
        // that falls just outside either end of the span.
        EXPECT_NEAR(static_cast<double>(fps->Refreshes() - before), 32.0, 1.0);
        EXPECT_EQ(fps->Text(), c.shown);
    }
}

TEST_F(ShowFPSTest, RoundsHalvesToTheEvenNeighbour)
{
    // This value tells the rules apart: rounding halves up would give 61. Both halves are exact as
    // floats, so they are true ties.
    EXPECT_EQ(diag::ShowFPS::FormatFps(60.5f), "60 FpS");
    EXPECT_EQ(diag::ShowFPS::FormatFps(61.5f), "62 FpS");
    EXPECT_EQ(diag::ShowFPS::FormatFps(59.4f), "59 FpS");
}

TEST_F(ShowFPSTest, TheShowFpsSettingShowsAndHidesTheLabel)
{
    diag::ShowFPS* fps = MakeLabel();
    EXPECT_FALSE(fps->LabelVisible()) << "off on a fresh install";
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowFps, true);
    EXPECT_TRUE(fps->LabelVisible());
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowFps, false);
    // ActiveSelf reads the label's own flag, so hiding a parent would not be enough.
    EXPECT_FALSE(label->ActiveSelf());
}

TEST_F(ShowFPSTest, StartsShownWhenTheSettingIsOn)
{
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowFps, true);
    EXPECT_TRUE(MakeLabel()->LabelVisible());
}

TEST_F(ShowFPSTest, ASettingChangeAfterTheLabelIsGoneReachesNothing)
{
    {
        engine::Scene other;
        engine::GameObject* object = other.CreateGameObject("Fps");
        object->AddComponent<diag::ShowFPS>();
    }
    // The handler of the freed component stays registered; it must not touch it.
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowFps, true);
    EXPECT_TRUE(DebugManager::Instance().GetBoolDebugSetting(EDebugSetting::ShowFps));
}

} // namespace
