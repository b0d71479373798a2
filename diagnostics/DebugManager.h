#pragma once

#include "diagnostics/EDebugSetting.h"
#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Varnel::Debug {

// The store of the debug settings: current values by setting, change handlers
// in registration order, persisted at once in the engine's stored settings under
// "debug_bool_" / "debug_float_" / "debug_int_" + the setting's name (bools as
// the int 1 or 0). One class-wide instance, created on first use of Instance(),
// which restores every setting then (writing the defaults on a first run). It
// knows nothing of the debug panel: the display layer hears OnPanelSetUp and
// adds its option object there. Handlers are never unregistered, so only
// objects that live as long as the program (or the reset) may register.
class DebugManager {
public:
    using BoolHandler = std::function<void(bool)>;
    using FloatHandler = std::function<void(float)>;
    using IntHandler = std::function<void(int)>;
    using DefaultValue = std::variant<bool, float, int>;

    static constexpr const char* BOOL_KEY_PREFIX = "debug_bool_";
    static constexpr const char* FLOAT_KEY_PREFIX = "debug_float_";
    static constexpr const char* INT_KEY_PREFIX = "debug_int_";

    static DebugManager& Instance();
    static bool HasInstance();
    // Takes the instance down at program end: OnPanelTearDown is raised first so
    // the display layer can take its option object off the panel.
    static void DestroyInstance();

    // Raised by the first run before the settings are restored (the panel set-up
    // step), and when the instance is destroyed. The display layer subscribes
    // before the first use of Instance().
    static engine::Event<DebugManager&>& OnPanelSetUp();
    static engine::Event<DebugManager&>& OnPanelTearDown();

    void RegisterBoolDebugSettingChangedHandler(EDebugSetting setting, BoolHandler handler);
    void RegisterFloatDebugSettingChangedHandler(EDebugSetting setting, FloatHandler handler);
    void RegisterIntDebugSettingChangedHandler(EDebugSetting setting, IntHandler handler);

    // The current value, or false / 0 when the setting holds none of that kind.
    bool GetBoolDebugSetting(EDebugSetting setting) const;
    float GetFloatDebugSetting(EDebugSetting setting) const;
    int GetIntDebugSetting(EDebugSetting setting) const;

    void SetBoolDebugSetting(EDebugSetting setting, bool value);
    void SetFloatDebugSetting(EDebugSetting setting, float value);
    void SetIntDebugSetting(EDebugSetting setting, int value);

    // The built-in default of a setting; none for those without one.
    static std::optional<DefaultValue> DebugDefaultValue(EDebugSetting setting);
    static std::string BoolKey(EDebugSetting setting)
    {
        return BOOL_KEY_PREFIX + std::string(EDebugSettingName(setting));
    }
    static std::string FloatKey(EDebugSetting setting)
    {
        return FLOAT_KEY_PREFIX + std::string(EDebugSettingName(setting));
    }
    static std::string IntKey(EDebugSetting setting)
    {
        return INT_KEY_PREFIX + std::string(EDebugSettingName(setting));
    }

    static void ResetClassWide();

    DebugManager(const DebugManager&) = delete;
    DebugManager& operator=(const DebugManager&) = delete;
    ~DebugManager() = default;

private:
    DebugManager() = default;
    // Restores every setting in declaration order through the setters.
    void FirstRun();

    std::map<EDebugSetting, bool> boolDebugSettings;
    std::map<EDebugSetting, float> floatDebugSettings;
    std::map<EDebugSetting, int> intDebugSettings;
    std::map<EDebugSetting, std::vector<BoolHandler>> boolHandlers;
    std::map<EDebugSetting, std::vector<FloatHandler>> floatHandlers;
    std::map<EDebugSetting, std::vector<IntHandler>> intHandlers;
};

} // namespace Varnel::Debug
