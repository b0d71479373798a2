#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"

#include <string>
#include <utility>

namespace engine {

// An event of a whole class rather than of one object (a town was captured, a
// unit was made). Meant as a function-local static behind the class's
// accessor, so it exists from its first use:
//
//     static engine::ClassWideEvent<Town*> event("Town.OnTownCaptured");
//     return event.Get();
//
// It registers with ClassWide under its name, so ResetAll drops every
// subscriber; the event itself lives until the program's statics go. Its
// subscribers hold Subscriptions, which see through the event's LifeToken that
// it is gone and do not touch it, so it does not matter whether a subscriber
// or the event ends first at exit. Handlers are never called after the event
// is destroyed; raising it from a static destructor is not allowed.
template <class... Args> class ClassWideEvent {
public:
    explicit ClassWideEvent(std::string name) : m_Name(std::move(name))
    {
        ClassWide::Register(m_Name, [this] { m_Event.Clear(); });
    }
    ClassWideEvent(const ClassWideEvent&) = delete;
    ClassWideEvent& operator=(const ClassWideEvent&) = delete;
    ~ClassWideEvent()
    {
        // The registry outlives this object (it was made first, by the
        // registration above); a ResetAll after this point must not reach it.
        ClassWide::Register(m_Name, [] {});
    }

    Event<Args...>& Get() { return m_Event; }

private:
    std::string m_Name;
    Event<Args...> m_Event;
};

} // namespace engine
