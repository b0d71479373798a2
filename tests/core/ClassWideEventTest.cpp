#include "engine/core/ClassWideEvent.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

engine::Event<int>& Signal()
{
    static engine::ClassWideEvent<int> event("ClassWideEventTest.Signal");
    return event.Get();
}

TEST(ClassWideEventTest, ResetAllDropsEverySubscriberAndTheEventWorksOn)
{
    std::vector<int> calls;
    engine::Subscription before = engine::Subscribe(Signal(), [&](int v) { calls.push_back(v); });
    Signal().Raise(1);
    engine::ClassWide::ResetAll();
    EXPECT_EQ(Signal().SubscriberCount(), 0u);
    Signal().Raise(2);
    engine::Subscription after = engine::Subscribe(Signal(), [&](int v) { calls.push_back(v * 10); });
    // The token of the dropped subscription is released now; it must not end
    // the subscription made since.
    before.Reset();
    Signal().Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 30}));
    EXPECT_EQ(Signal().SubscriberCount(), 1u);
}

TEST(ClassWideEventTest, ASubscriptionOutlivingItsEventAndALaterResetAreHarmless)
{
    int calls = 0;
    engine::Subscription outliving;
    {
        std::optional<engine::ClassWideEvent<>> event;
        event.emplace("ClassWideEventTest.ShortLived");
        outliving = engine::Subscribe(event->Get(), [&] { ++calls; });
        event->Get().Raise();
    }
    // Under AddressSanitizer, touching the gone event here would be reported.
    outliving.Reset();
    engine::ClassWide::ResetAll();
    EXPECT_EQ(calls, 1);
}

} // namespace
