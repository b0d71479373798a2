/*
 * Fills the debug panel's option container with callbacks that read and write settings through
 * DebugManager or run the progress tools. Because the callbacks ask the manager each time, the
 * panel has no second copy to keep in step. A separate subscription turns the panel's visibility
 * into pausing and resuming the game.
 */
#include "diagnostics_display/DebugOptions.h"

#include "engine/app/Time.h"

#include "diagnostics/DebugManager.h"
#include "engine/core/Log.h"
#include "engine/debugpanel/DebugPanel.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Player.h"
#include "simulation/SyncManager.h"

#include <vector>

namespace Varnel::Debug {

namespace {

constexpr const char* SETTINGS_CATEGORY = "Settings";
constexpr const char* PROGRESS_CATEGORY = "Progress";

} // namespace

DebugOptions::DebugOptions() : m_Container("Debug Options")
{
    // Each callback copies the setting, since the loop variable is gone by the time the panel
    // calls it.
    for (EDebugSetting setting : BOOL_SETTINGS) {
        m_Container.AddBool(
            EDebugSettingName(setting), [setting] { return GetBool(setting); },
            [setting](bool value) { SetBool(setting, value); }, SETTINGS_CATEGORY);
    }
    m_Container.AddFloat(
        EDebugSettingName(EDebugSetting::HideUnitCountTextWhenUnder), 0.0f, 50.0f,
        [] { return GetFloat(EDebugSetting::HideUnitCountTextWhenUnder); },
        [](float value) { SetFloat(EDebugSetting::HideUnitCountTextWhenUnder, value); }, SETTINGS_CATEGORY);
    m_Container.AddFloat(
        EDebugSettingName(EDebugSetting::RefreshUnitUIInterval), 0.0f, 5.0f,
        [] { return GetFloat(EDebugSetting::RefreshUnitUIInterval); },
        [](float value) { SetFloat(EDebugSetting::RefreshUnitUIInterval, value); }, SETTINGS_CATEGORY);
    // The actions capture this, which stays valid because the class cannot be copied and owns the
    // container.
    m_Container.AddAction(
        "UnlockAll", [this] { UnlockAll(); }, PROGRESS_CATEGORY);
    // Real time is used because the game is paused while the panel is shown.
    m_Container.AddAction(
        "ResetProgress", [this] { RequestResetProgress(engine::Time::UnscaledTimeSinceStart()); }, PROGRESS_CATEGORY);
}

bool DebugOptions::GetBool(EDebugSetting setting)
{
    return DebugManager::Instance().GetBoolDebugSetting(setting);
}

void DebugOptions::SetBool(EDebugSetting setting, bool value)
{
    DebugManager::Instance().SetBoolDebugSetting(setting, value);
}

float DebugOptions::GetFloat(EDebugSetting setting)
{
    return DebugManager::Instance().GetFloatDebugSetting(setting);
}

void DebugOptions::SetFloat(EDebugSetting setting, float value)
{
    DebugManager::Instance().SetFloatDebugSetting(setting, value);
}

void DebugOptions::UnlockAll()
{
    sim::Player& player = sim::Game::Instance().Player();
    // Indexes run from 0 to count - 1; with no levels only the log line is written.
    const int count = sim::Configs::GetLevelCount();
    for (int i = 0; i < count; ++i) {
        player.SetLevelBeatenIndex(i);
    }
    engine::Log::Info("All Levels Unlocked");
}

bool DebugOptions::RequestResetProgress(double now)
{
    // A negative time means no press is pending. After a press at 10.0, one at 14.0 resets because
    // 4 is within 5, while one at 16.0 only asks again and starts a new wait from 16.0.
    if (m_ResetArmedAt >= 0.0 && now - m_ResetArmedAt <= RESET_CONFIRM_SECONDS) {
        // Disarmed before the reset, so the next press has to ask again even if the reset throws.
        m_ResetArmedAt = -1.0;
        ResetProgress();
        return true;
    }
    m_ResetArmedAt = now;
    engine::Log::Warning("Press ResetProgress again within 5 seconds to erase every beaten level");
    return false;
}

void DebugOptions::ResetProgress()
{
    // The empty list has to be stored before Init, which reloads the player's progress; the other
    // way round the old levels would be loaded again.
    sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, std::vector<int>{});
    sim::Game::Instance().Player().Init();
    engine::Log::Info("Progress reset to none.");
}

void DebugOptions::OnPanelVisibilityChanged(bool visible)
{
    if (visible) {
        sim::Game::Instance().PauseGame();
    } else {
        sim::Game::Instance().UnPauseGame();
    }
}

void DebugOptions::ListenTo(engine::DebugPanel& panel)
{
    // The handler captures this, so the subscription is kept as a member and ends with the object.
    m_Visibility = engine::Subscription(
        panel.OnVisibilityChanged,
        panel.OnVisibilityChanged.Subscribe([this](bool visible) { OnPanelVisibilityChanged(visible); }));
}

} // namespace Varnel::Debug
