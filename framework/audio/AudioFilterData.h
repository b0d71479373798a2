#pragma once

#include "engine/audio/AudioReverbFilter.h"
#include "framework/AnimationCurve.h"
#include "framework/audio/EAudioFilter.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class AudioChorusFilter;
class AudioDistortionFilter;
class AudioEchoFilter;
class AudioHighPassFilter;
class AudioLowPassFilter;
} // namespace engine

// The settings records of a leaf's filters and fades. Plain values stored with
// the leaf (no defaults: a new record holds zeros and no curve). Each filter
// record writes itself into the engine's filter component (SetToFilter); the
// fade records are read by the clip player's fades. From/ToJson use the field
// names below as keys; a missing key keeps 0, a wrong type is a DataError
// naming `where`.
namespace fw {

struct AudioLowPassFilterData {
    AnimationCurve customCutoffCurve; // kept for the authoring data; the engine filter has no curve input
    float cutoffFrequency = 0.0f;
    float lowpassResonanceQ = 0.0f;

    void SetToFilter(engine::AudioLowPassFilter& filter) const;
    static AudioLowPassFilterData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

struct AudioHighPassFilterData {
    float cutoffFrequency = 0.0f;
    float highpassResonanceQ = 0.0f;

    void SetToFilter(engine::AudioHighPassFilter& filter) const;
    static AudioHighPassFilterData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

struct AudioChorusFilterData {
    float delay = 0.0f;
    float depth = 0.0f;
    float dryMix = 0.0f;
    float rate = 0.0f;
    float wetMix1 = 0.0f;
    float wetMix2 = 0.0f;
    float wetMix3 = 0.0f;

    void SetToFilter(engine::AudioChorusFilter& filter) const;
    static AudioChorusFilterData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

struct AudioDistortionFilterData {
    float DistortionLevel = 0.0f;

    void SetToFilter(engine::AudioDistortionFilter& filter) const;
    static AudioDistortionFilterData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

struct AudioEchoFilterData {
    float decayRatio = 0.0f;
    float delay = 0.0f;
    float dryMix = 0.0f;
    float wetMix = 0.0f;

    void SetToFilter(engine::AudioEchoFilter& filter) const;
    static AudioEchoFilterData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

struct AudioReverbFilterData {
    float decayHFRatio = 0.0f;
    float decayTime = 0.0f;
    float density = 0.0f;
    float diffusion = 0.0f;
    float dryLevel = 0.0f;
    float hfReference = 0.0f;
    float lfReference = 0.0f;
    float reflectionsDelay = 0.0f;
    float reflectionsLevel = 0.0f;
    float reverbDelay = 0.0f;
    float reverbLevel = 0.0f;
    engine::EAudioReverbPreset reverbPreset = engine::EAudioReverbPreset::Off;
    float room = 0.0f;
    float roomHF = 0.0f;
    float roomLF = 0.0f;

    void SetToFilter(engine::AudioReverbFilter& filter) const;
    static AudioReverbFilterData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

// A fade over the time of its curve's last key, on volume or pitch.
struct AudioFadeFilterData {
    AnimationCurve Fade;
    EFadeType Type = EFadeType::VOLUME;

    static AudioFadeFilterData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

using AudioFadeInFilterData = AudioFadeFilterData;
using AudioFadeOutFilterData = AudioFadeFilterData;

} // namespace fw
