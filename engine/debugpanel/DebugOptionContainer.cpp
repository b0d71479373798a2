/*
 * Collects named debug options for a panel to show. Each Add method fills in the fields for its
 * kind and appends the entry, so the list keeps the order of the calls.
 */
#include "engine/debugpanel/DebugOptionContainer.h"

#include "engine/core/Errors.h"

namespace engine {

void DebugOptionContainer::AddBool(const std::string& name, std::function<bool()> get, std::function<void(bool)> set,
                                   const std::string& category)
{
    DebugOption option;
    option.kind = EDebugOptionKind::Bool;
    option.name = name;
    option.category = category;
    option.getBool = std::move(get);
    option.setBool = std::move(set);
    m_Options.push_back(std::move(option));
}

void DebugOptionContainer::AddFloat(const std::string& name, float min, float max, std::function<float()> get,
                                    std::function<void(float)> set, const std::string& category)
{
    // Written as a negation so that a NaN bound is refused too, since comparisons with NaN are
    // false. Equal bounds pass.
    if (!(max >= min)) {
        throw ArgumentOutOfRangeError("debug option \"" + name + "\": max " + std::to_string(max) + " is below min " +
                                      std::to_string(min));
    }
    DebugOption option;
    option.kind = EDebugOptionKind::Float;
    option.name = name;
    option.category = category;
    option.getFloat = std::move(get);
    option.setFloat = std::move(set);
    option.min = min;
    option.max = max;
    m_Options.push_back(std::move(option));
}

void DebugOptionContainer::AddAction(const std::string& name, std::function<void()> action, const std::string& category)
{
    DebugOption option;
    option.kind = EDebugOptionKind::Action;
    option.name = name;
    option.category = category;
    option.action = std::move(action);
    m_Options.push_back(std::move(option));
}

// Names are not checked for duplicates, so the earliest one added wins, whatever its category. The
// pointer refers into the vector: a later Add may reallocate it and leave the pointer dangling.
const DebugOption* DebugOptionContainer::Find(const std::string& name) const
{
    for (const DebugOption& option : m_Options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace engine
