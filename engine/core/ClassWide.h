#pragma once

#include <functional>
#include <string>

namespace engine {

// Registry of class-wide state. Every class that keeps state for the whole
// program (a scheduler's tables, an id generator, a cached configuration, an
// instance) registers one reset function here from its own source file:
//
//     static const bool registered = engine::ClassWide::Register("TimeEvents", &TimeEvents::ResetClassWide);
//
// ResetAll() puts the whole program back to its start state in one call; the
// test main calls it before every test. The game calls it once, at shutdown
// after saving, so that objects holding subscriptions to class-wide events end
// them while those events still exist (static destruction order would not).
//
// Resets run in registration order, which is the order in which the
// registering files are initialised and so depends on the link; state whose
// reset still talks to the rest of the class-wide state (the battle unloading
// its level, which removes its time events and ends its fights) registers
// with RegisterFirst and is reset before all the rest.
class ClassWide {
public:
    static bool Register(const std::string& name, std::function<void()> reset);
    static bool RegisterFirst(const std::string& name, std::function<void()> reset);
    static void ResetAll();
};

} // namespace engine
