#pragma once

#include <memory>
#include <string>

namespace engine {
class Application;
class AudioMixer;
class AudioSystem;
class GameObject;
class Scene;
} // namespace engine

namespace fw {
class AudioManagerProjectAdapter;
class GlobalAudioManager;
class ObjectPool;
} // namespace fw

namespace app {

class GameAudioBridge;

// The game's sound, set up once at start-up: the sound output (a device in
// windowed runs, the null device in headless ones or when no device opens,
// owned by the Application, which advances a null device each frame), its
// mixer (Master > Music, SFX, VO with the exposed dB parameters "MusicVolume"
// and "SFXVolume"), the audio scene object (adapter and binding set-up, the
// global audio manager with the stored audio data and the clip-player pool)
// wired through a SceneContext, and the bridge that lets the battle model play
// sounds by number. It applies the stored volume settings and keeps the
// volume sliders' values. Owned by the start-up; it tears down what it made
// (the model's sound first, then the audio scene object) when the
// Application shuts down or when it is destroyed, whichever comes first. It
// never plays sounds of its own.
//
// The start-up calls it once the stored settings are open, holding the
// result for the run (GameSetup::BuildScene):
//     m_Audio = AudioSetup::Install(m_App, scene);
class AudioSetup {
public:
    // Resource path of the audio data asset.
    static constexpr const char* DATA_ASSET = "Audio/AudioManagerData";
    // Stored settings (through sim::SyncManager, so stored as "sync_" + key):
    // slider positions 0..1.
    static constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";
    static constexpr const char* SFX_VOLUME_KEY = "sfxVolume";
    // Exposed mixer parameters (group volumes in dB).
    static constexpr const char* MUSIC_PARAMETER = "MusicVolume";
    static constexpr const char* SFX_PARAMETER = "SFXVolume";
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int PLAYER_POOL_CAP = 48;

    // Builds everything in `scene` (the Application's current scene) and
    // gives the sound output to `application`. With --audio-capture the mixed
    // output is written to that file (DataError when it cannot be created).
    // The stored settings must be open. A missing or broken audio data asset
    // is logged and the game runs silent.
    static std::unique_ptr<AudioSetup> Install(engine::Application& application, engine::Scene& scene);
    // The set-up made last (nullptr before Install or after its end), for the
    // volume sliders.
    static AudioSetup* Current();

    ~AudioSetup();
    AudioSetup(const AudioSetup&) = delete;
    AudioSetup& operator=(const AudioSetup&) = delete;

    // Slider positions, 0 (silent) .. 1 (full); out-of-range values are
    // clamped, a value that is not a number is ignored (logged). Stored under
    // MUSIC_VOLUME_KEY / SFX_VOLUME_KEY and applied to the mixer at once.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    float MusicVolume() const { return m_MusicVolume; }
    float EffectsVolume() const { return m_EffectsVolume; }

    // Slider position → group volume in dB: 20·log10(v), −80 dB at 0.
    static float VolumeToDb(float volume);

    engine::AudioSystem& System() const { return *m_System; }
    engine::AudioMixer& Mixer() const;
    fw::AudioManagerProjectAdapter* Adapter() const { return m_Adapter; }
    fw::GlobalAudioManager* Manager() const { return m_Manager; }

    // Lets go of everything made (safe to call twice): the model's sound is
    // reset first, the sounds are stopped, then the audio scene object is
    // destroyed (at the end of the next frame, or with the scene).
    void Shutdown();

private:
    struct ShutdownGuard;
    AudioSetup(engine::Application& application, engine::Scene& scene);
    void Build();
    void ApplyStoredVolumes();

    engine::Application& m_Application;
    engine::Scene& m_Scene;
    engine::AudioSystem* m_System = nullptr;
    engine::GameObject* m_Root = nullptr;
    fw::AudioManagerProjectAdapter* m_Adapter = nullptr;
    fw::GlobalAudioManager* m_Manager = nullptr;
    fw::ObjectPool* m_Pool = nullptr;
    std::unique_ptr<GameAudioBridge> m_Bridge;
    std::weak_ptr<ShutdownGuard> m_Guard;
    float m_MusicVolume = 1.0f;
    float m_EffectsVolume = 1.0f;
    bool m_ShutDown = false;
};

} // namespace app
