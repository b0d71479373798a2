/*
 * Keeps a list of named reset functions and runs them in two passes, those marked first and then
 * the others, each pass in list order.
 */
#include "engine/core/ClassWide.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
    bool first = false;
};
// The function-local static is built on first use, so static initialisers in other source files
// can register whatever their order.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

bool Add(const std::string& name, std::function<void()> reset, bool first)
{
    for (auto& e : Entries()) {
        if (e.name == name) {
            // A known name gets the new function but keeps its place and its `first` mark.
            e.reset = std::move(reset);
            return true;
        }
    }
    Entries().push_back({name, std::move(reset), first});
    return true;
}
} // namespace

bool ClassWide::Register(const std::string& name, std::function<void()> reset)
{
    return Add(name, std::move(reset), false);
}

bool ClassWide::RegisterFirst(const std::string& name, std::function<void()> reset)
{
    return Add(name, std::move(reset), true);
}

void ClassWide::ResetAll()
{
    // Copy: a reset may register (first use of a class inside another's reset).
    auto entries = Entries();
    for (bool first : {true, false}) {
        for (auto& e : entries) {
            if (e.first == first) {
                e.reset();
            }
        }
    }
}

} // namespace engine
