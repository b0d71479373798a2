#pragma once

#include "diagnostics/EDebugSetting.h"
#include "engine/core/Event.h"
#include "engine/debugpanel/DebugOptionContainer.h"

namespace engine {
class DebugPanel;
}

namespace Varnel::Debug {

// The option object of the debug panel: the six bool and two float debug
// settings, each read and written through DebugManager under its own name,
// and the two progress tools UnlockAll and ResetProgress. It pauses the game
// while the panel it listens to is shown and resumes it when the panel is
// hidden. Owned by the panel binding (diag::DebugPanelBinding); it stores no
// setting values of its own and never touches the panel except through its
// visibility event.
class DebugOptions {
public:
    DebugOptions();
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    // The bool and float properties, by setting.
    static bool GetBool(EDebugSetting setting);
    static void SetBool(EDebugSetting setting, bool value);
    static float GetFloat(EDebugSetting setting);
    static void SetFloat(EDebugSetting setting, float value);

    // Marks every level of the level list as beaten, in order.
    void UnlockAll();
    // Forgets every beaten level and reloads the (now empty) progress.
    void ResetProgress();
    // The panel's ResetProgress button: erasing every beaten level takes two
    // presses within RESET_CONFIRM_SECONDS (`now` in seconds of real time);
    // the first only asks. True when it reset.
    bool RequestResetProgress(double now);
    static constexpr double RESET_CONFIRM_SECONDS = 5.0;

    // Shown: Game::PauseGame(); hidden: Game::UnPauseGame().
    void OnPanelVisibilityChanged(bool visible);
    // Follows that panel's visibility until StopListening or destruction.
    void ListenTo(engine::DebugPanel& panel);
    void StopListening() { m_Visibility.Reset(); }

    engine::DebugOptionContainer& Container() { return m_Container; }

    static constexpr EDebugSetting BOOL_SETTINGS[] = {
        EDebugSetting::ShowFps,           EDebugSetting::ShowEnemyMoves,     EDebugSetting::ShowPlayerArrows,
        EDebugSetting::ShowTownColliders, EDebugSetting::BlurMenuBackground, EDebugSetting::ShowUI,
    };

private:
    engine::DebugOptionContainer m_Container;
    engine::Subscription m_Visibility;
    double m_ResetArmedAt = -1.0;
};

} // namespace Varnel::Debug
