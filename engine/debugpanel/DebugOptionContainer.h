#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class EDebugOptionKind { Bool = 0, Float = 1, Action = 2 };

// One entry of an option container: a bool property (a check box), a float
// property with its range (a slider) or an action (a button), under a category.
struct DebugOption {
    EDebugOptionKind kind = EDebugOptionKind::Bool;
    std::string name;
    std::string category;
    std::function<bool()> getBool;
    std::function<void(bool)> setBool;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    float min = 0.0f;
    float max = 1.0f;
    std::function<void()> action;
};

// A group of debug options that one owner (a debug-settings component) puts on
// the debug panel: its properties read and write through the getters and setters
// the owner gives, and its actions call back into the owner. The owner keeps the
// container alive while it is added to a panel and removes it before it goes.
// The container never stores option values of its own.
class DebugOptionContainer {
public:
    explicit DebugOptionContainer(std::string name = "Options") : m_Name(std::move(name)) {}

    void AddBool(const std::string& name, std::function<bool()> get, std::function<void(bool)> set,
                 const std::string& category = "General");
    // Fails with ArgumentOutOfRangeError when max < min.
    void AddFloat(const std::string& name, float min, float max, std::function<float()> get,
                  std::function<void(float)> set, const std::string& category = "General");
    void AddAction(const std::string& name, std::function<void()> action, const std::string& category = "General");

    const std::string& Name() const { return m_Name; }
    const std::vector<DebugOption>& Options() const { return m_Options; }
    // The option of that name, or null.
    const DebugOption* Find(const std::string& name) const;

private:
    std::string m_Name;
    std::vector<DebugOption> m_Options;
};

} // namespace engine
