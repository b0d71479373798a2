/*
 * Checks the time text of the statistics screen and the row of stars that pops in one by one. The
 * star tests drive a small scene with a fixed frame time, so delays, scales and sounds can be
 * checked at exact moments. The recording audio is shared, so its counts are cleared before they
 * are used.
 */
#include "screens/stats/StatsUi.h"
#include "engine/app/Time.h"
#include "engine/core/AudioList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "screens/stats/StarsUi.h"
#include "simulation/GameAudio.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StatsUiTest, TimesAreMinutesAndSecondsWithinTheHour)
{
    const struct {
        float seconds;
        // Hours are dropped: 3725.2 seconds are 1 h 2 min 5 s and show 02:05. 59.9996 has to carry
        // into the minute and not show 00:60 or 00:59.
        const char* shown;
    } cases[] = {{59.4f, "00:59"}, {59.9996f, "01:00"}, {3725.2f, "02:05"}, {3600.0f, "00:00"}, {0.0f, "00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(screens::StatsUi::FormatTime(c.seconds), c.shown) << c.seconds;
    }
}

class StarsUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Time::SetFixedFrameTime(0.05f);
        engine::Scene::MakeCurrent(scene.get());
        engine::GameObject* object = scene->CreateGameObject("Stars");
        stars = object->AddComponent<screens::StarsUi>();
        for (int i = 0; i < 3; ++i) {
            stars->stars.push_back(scene->CreateGameObject("Star", object)->AddComponent<engine::UIImage>());
        }
        stars->startDelay = 0.5f;
        stars->interval = 0.5f;
        stars->transitionTime = 0.25f;
    }
    void TearDown() override { scene.reset(); }

    void RunFor(float seconds)
    {
        // The small tolerance keeps rounding in the summed steps from adding a frame: 0.8 seconds
        // are 16 frames of 0.05.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            engine::Time::Advance();
            scene->RunFrame();
        }
    }
    float Scale(int i) const { return stars->stars[i]->GetTransform().LocalScale().x; }
    float Alpha(int i) const { return stars->stars[i]->GetColor().a; }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("Stars");
    screens::StarsUi* stars = nullptr;
};

TEST_F(StarsUiTest, GainedStarsPopInOneAfterAnotherWithTheStarSound)
{
    sim::DefaultRecordingAudio().Clear();
    stars->SetStars(2);
    // A gained star is opaque but has scale 0 until its turn; one that was not gained is hidden by
    // its alpha instead.
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    EXPECT_FLOAT_EQ(Scale(0), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(2), 0.0f);
    // The first star starts at 0.5 and is full size by 0.75, so at 0.8 it is done while the second
    // has yet to finish.
    RunFor(0.8f);
    EXPECT_FLOAT_EQ(Scale(0), 1.0f);
    EXPECT_LT(Scale(1), 1.0f);
    EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::STARGAINED), 1);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(Scale(1), 1.0f);
    EXPECT_EQ(stars->StarsShown(), 2);
    EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::STARGAINED), 2);
    // The third star was not gained: it stays invisible.
    EXPECT_FLOAT_EQ(Alpha(2), 0.0f);
}

TEST_F(StarsUiTest, NoStarsGainedShowsNoneAndASecondSetStartsOver)
{
    stars->SetStars(3);
    RunFor(3.0f);
    stars->SetStars(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Alpha(i), 0.0f);
    }
    // Drops the sounds of the first three stars. The two seconds that follow outlast the start
    // delay, so a star left over from the first set would be heard.
    sim::DefaultRecordingAudio().Clear();
    RunFor(2.0f);
    EXPECT_EQ(sim::DefaultRecordingAudio().PlayCount(engine::AudioList::STARGAINED), 0);
}

} // namespace
