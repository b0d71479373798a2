#pragma once

#include "engine/audio/AudioVoice.h"

#include <nlohmann/json.hpp>

#include <string>

namespace fw {

// 3D settings given to an audio source. The engine source uses the distances,
// pan, roll-off and spatial blend; the Doppler level, spread and the two
// spatialize switches are kept for the authoring data (the engine has no such
// controls). A plain value.
struct AudioSource3DData {
    float dopplerLevel = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float panStereo = 0.0f;
    engine::EAudioRolloffMode rolloffMode = engine::EAudioRolloffMode::Logarithmic;
    float spread = 0.0f;
    float spatialBlend = 0.0f;
    bool spatialize = false;
    bool spatializePostEffects = false;

    AudioSource3DData() = default;
    AudioSource3DData(float dopplerLevel, float minDistance, float maxDistance, float panStereo,
                      engine::EAudioRolloffMode rolloffMode, float spread, float spatialBlend, bool spatialize,
                      bool spatializePostEffects)
        : dopplerLevel(dopplerLevel), minDistance(minDistance), maxDistance(maxDistance), panStereo(panStereo),
          rolloffMode(rolloffMode), spread(spread), spatialBlend(spatialBlend), spatialize(spatialize),
          spatializePostEffects(spatializePostEffects)
    {
    }

    // Keys are the field names; roll-off is 0 (logarithmic) or 1 (linear).
    static AudioSource3DData FromJson(const nlohmann::json& json, const std::string& where);
    nlohmann::json ToJson() const;
};

} // namespace fw
