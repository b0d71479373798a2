#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription of an Event; returned by Subscribe and given back
// to Unsubscribe. 0 is never a valid token.
using EventToken = std::uint64_t;

// A multicast event: subscribers are called synchronously, in subscription
// order, by Raise. The event owns its handlers; copying an event is not allowed. A subscriber added while the event is
// being raised is first called by the next Raise; one removed while it is being raised is not called any more. Raising
// allocates nothing.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler)
    {
        const EventToken token = ++m_LastToken;
        // While raising, the entries being called must not move in memory.
        (m_RaiseDepth > 0 ? m_Added : m_Entries).push_back(Entry{token, std::move(handler)});
        ++m_Live;
        return token;
    }

    // Removes the subscription; an unknown or already removed token is ignored.
    void Unsubscribe(EventToken token)
    {
        if (token == 0) {
            return; // also the mark of entries already removed
        }
        for (auto* list : {&m_Entries, &m_Added}) {
            for (auto& entry : *list) {
                if (entry.token == token) {
                    // The handler may be running right now: keep its callable
                    // alive until the raise is over.
                    entry.token = 0;
                    --m_Live;
                    Compact();
                    return;
                }
            }
        }
    }

    void Raise(Args... args)
    {
        ++m_RaiseDepth;
        // Only those subscribed when the raise began are called.
        const std::size_t count = m_Entries.size();
        try {
            for (std::size_t i = 0; i < count; ++i) {
                if (m_Entries[i].token != 0) {
                    m_Entries[i].handler(args...);
                }
            }
        } catch (...) {
            --m_RaiseDepth;
            Compact();
            throw;
        }
        --m_RaiseDepth;
        Compact();
    }

    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    // Drops every subscriber.
    void Clear()
    {
        for (auto& entry : m_Entries) {
            entry.token = 0;
        }
        m_Added.clear();
        m_Live = 0;
        Compact();
    }

    std::size_t SubscriberCount() const { return m_Live; }

    // One read: an owner that asks before every raise (a unit's position,
    // written every frame) keeps that cheap.
    bool HasSubscribers() const { return m_Live > 0; }

    // A token that expires when the event is destroyed; a Subscription holds it
    // so that it never unsubscribes from an event that is gone (class-wide
    // events and their subscribers end in no fixed order at program exit).
    std::weak_ptr<void> LifeToken()
    {
        if (!m_Life) {
            m_Life = std::make_shared<char>(0);
        }
        return m_Life;
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };

    void Compact()
    {
        if (m_RaiseDepth > 0) {
            return;
        }
        // Removed entries are those the live count leaves out.
        if (m_Live != m_Entries.size() + m_Added.size()) {
            std::erase_if(m_Entries, [](const Entry& e) { return e.token == 0; });
            std::erase_if(m_Added, [](const Entry& e) { return e.token == 0; });
        }
        if (!m_Added.empty()) {
            for (auto& entry : m_Added) {
                m_Entries.push_back(std::move(entry));
            }
            m_Added.clear();
        }
    }

    // Subscriptions not ended yet, in both lists. First, so that an owner
    // placing the event after its own busy fields finds it beside them.
    std::uint32_t m_Live = 0;
    std::int32_t m_RaiseDepth = 0;
    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Added; // subscribed during a raise, joined after it
    std::shared_ptr<void> m_Life;
    EventToken m_LastToken = 0;
};

// Holds one subscription and ends it when destroyed or reset: the usual way for
// a subscriber that may go away before the event does.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, EventToken token)
        : m_Release([&event, token, life = event.LifeToken()] {
              if (!life.expired()) {
                  event.Unsubscribe(token);
              }
          })
    {
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : m_Release(std::move(other.m_Release)) { other.m_Release = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_Release = std::move(other.m_Release);
            other.m_Release = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (m_Release) {
            auto release = std::move(m_Release);
            m_Release = nullptr;
            release();
        }
    }

    // Forgets the subscription without ending it (the event is gone already).
    void Release() { m_Release = nullptr; }

private:
    std::function<void()> m_Release;
};

// Subscribes and wraps the token in a Subscription.
template <class... Args, class F> Subscription Subscribe(Event<Args...>& event, F&& handler)
{
    return Subscription(event, event.Subscribe(std::forward<F>(handler)));
}

} // namespace engine
