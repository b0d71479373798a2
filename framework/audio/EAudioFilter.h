#pragma once

#include <cstdint>

namespace fw {

// The filters and fades a leaf of the category tree uses, as bits of its
// m_EnabledFilters.
enum class EAudioFilter : std::int32_t {
    None = 0,
    LowPass = 1,
    HighPass = 2,
    Reverb = 4,
    Echo = 8,
    Distortion = 16,
    Chorus = 32,
    FadeIn = 64,
    FadeOut = 128,
};

// What a fade changes.
enum class EFadeType : std::int32_t { VOLUME = 0, PITCH = 1 };

} // namespace fw
