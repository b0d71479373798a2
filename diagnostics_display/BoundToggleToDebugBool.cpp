/*
 * Links a toggle and a bool debug setting in both directions. Awake looks for a toggle unless
 * BindToggle has already supplied one, and Start then connects the two; without a toggle it
 * connects nothing.
 */
#include "diagnostics_display/BoundToggleToDebugBool.h"

#include "diagnostics/DebugManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

namespace diag {

using Varnel::Debug::DebugManager;

// The shared cell holds a plain pointer to this component. The setting's handler keeps only a weak
// reference to it, and the destructor sets it to null.
BoundToggleToDebugBool::BoundToggleToDebugBool() : m_Self(std::make_shared<BoundToggleToDebugBool*>(this)) {}

BoundToggleToDebugBool::~BoundToggleToDebugBool()
{
    *m_Self = nullptr;
}

void BoundToggleToDebugBool::BindToggle(engine::Event<bool>& onValueChanged, std::function<void(bool)> setIsOn)
{
    m_OnValueChanged = &onValueChanged;
    m_SetIsOn = std::move(setIsOn);
}

void BoundToggleToDebugBool::Awake()
{
    // The first toggle under this object, inactive ones included.
    if (m_OnValueChanged == nullptr) {
        if (auto* toggle = GetGameObject().GetComponentInChildren<engine::Toggle>(true)) {
            BindToggle(toggle->OnValueChanged(), [toggle](bool on) { toggle->SetIsOn(on); });
        }
    }
}

void BoundToggleToDebugBool::Start()
{
    if (m_OnValueChanged == nullptr) {
        return;
    }
    // Copied into both handlers, so a later change of debugSettingToBound has no effect on them.
    const auto setting = debugSettingToBound;
    m_ToggleSubscription = engine::Subscription(*m_OnValueChanged, m_OnValueChanged->Subscribe([setting](bool value) {
        DebugManager::Instance().SetBoolDebugSetting(setting, value);
    }));
    std::weak_ptr<BoundToggleToDebugBool*> self = m_Self;
    DebugManager::Instance().RegisterBoolDebugSettingChangedHandler(setting, [self](bool value) {
        auto alive = self.lock();
        if (!alive || *alive == nullptr) {
            return;
        }
        BoundToggleToDebugBool& bound = **alive;
        // Setting the toggle raises its change once more; that second round
        // sets the same value and must not set the toggle yet again.
        if (bound.m_Applying || !bound.m_SetIsOn) {
            return;
        }
        // When the user switches the toggle on, its event sets the setting, whose handler arrives
        // here and sets the toggle. If that raises the event again, the nested handler call finds
        // the flag set and returns.
        bound.m_Applying = true;
        try {
            bound.m_SetIsOn(value);
        } catch (...) {
            // Without this, one exception would leave the flag set and the toggle would ignore
            // every later change of the setting.
            bound.m_Applying = false;
            throw;
        }
        bound.m_Applying = false;
    });
}

void BoundToggleToDebugBool::OnDestroy()
{
    m_ToggleSubscription.Reset();
}

} // namespace diag
