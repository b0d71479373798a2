/*
 * Lists the debug settings as an enum, as an array to loop over and as a table of names. The three
 * have to change together: the array decides which settings are restored, and the name becomes
 * part of the stored key.
 */
#pragma once

#include <array>
#include <cstdint>

namespace Varnel::Debug {

// The debug settings, in declaration order (the order of the first-run restore).
enum class EDebugSetting : std::int32_t {
    ShowFps = 0,
    ShowEnemyMoves = 1,
    ShowPlayerArrows = 2,
    ShowTownColliders = 3,
    BlurMenuBackground = 4,
    HideUnitCountTextWhenUnder = 5,
    RefreshUnitUIInterval = 6,
    ShowUI = 7,
};

// The size is fixed by hand. A value added to the enum but not here would not be restored, and a
// size larger than the list would fill the rest with value 0, ShowFps.
inline constexpr std::array<EDebugSetting, 8> ALL_DEBUG_SETTINGS{
    EDebugSetting::ShowFps,
    EDebugSetting::ShowEnemyMoves,
    EDebugSetting::ShowPlayerArrows,
    EDebugSetting::ShowTownColliders,
    EDebugSetting::BlurMenuBackground,
    EDebugSetting::HideUnitCountTextWhenUnder,
    EDebugSetting::RefreshUnitUIInterval,
    EDebugSetting::ShowUI,
};

// The enum name ("ShowUI"), which is also the last part of the stored key.
inline const char* EDebugSettingName(EDebugSetting setting)
{
    switch (setting) {
    case EDebugSetting::ShowFps:
        return "ShowFps";
    case EDebugSetting::ShowEnemyMoves:
        return "ShowEnemyMoves";
    case EDebugSetting::ShowPlayerArrows:
        return "ShowPlayerArrows";
    case EDebugSetting::ShowTownColliders:
        return "ShowTownColliders";
    case EDebugSetting::BlurMenuBackground:
        return "BlurMenuBackground";
    case EDebugSetting::HideUnitCountTextWhenUnder:
        return "HideUnitCountTextWhenUnder";
    case EDebugSetting::RefreshUnitUIInterval:
        return "RefreshUnitUIInterval";
    case EDebugSetting::ShowUI:
        return "ShowUI";
    }
    // Reached only by a value outside the enum, such as a cast 8.
    return "Unknown";
}

} // namespace Varnel::Debug
