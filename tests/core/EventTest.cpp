/*
 * Checks how an event treats its subscribers when they come and go, also in the middle of a raise.
 * Handlers write into local counters or lists, and the order and number of those entries show who
 * was called.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Event;

TEST(EventTest, CallsSubscribersInOrderAndStopsAfterUnsubscribe)
{
    Event<int> event;
    std::vector<int> calls;
    auto a = event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    event.Raise(1);
    event.Unsubscribe(a);
    event.Raise(2);
    // Raise(1) reaches both handlers and gives 11 and 12; with the first one gone, Raise(2) gives
    // only 22.
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 22}));
}

TEST(EventTest, SubscriberAddedDuringRaiseIsCalledFromTheNextRaise)
{
    Event<> event;
    int added = 0;
    event.Subscribe([&] {
        if (added == 0) {
            event.Subscribe([&] { ++added; });
            added = -1;
        }
    });
    event.Raise();
    // Had the new handler run within the same raise, it would have turned -1 into 0 here. The
    // second raise does that, and adds no further handler because added is no longer 0.
    EXPECT_EQ(added, -1);
    event.Raise();
    EXPECT_EQ(added, 0);
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndLaterOnes)
{
    Event<> event;
    std::vector<int> calls;
    // Declared ahead of the handler, which captures them by reference and so sees the tokens
    // assigned after it was made.
    engine::EventToken self = 0, later = 0;
    self = event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(self);
        event.Unsubscribe(later);
    });
    later = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventTest, ClearDropsEverySubscriberAndSubscriptionEndsWithScope)
{
    Event<> event;
    int n = 0;
    event.Subscribe([&] { ++n; });
    {
        auto sub = engine::Subscribe(event, [&] { n += 100; });
        event.Raise();
    }
    event.Raise();
    event.Clear();
    event.Raise();
    // The first raise adds 1 and 100, the second only 1, and the one after Clear nothing.
    EXPECT_EQ(n, 102);
}

TEST(EventTest, SubscriptionOutlivingItsEventEndsQuietly)
{
    engine::Subscription sub;
    {
        Event<int> event;
        sub = engine::Subscribe(event, [](int) {});
    }
    sub.Reset(); // the event is gone: nothing to unsubscribe from
    SUCCEED();
}
