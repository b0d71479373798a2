#pragma once

#include "diagnostics/EDebugSetting.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>

namespace diag {

// Ties a UI toggle to a bool debug setting: from its first run, a change of
// the toggle sets the setting, and a change of the setting sets the toggle's
// state (which raises the toggle's change once more with the same value; the
// chain ends there because the setting does not change again). The toggle is
// not set from the current value at start. A scene component; the toggle is
// the first one found under its object (inactive ones included) and is
// borrowed, living at least as long as this component. It never keeps a
// setting value of its own. Used by tests until a screen binds a toggle to a
// debug setting.
class BoundToggleToDebugBool : public engine::Component {
public:
    BoundToggleToDebugBool();
    ~BoundToggleToDebugBool() override;

    Varnel::Debug::EDebugSetting debugSettingToBound = Varnel::Debug::EDebugSetting::ShowFps;

    // Gives the toggle as its change event and its state setter (what the
    // search under the object finds, or a test's stand-in). Call before the
    // first run.
    void BindToggle(engine::Event<bool>& onValueChanged, std::function<void(bool)> setIsOn);
    bool HasToggle() const { return m_OnValueChanged != nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<bool>* m_OnValueChanged = nullptr;
    std::function<void(bool)> m_SetIsOn;
    engine::Subscription m_ToggleSubscription;
    bool m_Applying = false;
    // The setting's handler is never unregistered, so it reaches this
    // component only through this.
    std::shared_ptr<BoundToggleToDebugBool*> m_Self;
};

} // namespace diag
