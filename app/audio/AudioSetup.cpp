/*
 * Builds the game's sound: an output device with a mixer, a tree of scene objects that plays
 * clips, and the bridge through which the simulation's audio calls reach that tree. Install runs
 * Build once and then publishes the set-up through Current; from there on, volume changes go to
 * the saved settings and to the mixer alike. The Application owns the audio system, the scene owns
 * the objects, and the set-up itself owns the bridge. Shutdown undoes the links in reverse, and
 * may be started by the Application's hook, by the release of that hook or by the set-up's own
 * destructor, whichever comes first.
 */
#include "app/audio/AudioSetup.h"

#include "app/audio/GameAudioBridge.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/AssetManager.h"
#include "framework/ObjectPool.h"
#include "framework/ObjectTemplate.h"
#include "framework/audio/AudioClipPlayer.h"
#include "framework/audio/AudioManagerData.h"
#include "framework/audio/AudioManagerInstaller.h"
#include "framework/audio/AudioManagerProjectAdapter.h"
#include "framework/audio/AudioSourceComponent.h"
#include "framework/audio/GlobalAudioManager.h"
#include "simulation/GameAudio.h"
#include "simulation/SyncManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

namespace {

AudioSetup* g_Current = nullptr;

const bool registered = engine::ClassWide::Register("AudioSetup", [] { g_Current = nullptr; });

float ClampVolume(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

// Held by the Application's shutdown hook: when the hook runs, or when the
// Application drops its hooks (before its scene goes), the set-up is shut
// down while its scene objects still exist.
struct AudioSetup::ShutdownGuard {
    // Null once the set-up has shut down or been destroyed, which turns both the hook and the
    // destructor below into no-ops.
    AudioSetup* setup = nullptr;
    ~ShutdownGuard()
    {
        if (setup != nullptr) {
            setup->Shutdown();
        }
    }
};

// The caller owns the result. Current returns it only after Build has finished, so code that runs
// during Build does not see a half-made set-up.
std::unique_ptr<AudioSetup> AudioSetup::Install(engine::Application& application, engine::Scene& scene)
{
    std::unique_ptr<AudioSetup> setup(new AudioSetup(application, scene));
    setup->Build();
    g_Current = setup.get();
    return setup;
}

AudioSetup* AudioSetup::Current()
{
    return g_Current;
}

AudioSetup::AudioSetup(engine::Application& application, engine::Scene& scene)
    : m_Application(application), m_Scene(scene)
{
}

AudioSetup::~AudioSetup()
{
    // Cuts the link first, since the hook can outlive this object and would otherwise call into
    // freed memory.
    if (const auto guard = m_Guard.lock()) {
        guard->setup = nullptr;
    }
    Shutdown();
}

void AudioSetup::Build()
{
    engine::AudioSystemSettings settings;
    settings.mode = m_Application.Headless() ? engine::EAudioDeviceMode::Null : engine::EAudioDeviceMode::Device;
    settings.sampleRate = SAMPLE_RATE;
    m_Application.SetAudio(std::make_unique<engine::AudioSystem>(settings));
    // A borrowed pointer: the Application keeps the system, so this set-up must not delete it.
    m_System = m_Application.Audio();
    engine::Log::Info(std::string("Audio output: ") + (m_System->IsNullDevice() ? "null device" : "sound device") +
                      " at " + std::to_string(m_System->SampleRate()) + " Hz");
    if (const std::string& capture = m_Application.Options().audioCapturePath; !capture.empty()) {
        m_System->StartCapture(capture, engine::EWavSampleFormat::Float32);
        engine::Log::Info("Capturing the sound output to " + capture);
    }

    engine::AudioMixer& mixer = m_System->Mixer();
    engine::AudioMixerGroup& music = mixer.AddGroup("Music", mixer.Master());
    engine::AudioMixerGroup& sfx = mixer.AddGroup("SFX", mixer.Master());
    mixer.AddGroup("VO", mixer.Master());
    // The volume setters reach the groups through these names. VO gets no parameter, so neither
    // volume changes it.
    mixer.ExposeParameter(MUSIC_PARAMETER, music);
    mixer.ExposeParameter(SFX_PARAMETER, sfx);

    // Built inactive so every link is set before the components wake: the
    // adapter looks for the manager among its children, and the manager
    // rebuilds the tree from the data when it wakes.
    m_Root = m_Scene.CreateGameObject("Audio");
    m_Root->SetActive(false);
    m_Adapter = m_Root->AddComponent<fw::AudioManagerProjectAdapter>();
    auto* installer = m_Root->AddComponent<fw::ProjectSpecificAudioManagerInstaller>();
    auto* context = m_Root->AddComponent<engine::SceneContext>();

    engine::GameObject* managerObject = m_Scene.CreateGameObject("GlobalAudioManager", m_Root);
    m_Manager = managerObject->AddComponent<fw::GlobalAudioManager>();
    m_Manager->SetMainMixer(&mixer);

    engine::GameObject* dataObject = m_Scene.CreateGameObject("AudioManagerData", managerObject);
    auto* data = dataObject->AddComponent<fw::AudioManagerData>();
    // A failed load does not stop the build: the links below are still made, so callers need no
    // special case for silence.
    if (!data->LoadAsset(DATA_ASSET, &mixer)) {
        engine::Log::Warning(std::string("The audio data '") + DATA_ASSET + "' did not load: the game runs silent");
    }

    engine::GameObject* poolObject = m_Scene.CreateGameObject("AudioClipPlayerPool", managerObject);
    m_Pool = poolObject->AddComponent<fw::ObjectPool>();
    m_Pool->m_MaxInstanceAmount = PLAYER_POOL_CAP;
    // The factory captures this copy of the pointer instead of `this`, so making a player does not
    // depend on the set-up object.
    engine::AudioSystem* system = m_System;
    m_Pool->m_ObjectTemplate =
        fw::ObjectTemplate::Make("AudioClipPlayer", [system](engine::Scene& s, engine::GameObject* parent) {
            engine::GameObject* o = s.CreateGameObject("AudioClipPlayer", parent);
            o->AddComponent<fw::AudioSourceComponent>(*system);
            o->AddComponent<fw::AudioClipPlayer>();
            return o;
        });
    m_Manager->m_AudioData = data;
    m_Manager->m_AudioClipPlayerPool = m_Pool;
    m_Root->SetActive(true);

    context->AddInstaller(*installer);
    context->Run();
    // Clips are made at the output's rate once, when loaded.
    if (auto* assets = dynamic_cast<fw::AssetManager*>(m_Manager->assetManager)) {
        // Takes the rate the system reports rather than the one requested in the settings.
        assets->SetClipSampleRate(m_System->SampleRate());
    }

    m_Bridge = std::make_unique<GameAudioBridge>(*m_Adapter);
    // The simulation gets a raw pointer while m_Bridge keeps ownership, so Shutdown has to
    // withdraw it before freeing the bridge.
    sim::SetGameAudio(m_Bridge.get());
    ApplyStoredVolumes();

    auto guard = std::make_shared<ShutdownGuard>();
    guard->setup = this;
    // Only a weak reference is kept here; the hook holds the strong one. Dropping the hook
    // therefore destroys the guard, which shuts the set-up down even if the hook never ran.
    m_Guard = guard;
    auto& hooks = m_Application.GetHooks();
    // An earlier shutdown hook is kept and runs first, while the sound is still up.
    hooks.shutdown = [previous = std::move(hooks.shutdown), guard](engine::Application& app) {
        if (previous) {
            previous(app);
        }
        if (guard->setup != nullptr) {
            guard->setup->Shutdown();
        }
    };
}

void AudioSetup::ApplyStoredVolumes()
{
    const auto stored = [](const char* key) {
        const float value = sim::SyncManager::GetFloat(key, 1.0f);
        // A key with no value gives full volume, and so does NaN or infinity; clamping alone would
        // let NaN through. A stored 1.7 becomes 1 and -0.2 becomes 0.
        return std::isfinite(value) ? ClampVolume(value) : 1.0f;
    };
    m_MusicVolume = stored(MUSIC_VOLUME_KEY);
    m_EffectsVolume = stored(SFX_VOLUME_KEY);
    Mixer().SetFloat(MUSIC_PARAMETER, VolumeToDb(m_MusicVolume));
    Mixer().SetFloat(SFX_PARAMETER, VolumeToDb(m_EffectsVolume));
}

void AudioSetup::SetMusicVolume(float volume)
{
    if (!std::isfinite(volume)) {
        engine::Log::Warning("Music volume ignored: not a number");
        return;
    }
    m_MusicVolume = ClampVolume(volume);
    sim::SyncManager::SetFloat(MUSIC_VOLUME_KEY, m_MusicVolume);
    if (m_System != nullptr) {
        Mixer().SetFloat(MUSIC_PARAMETER, VolumeToDb(m_MusicVolume));
    }
}

void AudioSetup::SetEffectsVolume(float volume)
{
    if (!std::isfinite(volume)) {
        engine::Log::Warning("Effects volume ignored: not a number");
        return;
    }
    m_EffectsVolume = ClampVolume(volume);
    sim::SyncManager::SetFloat(SFX_VOLUME_KEY, m_EffectsVolume);
    // Before Build there is no mixer, so the value is only remembered and saved.
    if (m_System != nullptr) {
        Mixer().SetFloat(SFX_PARAMETER, VolumeToDb(m_EffectsVolume));
    }
}

// Turns a linear volume into decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. Zero
// has no finite logarithm, so it maps straight to the mixer's floor, which also bounds very small
// volumes.
float AudioSetup::VolumeToDb(float volume)
{
    const float v = ClampVolume(volume);
    if (v <= 0.0f) {
        return engine::AudioMixer::MIN_DB;
    }
    return std::max(engine::AudioMixer::MIN_DB, 20.0f * std::log10(v));
}

engine::AudioMixer& AudioSetup::Mixer() const
{
    return m_System->Mixer();
}

void AudioSetup::Shutdown()
{
    if (m_ShutDown) {
        return;
    }
    // Set before the teardown starts, so a repeated or nested call returns at once.
    m_ShutDown = true;
    // A set-up installed later stays current when an older one shuts down.
    if (g_Current == this) {
        g_Current = nullptr;
    }
    // When the guard's own destructor is the caller, the weak reference has already expired and
    // there is nothing to clear.
    if (const auto guard = m_Guard.lock()) {
        guard->setup = nullptr;
    }
    // The model must not reach the adapter once it is gone.
    if (m_Bridge && &sim::GameAudio() == m_Bridge.get()) {
        sim::SetGameAudio(nullptr);
    }
    m_Bridge.reset();
    // Playback stops while the adapter still exists; destroying the root next takes the adapter,
    // manager and pool with it, hence the cleared pointers.
    if (m_Adapter != nullptr) {
        m_Adapter->StopAllAudio();
    }
    if (m_Root != nullptr) {
        m_Scene.Destroy(m_Root);
    }
    m_Root = nullptr;
    m_Adapter = nullptr;
    m_Manager = nullptr;
    m_Pool = nullptr;
    // The output stays with the Application (the scene's other sources may
    // still use it); the capture is closed so its file is complete now.
    if (m_System != nullptr) {
        m_System->StopCapture();
    }
}

} // namespace app
