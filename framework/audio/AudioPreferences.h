#pragma once

#include "engine/core/Resources.h"
#include "framework/audio/AudioSource3DData.h"

#include <memory>
#include <optional>
#include <string>

namespace fw {

// The audio framework's configuration asset (kind "AudioPreferences", resource
// path "AudioPreferences"), loaded on first use of Instance() and kept for the
// whole run. A missing asset is reported once and the defaults are used, so
// sound never fails for want of it. Class-wide; never written at run time.
class AudioPreferences {
public:
    static constexpr const char* KIND = "AudioPreferences";
    static constexpr const char* RESOURCE_PATH = "AudioPreferences";
    static constexpr const char* ProjectSpecificAudioManagerInstallerName = "ProjectSpecificAudioManagerInstaller";

    std::string AudioManagerProjectSpecificFolder = "Assets/qel/Audio/";
    std::string AudioManagerDataAssetName = "AudioManagerData";
    std::string AudioEnumName = "AudioList";
    std::string MissingSoundTriggerId = "GEN_Missing_Sound";
    bool PlayMissingSound = false;
    std::optional<AudioSource3DData> Default3DSettings;

    // The authoring tool's reset: the default 3D settings.
    void Reset();

    static AudioPreferences FromJson(const engine::JsonAsset& asset);
    nlohmann::json ToJson() const;

    static AudioPreferences& Instance();
    // Replaces the loaded instance (tests, tools).
    static void SetInstance(std::unique_ptr<AudioPreferences> preferences);
    static void ResetClassWide();
};

} // namespace fw
