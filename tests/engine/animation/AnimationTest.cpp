/*
 * Checks sampling, playback and events of engine::Animation. FlagClip mixes several kinds of key:
 * scale goes to the object's transform, while alpha, sprite and spriteName pass through setters
 * that MakeAnimation ties to a Drawn record. Sample applies a single moment without starting
 * playback, scene frames drive a clip begun with Play, and Advance moves a clip by a given time.
 */
#include "engine/animation/Animation.h"
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::EInterpolation;
using engine::EWrapMode;
using engine::Vector3;

// A flag swap: the flag shrinks, the sprite changes at 0.5 s, it grows back.
AnimationClip FlagClip()
{
    AnimationClip clip("FlagChange", 1.0f);
    clip.AddKey("scale", 0.0f, Vector3{1, 1, 1})
        .AddKey("scale", 0.5f, Vector3{0, 1, 1})
        .AddKey("scale", 1.0f, Vector3{1, 1, 1})
        .AddKey("alpha", 0.0f, 1.0f)
        .AddKey("alpha", 1.0f, 0.5f)
        .AddKey("sprite", 0.0f, 0.0f, EInterpolation::Step)
        .AddKey("sprite", 0.5f, 3.0f, EInterpolation::Step)
        .AddKey("spriteName", 0.0f, std::string("flag_old"))
        .AddKey("spriteName", 0.5f, std::string("flag_new"))
        .AddEvent(0.5f, "AnimationEvent_ChangeSprite");
    return clip;
}

// The start values 0 and -1 match no key in FlagClip, so a setter that was never called is
// noticed.
struct Drawn {
    float alpha = 0.0f;
    int sprite = -1;
    std::string spriteName;
};

// The setters capture drawn by reference, so it must stay alive while the animation is sampled or
// played.
engine::Animation* MakeAnimation(engine::Scene& scene, Drawn& drawn)
{
    auto* anim = scene.CreateGameObject("Flag")->AddComponent<engine::Animation>();
    anim->AddClip(FlagClip());
    anim->BindFloat("alpha", [&drawn](float a) { drawn.alpha = a; });
    anim->BindInt("sprite", [&drawn](int s) { drawn.sprite = s; });
    anim->BindString("spriteName", [&drawn](const std::string& s) { drawn.spriteName = s; });
    return anim;
}

TEST(AnimationTest, SampleAppliesLinearAndStepKeysThroughTheSetters)
{
    engine::Scene scene;
    Drawn drawn;
    auto* anim = MakeAnimation(scene, drawn);
    struct Case {
        float time;
        float scaleX;
        float alpha;
        int sprite;
        const char* name;
    };
    // At 0.25 s the scale is halfway from 1 to 0, which gives 0.5, and alpha is 1 - 0.25 * 0.5 =
    // 0.875. Step keys do not blend: sprite holds 0 until 0.5 s and is 3 from there on.
    const std::vector<Case> table = {
        {0.0f, 1.0f, 1.0f, 0, "flag_old"},  {0.25f, 0.5f, 0.875f, 0, "flag_old"},
        {0.5f, 0.0f, 0.75f, 3, "flag_new"}, {0.75f, 0.5f, 0.625f, 3, "flag_new"},
        {1.0f, 1.0f, 0.5f, 3, "flag_new"},  {5.0f, 1.0f, 0.5f, 3, "flag_new"}, // clamped to the length
    };
    for (const Case& c : table) {
        anim->Sample("FlagChange", c.time);
        EXPECT_NEAR(anim->GetTransform().LocalScale().x, c.scaleX, 1e-5f) << c.time;
        EXPECT_NEAR(drawn.alpha, c.alpha, 1e-5f) << c.time;
        EXPECT_EQ(drawn.sprite, c.sprite) << c.time;
        EXPECT_EQ(drawn.spriteName, c.name) << c.time;
    }
    EXPECT_FALSE(anim->IsPlaying());
}

TEST(AnimationTest, PlayingOnceRaisesTheEventAtItsKeyAndStopsAtTheEnd)
{
    engine::Time::SetFixedFrameTime(0.1f);
    engine::Scene scene;
    Drawn drawn;
    auto* anim = MakeAnimation(scene, drawn);
    std::vector<float> raisedAt;
    // Reads the clip time inside the handler, which pins down the moment the event is raised.
    anim->SetEventHandler("AnimationEvent_ChangeSprite", [&] { raisedAt.push_back(anim->CurrentTime()); });
    EXPECT_FALSE(anim->Play("Missing"));
    ASSERT_TRUE(anim->Play("FlagChange"));
    int frames = 0;
    // The cap of 100 ends the loop if the clip never stops; a 1 s clip at 0.1 s a frame should
    // need 10.
    while (anim->IsPlaying() && frames < 100) {
        engine::Time::Advance();
        scene.RunFrame();
        ++frames;
        if (frames == 4) {
            EXPECT_TRUE(raisedAt.empty()); // 0.4 s: before the key
        }
    }
    EXPECT_EQ(frames, 10);
    ASSERT_EQ(raisedAt.size(), 1u);
    EXPECT_NEAR(raisedAt[0], 0.5f, 1e-4f);
    EXPECT_NEAR(anim->GetTransform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(drawn.alpha, 0.5f, 1e-5f);
}

TEST(AnimationTest, LoopingClipRaisesItsEventsOnEveryPass)
{
    engine::Scene scene;
    auto* anim = scene.CreateGameObject("Hand")->AddComponent<engine::Animation>();
    AnimationClip clip("HandDoubleTapAnim", 1.0f, EWrapMode::Loop);
    clip.AddKey("position", 0.0f, Vector3{0, 0, 0}).AddKey("position", 1.0f, Vector3{10, 0, 0});
    clip.AddEvent(0.0f, "Start").AddEvent(0.9f, "Tap");
    anim->AddClip(clip);
    std::vector<std::string> events;
    anim->OnAnimationEvent().Subscribe([&](const std::string& name) { events.push_back(name); });
    anim->Play("HandDoubleTapAnim");
    for (int i = 0; i < 8; ++i) {
        // The third step ends at about 0.9, right on the Tap key, and the fourth crosses the end
        // of the clip. Tap must still come once in that pass.
        anim->Advance(0.3f); // 2.4 s: two wraps
    }
    EXPECT_TRUE(anim->IsPlaying());
    // In 2.4 s the clip passes Start at 0, 1 and 2 and Tap at 0.9 and 1.9; the Tap at 2.9 is not
    // reached. The position is then 0.4 of the way from 0 to 10, which is 4.
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Tap", "Start", "Tap", "Start"}));
    EXPECT_NEAR(anim->GetTransform().LocalPosition().x, 4.0f, 1e-3f);
}

} // namespace
