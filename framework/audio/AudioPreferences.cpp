/*
 * Reads, writes and holds the audio configuration. FromJson starts from an object with the default
 * values and overwrites only the keys that are present, while a key of the wrong type raises a
 * DataError that names its place. Instance loads the asset on first use and keeps its own copy in
 * a static slot shared with SetInstance and ResetClassWide. A failed load is logged and replaced
 * by the defaults, so callers get a usable object either way.
 */
#include "framework/audio/AudioPreferences.h"

#include "diagnostics/D.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "framework/AssetObjectHelper.h"

namespace fw {

namespace {

std::unique_ptr<AudioPreferences>& Loaded()
{
    static std::unique_ptr<AudioPreferences> loaded;
    return loaded;
}

const bool registered = engine::ClassWide::Register("AudioPreferences", [] { AudioPreferences::ResetClassWide(); });

// A missing key gives the fallback, but a key that is present with another type, null included,
// throws. The message joins place and key, as in "AudioPreferences.Default3DSettings.minDistance:
// expected a number".
float Number(const nlohmann::json& j, const char* key, const std::string& where, float fallback)
{
    const auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw engine::DataError(where + "." + key + ": expected a number");
    }
    return it->get<float>();
}

bool Bool(const nlohmann::json& j, const char* key, const std::string& where, bool fallback)
{
    const auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        throw engine::DataError(where + "." + key + ": expected true or false");
    }
    return it->get<bool>();
}

std::string Text(const nlohmann::json& j, const char* key, const std::string& where, const std::string& fallback)
{
    const auto it = j.find(key);
    if (it == j.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        throw engine::DataError(where + "." + key + ": expected a text");
    }
    return it->get<std::string>();
}

} // namespace

AudioSource3DData AudioSource3DData::FromJson(const nlohmann::json& json, const std::string& where)
{
    if (!json.is_object()) {
        throw engine::DataError(where + ": expected an object");
    }
    AudioSource3DData d;
    d.dopplerLevel = Number(json, "dopplerLevel", where, d.dopplerLevel);
    d.minDistance = Number(json, "minDistance", where, d.minDistance);
    d.maxDistance = Number(json, "maxDistance", where, d.maxDistance);
    d.panStereo = Number(json, "panStereo", where, d.panStereo);
    // The mode is read as a float, and 0 and 1 are exact in that type, so plain comparison works;
    // 0.5 or 2 is refused.
    const float mode = Number(json, "rolloffMode", where, 0.0f);
    if (mode != 0.0f && mode != 1.0f) {
        throw engine::DataError(where + ".rolloffMode: expected 0 (logarithmic) or 1 (linear)");
    }
    d.rolloffMode = mode == 0.0f ? engine::EAudioRolloffMode::Logarithmic : engine::EAudioRolloffMode::Linear;
    d.spread = Number(json, "spread", where, d.spread);
    d.spatialBlend = Number(json, "spatialBlend", where, d.spatialBlend);
    d.spatialize = Bool(json, "spatialize", where, d.spatialize);
    d.spatializePostEffects = Bool(json, "spatializePostEffects", where, d.spatializePostEffects);
    return d;
}

// The roll-off is written as the enum's own number, so FromJson reads it back correctly only while
// Logarithmic is 0 and Linear is 1.
nlohmann::json AudioSource3DData::ToJson() const
{
    return {{"dopplerLevel", dopplerLevel},
            {"minDistance", minDistance},
            {"maxDistance", maxDistance},
            {"panStereo", panStereo},
            {"rolloffMode", static_cast<int>(rolloffMode)},
            {"spread", spread},
            {"spatialBlend", spatialBlend},
            {"spatialize", spatialize},
            {"spatializePostEffects", spatializePostEffects}};
}

// A newly constructed object has no Default3DSettings at all, and GlobalAudioManager then leaves
// out its default 3D step; after Reset the step applies.
void AudioPreferences::Reset()
{
    Default3DSettings =
        AudioSource3DData(1.0f, 100.0f, 20000.0f, 1.0f, engine::EAudioRolloffMode::Logarithmic, 0.0f, 1.0f, true, true);
}

AudioPreferences AudioPreferences::FromJson(const engine::JsonAsset& asset)
{
    const std::string where = asset.path.empty() ? std::string(RESOURCE_PATH) : asset.path;
    const auto& j = asset.data;
    AudioPreferences p;
    p.AudioManagerProjectSpecificFolder =
        Text(j, "AudioManagerProjectSpecificFolder", where, p.AudioManagerProjectSpecificFolder);
    p.AudioManagerDataAssetName = Text(j, "AudioManagerDataAssetName", where, p.AudioManagerDataAssetName);
    p.AudioEnumName = Text(j, "AudioEnumName", where, p.AudioEnumName);
    p.MissingSoundTriggerId = Text(j, "MissingSoundTriggerId", where, p.MissingSoundTriggerId);
    p.PlayMissingSound = Bool(j, "PlayMissingSound", where, p.PlayMissingSound);
    // An explicit null counts as absent here, unlike in the other keys, and leaves the optional
    // empty.
    if (const auto it = j.find("Default3DSettings"); it != j.end() && !it->is_null()) {
        p.Default3DSettings = AudioSource3DData::FromJson(*it, where + ".Default3DSettings");
    }
    return p;
}

nlohmann::json AudioPreferences::ToJson() const
{
    nlohmann::json j = {{"kind", KIND},
                        {"AudioManagerProjectSpecificFolder", AudioManagerProjectSpecificFolder},
                        {"AudioManagerDataAssetName", AudioManagerDataAssetName},
                        {"AudioEnumName", AudioEnumName},
                        {"MissingSoundTriggerId", MissingSoundTriggerId},
                        {"PlayMissingSound", PlayMissingSound}};
    // The key is left out when there are no settings, so that reading the result back gives an
    // empty optional again.
    if (Default3DSettings) {
        j["Default3DSettings"] = Default3DSettings->ToJson();
    }
    return j;
}

// The reference stays valid until SetInstance or ResetClassWide replaces the object. After a read
// error the pointer is still null, so the defaults branch runs too and both messages are logged.
AudioPreferences& AudioPreferences::Instance()
{
    auto& loaded = Loaded();
    if (!loaded) {
        std::shared_ptr<AudioPreferences> asset;
        try {
            asset = AssetObjectHelper::LoadOrCreateConfigAsset<AudioPreferences>(RESOURCE_PATH);
        } catch (const std::exception& e) {
            diag::D::AudioError()(std::string("AudioPreferences could not be read: ") + e.what(), nullptr);
        }
        if (asset) {
            loaded = std::make_unique<AudioPreferences>(*asset);
        } else {
            diag::D::AudioWarning()("No AudioPreferences asset found; using the defaults", nullptr);
            loaded = std::make_unique<AudioPreferences>();
        }
    }
    return *loaded;
}

// Frees the previous object, which ends references taken from Instance(). GlobalAudioManager keeps
// such an address from its Awake, so a replacement belongs before that. Passing null makes the
// next Instance() load the asset again.
void AudioPreferences::SetInstance(std::unique_ptr<AudioPreferences> preferences)
{
    Loaded() = std::move(preferences);
}

void AudioPreferences::ResetClassWide()
{
    Loaded().reset();
}

} // namespace fw
