#pragma once

#include <functional>
#include <string>

namespace engine {

// What the game shows the web page it runs in. The page (and the browser
// tests driving it) asks for the game's state as JSON through the exported
// function roadsiege_state(); the game registers who answers. On the desktop
// nothing asks and the answer is never called. Class-wide, cleared by
// engine::ClassWide::ResetAll(); the query must not outlive what it reads, so
// its owner clears it when it goes.
class PageBridge {
public:
    using StateQuery = std::function<std::string()>;

    static void SetStateQuery(StateQuery query);
    // The query's answer, or "{}" while none is set or when it threw.
    static std::string State();

    static void Reset();
};

} // namespace engine
