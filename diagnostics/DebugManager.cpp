/*
 * Holds the debug settings in one map per value kind and sends each change along one path: memory,
 * then stored settings, then handlers. The first call of Instance() creates the manager, raises
 * the set-up event and replays the stored or default values through those same setters. Handlers
 * registered during set-up therefore hear the restored values, while later ones are not told the
 * current value and have to read it. The instance slot and the two events are static and are
 * shared by the class-wide functions.
 */
#include "diagnostics/DebugManager.h"

#include "engine/core/ClassWide.h"
#include "engine/core/StoredSettings.h"

#include <memory>

namespace Varnel::Debug {

namespace {

// A function-local static is built on first use, so the slot can be reached from other static
// initialisers whatever their order.
std::unique_ptr<DebugManager>& Slot()
{
    static std::unique_ptr<DebugManager> instance;
    return instance;
}

// Initialised for the side effect of the call, which hands ResetClassWide to the engine's registry
// while statics are set up.
const bool registered = engine::ClassWide::Register("DebugManager", &DebugManager::ResetClassWide);

// Handler appears in no parameter, so it cannot be deduced; callers have to spell out both it and
// Map.
template <class Map, class Handler, class T> void Notify(const Map& handlers, EDebugSetting setting, T value)
{
    auto it = handlers.find(setting);
    if (it == handlers.end()) {
        return;
    }
    // A copy: a handler may register further handlers while it runs.
    const std::vector<Handler> list = it->second;
    // A handler added during this loop is first called at the next change. One that throws ends
    // the loop, so those after it are not called.
    for (const auto& handler : list) {
        handler(value);
    }
}

} // namespace

DebugManager& DebugManager::Instance()
{
    auto& slot = Slot();
    if (!slot) {
        // Stored before the first run, so a handler that asks for the instance
        // while the settings are restored gets this one.
        slot.reset(new DebugManager());
        slot->FirstRun();
    }
    return *slot;
}

bool DebugManager::HasInstance()
{
    return Slot() != nullptr;
}

void DebugManager::DestroyInstance()
{
    // The event is raised while the slot is still filled, so a listener that calls Instance() gets
    // this manager instead of creating a new one. Without an instance nothing is raised.
    if (auto& slot = Slot()) {
        OnPanelTearDown().Raise(*slot);
        slot.reset();
    }
}

engine::Event<DebugManager&>& DebugManager::OnPanelSetUp()
{
    static engine::Event<DebugManager&> event;
    return event;
}

engine::Event<DebugManager&>& DebugManager::OnPanelTearDown()
{
    static engine::Event<DebugManager&> event;
    return event;
}

std::optional<DebugManager::DefaultValue> DebugManager::DebugDefaultValue(EDebugSetting setting)
{
    switch (setting) {
    case EDebugSetting::ShowPlayerArrows:
        return DefaultValue{true};
    case EDebugSetting::BlurMenuBackground:
        return DefaultValue{true};
    case EDebugSetting::HideUnitCountTextWhenUnder:
        return DefaultValue{4.0f};
    case EDebugSetting::RefreshUnitUIInterval:
        return DefaultValue{0.5f};
    case EDebugSetting::ShowUI:
        return DefaultValue{true};
    // A setting without a default, such as ShowFps, gets no map entry on a first run and reads as
    // false through the getter.
    default:
        return std::nullopt;
    }
}

void DebugManager::FirstRun()
{
    // Comes before the loop so that handlers registered by the listeners receive the restored
    // values.
    OnPanelSetUp().Raise(*this);
    const auto& store = engine::StoredSettings::Instance();
    for (EDebugSetting setting : ALL_DEBUG_SETTINGS) {
        // The kinds are tried in the order bool, float, int, and the first stored key wins. For a
        // bool only the int 1 means true; a stored 2 is restored as false.
        if (const std::string key = BoolKey(setting); store.HasKey(key)) {
            SetBoolDebugSetting(setting, store.GetInt(key) == 1);
        } else if (const std::string fkey = FloatKey(setting); store.HasKey(fkey)) {
            SetFloatDebugSetting(setting, store.GetFloat(fkey));
        } else if (const std::string ikey = IntKey(setting); store.HasKey(ikey)) {
            SetIntDebugSetting(setting, store.GetInt(ikey));
        } else if (auto def = DebugDefaultValue(setting)) {
            // The type held by the default picks the setter. RefreshUnitUIInterval holds 0.5f, so
            // it is written under "debug_float_RefreshUnitUIInterval", and the next run finds that
            // key instead of coming here.
            if (const bool* b = std::get_if<bool>(&*def)) {
                SetBoolDebugSetting(setting, *b);
            } else if (const float* f = std::get_if<float>(&*def)) {
                SetFloatDebugSetting(setting, *f);
            } else {
                SetIntDebugSetting(setting, std::get<int>(*def));
            }
        }
    }
}

void DebugManager::RegisterBoolDebugSettingChangedHandler(EDebugSetting setting, BoolHandler handler)
{
    boolHandlers[setting].push_back(std::move(handler));
}
void DebugManager::RegisterFloatDebugSettingChangedHandler(EDebugSetting setting, FloatHandler handler)
{
    floatHandlers[setting].push_back(std::move(handler));
}
void DebugManager::RegisterIntDebugSettingChangedHandler(EDebugSetting setting, IntHandler handler)
{
    intHandlers[setting].push_back(std::move(handler));
}

bool DebugManager::GetBoolDebugSetting(EDebugSetting setting) const
{
    // Uses find because operator[] would insert an entry and is not available on a const map.
    auto it = boolDebugSettings.find(setting);
    return it != boolDebugSettings.end() && it->second;
}
float DebugManager::GetFloatDebugSetting(EDebugSetting setting) const
{
    auto it = floatDebugSettings.find(setting);
    return it != floatDebugSettings.end() ? it->second : 0.0f;
}
int DebugManager::GetIntDebugSetting(EDebugSetting setting) const
{
    auto it = intDebugSettings.find(setting);
    return it != intDebugSettings.end() ? it->second : 0;
}

// The setters persist before calling the handlers, so a handler that throws
// cannot leave memory and stored settings disagreeing.
void DebugManager::SetBoolDebugSetting(EDebugSetting setting, bool value)
{
    // The old value is not compared, so setting the same value again still writes it and calls the
    // handlers.
    boolDebugSettings[setting] = value;
    engine::StoredSettings::Instance().SetInt(BoolKey(setting), value ? 1 : 0);
    Notify<decltype(boolHandlers), BoolHandler>(boolHandlers, setting, value);
}
void DebugManager::SetFloatDebugSetting(EDebugSetting setting, float value)
{
    floatDebugSettings[setting] = value;
    engine::StoredSettings::Instance().SetFloat(FloatKey(setting), value);
    Notify<decltype(floatHandlers), FloatHandler>(floatHandlers, setting, value);
}
void DebugManager::SetIntDebugSetting(EDebugSetting setting, int value)
{
    intDebugSettings[setting] = value;
    engine::StoredSettings::Instance().SetInt(IntKey(setting), value);
    Notify<decltype(intHandlers), IntHandler>(intHandlers, setting, value);
}

void DebugManager::ResetClassWide()
{
    // Dropped without OnPanelTearDown: the panel's own state is reset too.
    Slot().reset();
    // The events are static and outlive the instance, so emptying the slot alone would leave them
    // untouched.
    OnPanelSetUp().Clear();
    OnPanelTearDown().Clear();
}

} // namespace Varnel::Debug
