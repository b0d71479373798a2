/*
 * Builds the world the audio tests run in, where time moves only when a test asks for it. The free
 * functions make clips and category tree JSON; the AudioScene constructor loads that JSON, wires
 * pool, manager and adapter under one root and then switches the root on. After that Play starts a
 * sound by leaf ID, while Frame and Run move the engine clock, the scene and the audio system
 * forward together in steps of FRAME. Limits in the tests are therefore met to the nearest tenth
 * of a second.
 */
#pragma once

// A small audio scene for the audio framework tests: a null-device audio
// system, a mixer with an "SFX" group, a category tree given as stored JSON,
// the audio scene object (adapter, global audio manager, clip player pool)
// and an asset manager that serves clips made in code by resource path.

#include "engine/app/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "framework/AssetManager.h"
#include "framework/ObjectPool.h"
#include "framework/audio/AudioClipPlayer.h"
#include "framework/audio/AudioManagerData.h"
#include "framework/audio/AudioManagerProjectAdapter.h"
#include "framework/audio/AudioPreferences.h"
#include "framework/audio/AudioSourceComponent.h"
#include "framework/audio/GameSoundNumberMap.h"
#include "framework/audio/GlobalAudioManager.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rs::test::audio {

// Makes a clip of constant samples at 48000 frames a second, so 2 s gives 96000 samples. The name
// matters: tests recognise the playing clip by it.
inline std::shared_ptr<const engine::AudioClip> Tone(const std::string& name, float seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * 48000.0f);
    return engine::AudioClip::Create(name, std::vector<float>(frames, 0.25f), 1, 48000);
}

inline nlohmann::json Node(const std::string& id, int uniqueId, int parent, int order, nlohmann::json extra = {})
{
    nlohmann::json n = {{"m_ID", id}, {"m_UniqueId", uniqueId}, {"m_ParentUniqueId", parent}, {"m_OrderIdx", order}};
    // The default extra is a JSON null, which update() would reject with an exception. Keys in
    // extra replace the basic ones of the same name.
    if (extra.is_object()) {
        n.update(extra);
    }
    return n;
}

inline nlohmann::json Clips(std::vector<std::string> paths, nlohmann::json extra = nlohmann::json::object())
{
    extra["m_AudioData"] = paths;
    return extra;
}

// The tree: Master(bus Master) > SFX(bus SFX) > Hit, Cool, Loop, Fade, Empty,
// Three; Master > Voice > Voice_Cats; Master > Ambient (blocked by Voice) >
// Wind; Master > UIButtonClick (the game's number), GEN_Missing_Sound.
inline nlohmann::json StandardTree()
{
    // The curve keys run from 0 at 0 s to 1 at 0.5 s, which makes the fade last half a second;
    // fadeOut is its mirror.
    const nlohmann::json fade = {{"Fade", {{{"time", 0.0}, {"value", 0.0}}, {{"time", 0.5}, {"value", 1.0}}}},
                                 {"Type", 0}};
    const nlohmann::json fadeOut = {{"Fade", {{{"time", 0.0}, {"value", 1.0}}, {{"time", 0.5}, {"value", 0.0}}}},
                                    {"Type", 0}};
    // Nodes point to their parent by unique ID, so Voice_Cats (21) sits under Voice (20), the ID
    // that Ambient lists as its blocker. Clip paths come both as full asset paths and as short
    // ones; without folder prefix and extension they must match a key of AudioScene::clips. The
    // extra braces around a filters holder make it an array with one object. Fade enables 64 and
    // 128 and supplies two curves, QuietFade enables 64 alone and supplies only FadeIn.
    nlohmann::json tree = nlohmann::json::array({
        Node("Master", 1, -1, -1, {{"m_DefaultBus", "Master"}, {"m_Depth", 0}}),
        Node("SFX", 3, 1, 0, {{"m_DefaultBus", "SFX"}}),
        Node("Hit", 10, 3, 0, Clips({"Assets/Audio/Resources/Sfx/Hit.wav"})),
        Node("Cool", 11, 3, 1, Clips({"Assets/Audio/Resources/Sfx/Short.wav"}, {{"m_NextAllowedAudioDelay", 0.5}})),
        Node("Loop", 12, 3, 2, Clips({"Assets/Audio/Resources/Sfx/Hit.wav"}, {{"m_Loop", true}})),
        Node("Fade", 13, 3, 3,
             Clips({"Assets/Audio/Resources/Sfx/Long.wav"},
                   {{"m_EnabledFilters", 64 | 128}, {"m_FiltersHolder", {{{"FadeIn", fade}, {"FadeOut", fadeOut}}}}})),
        Node("QuietFade", 17, 3, 7,
             Clips({"Assets/Audio/Resources/Sfx/Long.wav"},
                   {{"m_Volume", 0.6}, {"m_EnabledFilters", 64}, {"m_FiltersHolder", {{{"FadeIn", fade}}}}})),
        Node("Empty", 14, 3, 4),
        Node("Three", 15, 3, 5, Clips({"Sfx/A.wav", "Sfx/B.wav", "Sfx/C.wav"}, {{"m_SoundRandomization", true}})),
        Node("LowPassed", 16, 3, 6,
             Clips({"Sfx/Short.wav"},
                   {{"m_EnabledFilters", 1}, {"m_FiltersHolder", {{{"LowPass", {{"cutoffFrequency", 800.0}}}}}}})),
        Node("Voice", 20, 1, 1),
        Node("Voice_Cats", 21, 20, 0, Clips({"Assets/Resources/Vo/Cats.wav"})),
        Node("Ambient", 30, 1, 2, {{"m_BlockedByCategoryIds", {20}}}),
        Node("Wind", 31, 30, 0, Clips({"Sfx/Short.wav"})),
        Node("UIButtonClick", 298325950, 1, 3, Clips({"Sfx/Short.wav"})),
        Node("GEN_Missing_Sound", 50, 1, 4, Clips({"Sfx/Short.wav"})),
    });
    return {{"kind", "AudioManagerData"}, {"m_SavedTree", tree}};
}

class AudioScene {
public:
    static constexpr float FRAME = 0.1f;

    explicit AudioScene(nlohmann::json data = StandardTree(), int poolCap = 500)
    {
        // The engine's step has to equal the one Frame() passes to the audio system, or fades and
        // clips would run on different clocks.
        engine::Time::SetFixedFrameTime(FRAME);
        engine::AudioSystemSettings settings;
        settings.mode = engine::EAudioDeviceMode::Null;
        system = std::make_unique<engine::AudioSystem>(settings);
        sfx = &system->Mixer().AddGroup("SFX", system->Mixer().Master());
        system->Mixer().ExposeParameter("SfxVolume", *sfx);
        clips["Sfx/Hit"] = Tone("Hit", 2.0f);
        clips["Sfx/Short"] = Tone("Short", 0.3f);
        clips["Sfx/Long"] = Tone("Long", 3.0f);
        clips["Sfx/A"] = Tone("A", 0.3f);
        clips["Sfx/B"] = Tone("B", 0.3f);
        clips["Sfx/C"] = Tone("C", 0.3f);
        clips["Vo/Cats"] = Tone("Cats", 1.0f);
        assets = std::make_unique<fw::AssetManager>(std::vector<std::filesystem::path>{});
        // The loader captures this, so the scene object must stay where it was built. An unknown
        // path gives null, as for a missing asset.
        assets->RegisterLoader<engine::AudioClip>("AudioClip", [this](const std::string& path) {
            const auto it = clips.find(path);
            return it == clips.end() ? nullptr : std::shared_ptr<const void>(it->second);
        });
        auto prefs = std::make_unique<fw::AudioPreferences>();
        preferences = prefs.get();
        // Ownership moves away here, which is why the raw pointer for the tests was taken first.
        fw::AudioPreferences::SetInstance(std::move(prefs));

        root = scene.CreateGameObject("Audio");
        // The root stays off until the manager has its data, pool and asset manager. Switching it
        // on earlier would start the components before those pointers are set.
        root->SetActive(false);
        adapter = root->AddComponent<fw::AudioManagerProjectAdapter>();
        adapter->Construct(&helper);
        engine::GameObject* gamObject = scene.CreateGameObject("GlobalAudioManager", root);
        manager = gamObject->AddComponent<fw::GlobalAudioManager>();
        engine::GameObject* dataObject = scene.CreateGameObject("AudioManagerData", root);
        audioData = dataObject->AddComponent<fw::AudioManagerData>();
        audioData->LoadJson(data, &system->Mixer(), "test");
        engine::GameObject* poolObject = scene.CreateGameObject("AudioClipPlayerPool", root);
        pool = poolObject->AddComponent<fw::ObjectPool>();
        // A test can pass a small cap to see what happens when no player is free.
        pool->m_MaxInstanceAmount = poolCap;
        engine::AudioSystem* sys = system.get();
        pool->m_ObjectTemplate =
            fw::ObjectTemplate::Make("AudioClipPlayer", [sys](engine::Scene& s, engine::GameObject* parent) {
                engine::GameObject* o = s.CreateGameObject("AudioClipPlayer", parent);
                o->AddComponent<fw::AudioSourceComponent>(*sys);
                o->AddComponent<fw::AudioClipPlayer>();
                return o;
            });
        manager->m_AudioData = audioData;
        manager->m_AudioClipPlayerPool = pool;
        manager->assetManager = assets.get();
        root->SetActive(true);
    }

    void Frame()
    {
        // Time moves first so that components see the new frame's time; the audio system then
        // catches up by the same amount.
        engine::Time::Advance();
        scene.RunFrame();
        system->AdvanceTime(FRAME);
    }
    void Run(float seconds)
    {
        // Rounds to the nearest whole frame, since a float division such as 0.3 / 0.1 may land
        // just under 3. Less than half a frame, such as 0.04 s, runs nothing.
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    // Goes straight to the manager by leaf ID, past the adapter and its number map.
    fw::AudioClipHandlePtr Play(const std::string& id)
    {
        fw::PlayConfig c;
        c.SoundID = id;
        return manager->PlayAudio(c);
    }

    std::unique_ptr<engine::AudioSystem> system;
    engine::AudioMixerGroup* sfx = nullptr;
    // Declared before assets, whose loader looks clips up here, so the map is destroyed after it.
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    std::unique_ptr<fw::AssetManager> assets;
    fw::AudioPreferences* preferences = nullptr;
    // The adapter is given this object's address; declared before the scene, it outlives the
    // adapter.
    fw::ProjectSpecificAudioHelper helper;
    // Declared after the system: the scene's sources go first.
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    fw::AudioManagerProjectAdapter* adapter = nullptr;
    fw::GlobalAudioManager* manager = nullptr;
    fw::AudioManagerData* audioData = nullptr;
    fw::ObjectPool* pool = nullptr;
};

} // namespace rs::test::audio
