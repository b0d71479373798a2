#include "engine/core/ClassWide.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

bool ClassWide::Register(const std::string& name, std::function<void()> reset)
{
    for (auto& e : Entries()) {
        if (e.name == name) {
            e.reset = std::move(reset);
            return true;
        }
    }
    Entries().push_back({name, std::move(reset)});
    return true;
}

void ClassWide::ResetAll()
{
    // Copy: a reset may register (first use of a class inside another's reset).
    auto entries = Entries();
    for (auto& e : entries) {
        e.reset();
    }
}

} // namespace engine
