#pragma once

#include "framework/audio/AudioFilterData.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace fw {

// The filter and fade settings of one leaf: one record or none per kind. A
// plain value held by its AudioManagerCategory.
struct AudioFiltersHolder {
    std::optional<AudioChorusFilterData> Chorus;
    std::optional<AudioDistortionFilterData> Distortion;
    std::optional<AudioEchoFilterData> Echo;
    std::optional<AudioFadeInFilterData> FadeIn;
    std::optional<AudioFadeOutFilterData> FadeOut;
    std::optional<AudioHighPassFilterData> HighPass;
    std::optional<AudioLowPassFilterData> LowPass;
    std::optional<AudioReverbFilterData> Reverb;

    static AudioFiltersHolder FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

} // namespace fw
