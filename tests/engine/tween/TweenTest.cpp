/*
 * Steps tweens by hand with chosen time deltas and compares the animated value with numbers worked
 * out beforehand. Tweens reach their value through a getter and a setter and are registered with
 * the shared TweenManager::Default(), which advances them on Update. Most tests need no scene;
 * those about destroyed objects build one, to check that a tween ends with the object it writes
 * to. The exact ActiveCount checks rely on no other tween being left in that manager.
 */
#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Color;
using engine::EEase;
using engine::ELoopType;
using engine::TweenManager;
using engine::Tweens;
using engine::Vector3;

// A value a drawing component would hold, tweened through getter and setter.
struct Holder {
    float value = 0.0f;
    Color color = Color::White();
};

// Both lambdas refer to h, so a step writes straight into the caller's Holder. The address passed
// last is the target, by which Kill and IsTweening find the tween.
engine::TweenHandle FloatTween(Holder& h, float to, float duration)
{
    return Tweens::Float([&h] { return h.value; }, [&h](float v) { h.value = v; }, to, duration, &h);
}

void Step(float dt, int frames = 1)
{
    for (int i = 0; i < frames; ++i) {
        TweenManager::Default().Update(dt);
    }
}

TEST(TweenTest, LinearTweenIsHalfWayAtHalfTimeAndCompletesOnce)
{
    Holder h;
    int completed = 0;
    FloatTween(h, 10.0f, 1.0f).SetEase(EEase::Linear).OnComplete([&] { ++completed; });
    Step(0.5f);
    EXPECT_NEAR(h.value, 5.0f, 1e-4f);
    Step(0.5f);
    EXPECT_NEAR(h.value, 10.0f, 1e-4f);
    // One step beyond the end: a finished tween must be gone and not complete a second time.
    Step(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

TEST(TweenTest, DefaultEaseIsOutQuadAndEasesMeetTheirEnds)
{
    Holder h;
    FloatTween(h, 1.0f, 1.0f);
    Step(0.5f);
    // The default ease gives 1 - (1 - 0.5)^2 = 0.75 at half time; a linear one would give 0.5.
    EXPECT_NEAR(h.value, 0.75f, 1e-4f);
    for (EEase e : {EEase::Linear, EEase::OutQuad, EEase::InOutQuad, EEase::InOutSine, EEase::OutBack}) {
        EXPECT_NEAR(engine::EvaluateEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::EvaluateEase(e, 1.0f), 1.0f, 1e-5f);
    }
    // OutBack runs past its end value before it settles on it, so results above 1 are expected and
    // must not be clamped.
    EXPECT_GT(engine::EvaluateEase(EEase::OutBack, 0.8f), 1.0f);
    EXPECT_NEAR(engine::EvaluateEase(EEase::InOutSine, 0.5f), 0.5f, 1e-5f);
}

TEST(TweenTest, DelayHoldsTheValueAndTheStartValueIsReadWhenTheDelayEnds)
{
    Holder h;
    FloatTween(h, 10.0f, 1.0f).SetEase(EEase::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(h.value, 0.0f);
    h.value = 2.0f; // changed during the delay: the tween starts from here
    Step(0.25f);
    Step(0.5f);
    // The delay ends at 0.5 s with the value at 2, and half of the duration follows: 2 + (10 - 2)
    // * 0.5 = 6. A start value read at creation would give 5.
    EXPECT_NEAR(h.value, 6.0f, 1e-4f);
}

TEST(TweenTest, YoyoLoopGoesBackAndForthWithoutEnd)
{
    Holder h;
    h.value = 1.0f;
    bool completed = false;
    FloatTween(h, 0.9f, 0.5f).SetEase(EEase::Linear).SetLoops(-1, ELoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    // (time, expected value) through three cycles.
    const std::vector<std::pair<float, float>> table = {{0.25f, 0.95f}, {0.5f, 0.9f},   {0.75f, 0.95f},
                                                        {1.0f, 1.0f},   {1.25f, 0.95f}, {1.5f, 0.9f}};
    float now = 0.0f;
    for (const auto& [time, expected] : table) {
        // The table holds absolute times while Update takes deltas, so the previous time is
        // subtracted. One leg lasts 0.5 s: at 0.75 s the value is half way back, at 1.0 s it is at
        // its start again.
        Step(time - now);
        now = time;
        EXPECT_NEAR(h.value, expected, 1e-4f) << "at " << time;
    }
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Tweens::IsTweening(&h));
}

TEST(TweenTest, RestartLoopsJumpBackAndCompleteAfterTheLastLoop)
{
    Holder h;
    int completed = 0;
    FloatTween(h, 4.0f, 1.0f).SetEase(EEase::Linear).SetLoops(2).OnComplete([&] { ++completed; });
    Step(1.25f);
    // The time left over from the first loop carries into the second: 0.25 s of it gives 4 * 0.25
    // = 1.
    EXPECT_NEAR(h.value, 1.0f, 1e-4f);
    Step(1.0f);
    // 2.25 s have passed in all, more than the two loops last. The value stays on the end and
    // OnComplete has run once, not once per loop.
    EXPECT_NEAR(h.value, 4.0f, 1e-4f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, KillWithoutCompleteLeavesTheValueAndCallsNothing)
{
    Holder h;
    bool completed = false;
    FloatTween(h, 10.0f, 1.0f).SetEase(EEase::Linear).SetLoops(-1, ELoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    Step(0.3f);
    // Kill returns how many tweens it stopped for the target.
    EXPECT_EQ(Tweens::Kill(&h), 1);
    const float left = h.value;
    EXPECT_NEAR(left, 3.0f, 1e-4f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(h.value, left);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tweens::IsTweening(&h));
}

TEST(TweenTest, KillWithCompleteJumpsToTheEndAndCallsOnComplete)
{
    Holder a;
    Holder other;
    int completed = 0;
    FloatTween(a, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    // An endless loop has no natural end, yet a kill with completion still puts it on its target
    // value and calls its OnComplete.
    FloatTween(a, 10.0f, 1.0f).SetLoops(-1, ELoopType::Yoyo).OnComplete([&] { ++completed; });
    FloatTween(other, 5.0f, 1.0f).SetEase(EEase::Linear);
    Step(0.2f);
    EXPECT_EQ(Tweens::Kill(&a, true), 2);
    EXPECT_FLOAT_EQ(a.value, 10.0f);
    EXPECT_EQ(completed, 2);
    // Another target is untouched.
    Step(0.3f);
    // 0.2 s + 0.3 s is half of the duration, so half of 5.
    EXPECT_NEAR(other.value, 2.5f, 1e-4f);
}

TEST(TweenTest, HandleOutlivesItsTween)
{
    Holder h;
    auto handle = FloatTween(h, 1.0f, 0.1f);
    EXPECT_TRUE(handle.IsActive());
    Step(0.2f);
    EXPECT_FALSE(handle.IsActive());
    handle.SetEase(EEase::Linear).Kill(true); // no effect, no crash
    EXPECT_FLOAT_EQ(h.value, 1.0f);
}

TEST(TweenTest, SequenceInsertsAtTimesAndJoinsAndAppends)
{
    Holder a;
    Holder b;
    Holder c;
    auto seq = Tweens::Sequence(&a);
    // The timeline: a runs from 0.5 to 1.5 s, Join gives b the same start as the tween added
    // before it, and Append puts c at the end, from 1.5 to 2.5 s.
    seq.Insert(0.5f, FloatTween(a, 1.0f, 1.0f).SetEase(EEase::Linear));
    seq.Join(FloatTween(b, 2.0f, 1.0f).SetEase(EEase::Linear));
    seq.Append(FloatTween(c, 4.0f, 1.0f).SetEase(EEase::Linear));
    ASSERT_EQ(TweenManager::Default().ActiveCount(), 1u); // children belong to the sequence
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    Step(0.5f);
    EXPECT_NEAR(a.value, 0.5f, 1e-4f);
    EXPECT_NEAR(b.value, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.value, 0.0f);
    Step(1.0f);
    EXPECT_NEAR(a.value, 1.0f, 1e-4f);
    // At 2.0 s c is half way to 4, while a has ended and holds its value.
    EXPECT_NEAR(c.value, 2.0f, 1e-4f);
    // The child tween of a has the same target, but only the sequence is counted.
    EXPECT_EQ(Tweens::Kill(&a), 1);
}

TEST(TweenTest, StaggeredFadesInASequenceShowOneAfterAnother)
{
    // Three steps, each faded in over 0.2 s and inserted 0.2 s apart.
    std::vector<Holder> steps(3);
    auto seq = Tweens::Sequence();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The lambdas copy this pointer. They run after the loop has ended, when a reference to a
        // loop variable would dangle.
        Holder* s = &steps[i];
        s->color = Color(1, 1, 1, 0);
        seq.Insert(0.2f * static_cast<float>(i),
                   Tweens::Fade([s] { return s->color; }, [s](Color col) { s->color = col; }, 1.0f, 0.2f, s)
                       .SetEase(EEase::Linear));
    }
    Step(0.1f);
    EXPECT_NEAR(steps[0].color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(steps[1].color.a, 0.0f);
    // At 0.3 s the first fade is over, the second (0.2 to 0.4 s) is half way and the third has not
    // begun.
    Step(0.2f);
    EXPECT_NEAR(steps[0].color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(steps[1].color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(steps[2].color.a, 0.0f);
    Step(0.4f);
    EXPECT_NEAR(steps[2].color.a, 1.0f, 1e-4f);
    // Fade changes alpha only; the other channels keep what the getter returned.
    EXPECT_FLOAT_EQ(steps[2].color.r, 1.0f);
}

TEST(TweenTest, YoyoSequencePulsesAScaleBetweenItsEnds)
{
    engine::Scene scene;
    auto* flag = scene.CreateGameObject("Flag");
    auto& t = flag->GetTransform();
    t.SetLocalScale({1, 1, 1});
    // The loop is set on the sequence and not on the tween inside it, so the whole timeline plays
    // backwards: at 0.9 s the scale is half way back from 0.9 to 1.
    auto seq = Tweens::Sequence(&t).SetLoops(-1, ELoopType::Yoyo);
    seq.Insert(0.0f, Tweens::Scale(t, 0.9f, 0.6f).SetEase(EEase::Linear));
    const std::vector<std::pair<float, float>> table = {{0.3f, 0.95f}, {0.6f, 0.9f}, {0.9f, 0.95f}, {1.2f, 1.0f}};
    float now = 0.0f;
    for (const auto& [time, expected] : table) {
        Step(time - now);
        now = time;
        EXPECT_NEAR(t.LocalScale().x, expected, 1e-4f) << "at " << time;
    }
    EXPECT_EQ(Tweens::Kill(&t), 1);
}

TEST(TweenTest, ColorTweenBlendsEveryChannel)
{
    Holder h;
    h.color = Color(0, 0, 0, 1);
    Tweens::ColorTo([&h] { return h.color; }, [&h](Color c) { h.color = c; }, Color(1, 0.5f, 0, 0), 1.0f, &h)
        .SetEase(EEase::Linear);
    Step(0.5f);
    // Each channel goes its own way: red 0 to 1, green 0 to 0.5, and alpha down from 1 to 0.
    EXPECT_NEAR(h.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(h.color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(h.color.a, 0.5f, 1e-4f);
}

TEST(TweenTest, TweenOfADestroyedObjectStopsWithoutTouchingIt)
{
    // Makes each Advance worth 0.1 s whatever the real clock says, so the number of frames decides
    // how far the tween gets.
    engine::Time::SetFixedFrameTime(0.1f);
    auto scene = std::make_unique<engine::Scene>();
    engine::Scene::MakeCurrent(scene.get());
    auto* object = scene->CreateGameObject("Ring");
    bool completed = false;
    Tweens::Scale(object->GetTransform(), 2.0f, 1.0f).OnComplete([&] { completed = true; });
    engine::Time::Advance();
    scene->RunFrame(); // the runner steps the tween
    EXPECT_GT(object->GetTransform().LocalScale().x, 1.0f);
    scene->Destroy(object);
    engine::Time::Advance();
    scene->RunFrame(); // freed at the end of this frame
    // Steps after the object is gone must not write to it (ASan would see it).
    for (int i = 0; i < 20; ++i) {
        // Twenty frames are 2 s, twice the tween's duration, so a tween that was still alive would
        // have completed by now.
        engine::Time::Advance();
        scene->RunFrame();
    }
    TweenManager::Default().Update(0.1f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

TEST(TweenTest, ComponentLinkedColourTweenStopsWhenTheSceneGoes)
{
    struct Tinted : engine::Component {
        Color color = Color::White();
    };
    auto scene = std::make_unique<engine::Scene>();
    auto* image = scene->CreateGameObject("Image")->AddComponent<Tinted>();
    // This overload takes the component itself as its first argument, which ties the tween to the
    // component's lifetime. The lambdas hold a bare pointer that cannot tell when the component is
    // gone.
    Tweens::ColorTo(
        *image, [image] { return image->color; }, [image](Color c) { image->color = c; }, Color::Black(), 1.0f);
    Step(0.1f);
    EXPECT_LT(image->color.r, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(image));
    scene.reset();
    // The component is freed by now, so the manager has to drop the tween before it calls the
    // getter or the setter.
    Step(0.1f);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

TEST(TweenTest, UnscaledTweensUseTheMeasuredFrameTime)
{
    Holder scaled;
    Holder unscaled;
    FloatTween(scaled, 1.0f, 1.0f).SetEase(EEase::Linear);
    FloatTween(unscaled, 1.0f, 1.0f).SetEase(EEase::Linear).SetUnscaled();
    // The first delta is scaled time, the second the measured one. SetUnscaled makes a tween
    // follow the second.
    TweenManager::Default().Update(0.1f, 0.5f);
    EXPECT_NEAR(scaled.value, 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled.value, 0.5f, 1e-4f);
}

TEST(TweenTest, OnCompleteMayStartAndKillTweens)
{
    Holder a;
    Holder b;
    // The callback runs inside Update and both adds a tween and kills by the target of the one
    // just finishing, so the manager's set of tweens changes while it is being stepped.
    FloatTween(a, 1.0f, 0.1f).OnComplete([&] {
        FloatTween(b, 1.0f, 1.0f).SetEase(EEase::Linear);
        Tweens::Kill(&a);
    });
    // Goes 0.1 s past the end of the first tween; the new tween must not receive that surplus.
    Step(0.2f);
    EXPECT_FLOAT_EQ(b.value, 0.0f); // starts on the next step
    Step(0.5f);
    EXPECT_NEAR(b.value, 0.5f, 1e-4f);
}

} // namespace
