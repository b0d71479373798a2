#pragma once

#include "engine/core/Event.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Routine.h"
#include "framework/QelObject.h"
#include "framework/audio/AudioClipHandle.h"
#include "framework/audio/AudioManagerCategory.h"
#include "framework/audio/AudioSource3DData.h"
#include "framework/audio/PlayConfig.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSource;
class SignalBus;
} // namespace engine

namespace fw {

class AudioClipPlayer;
class AudioManagerData;
class AudioPreferences;
class IAssetManager;
class ObjectPool;

enum class AudioMode { OCULUS_READY = 0, AUDIO_2D = 1, AUDIO_3D = 2, STEREO_CONTROL = 3 };

// The scene component that turns a play request into a sounding clip: it owns
// the leaf and prefix indexes of the category tree, applies cool-downs and
// blocking, picks a clip, rents a clip player from its pool, configures it and
// starts it. It keeps the pausable audio time that fades and timed releases
// measure. Lives on a child of the audio scene object for the whole run; the
// tree, the pool and the asset manager it uses belong to others. Every failure
// to play is logged on the Audio warning tag and answered with nullptr; it
// never throws to callers. Main thread only.
class GlobalAudioManager : public QelObject, public engine::IInjectable {
public:
    enum class StereoControl { LEFT = 0, RIGHT = 1 };
    static constexpr const char* RES_STRING = "Resources";

    // Set in the scene before the object wakes.
    AudioManagerData* m_AudioData = nullptr;
    ObjectPool* m_AudioClipPlayerPool = nullptr;
    AudioMode m_AudioMode = AudioMode::AUDIO_2D;
    // Supplied by the container (Inject) or set by hand.
    IAssetManager* assetManager = nullptr;
    engine::SignalBus* signalBus = nullptr;

    engine::Event<const std::string&> AudioPreloadedEvent;
    engine::Event<const std::string&> AudioUnloadedEvent;
    engine::Event<const std::string&> AudioBeganPlayingEvent;
    engine::Event<const std::string&> AudioStoppedPlayingEvent;

    void Inject(engine::Container& container) override;

    AudioClipHandlePtr PlayAudio(const PlayConfig& config);
    AudioClipHandlePtr PlayAudio(const PlayConfig* config);
    void PlayQueuedAudio(const PlayConfig& config);
    void PreloadAudioSync(const std::string& prefix);
    std::shared_ptr<const engine::AudioClip> GetClip(const std::string& soundId);
    void StopsAllCips(bool andDelete);
    void SetAudioGroupsPaused(bool paused, const std::vector<engine::AudioMixerGroup*>* includeGroups,
                              const std::vector<engine::AudioMixerGroup*>* excludeGroups);

    bool Paused() const { return m_Paused; }
    void SetPaused(bool paused);
    double PausableAudioTime() const;

    void SetMixerParameter(const std::string& name, float value);
    float GetMixerParameterValue(const std::string& name);
    engine::AudioMixerSnapshot* GetSnapShot(const std::string& name);
    void TransitionToSnapShots(const std::vector<const engine::AudioMixerSnapshot*>& snapshots,
                               const std::vector<float>& weights, float duration);
    engine::AudioMixer* MainMixer() const { return m_MainMixer; }
    // The mixer used when the root category has no bus.
    void SetMainMixer(engine::AudioMixer* mixer) { m_MainMixer = mixer; }

    static void Add3DData(engine::AudioSource* source, const AudioSource3DData& data);
    static void AddStereoControl(engine::AudioSource* source, StereoControl side);
    static void AddStereoControl(engine::AudioSource* source, float pan);

    bool CheckCooldown(AudioManagerCategory* leaf, float t) const;
    void UpdateCooldown(AudioManagerCategory* leaf, float t);
    void FreeCooldown(AudioManagerCategory* leaf);

    static std::string StripResourcePath(const std::string& fullPath);

    AudioManagerCategory* GetLeaf(const std::string& id) const;
    const std::map<std::string, std::vector<std::string>>& LeafPrefixes() const { return m_LeafPrefixes; }
    int PlayingCount(std::int32_t uniqueId) const;
    std::size_t QueuedCount() const { return m_QueuedAudio.size(); }

    // The wall clock of the pausable audio time, in 100-nanosecond ticks. By
    // default it follows the engine's unscaled clock (the measured frame times,
    // or the fixed frame time of tests and headless runs); class-wide.
    static void SetTickSource(std::function<std::int64_t()> source);
    static std::int64_t NowTicks();
    static void ResetClassWide();

protected:
    void Awake() override;

private:
    AudioClipPlayer* PlayAudioInternal(const PlayConfig* config);
    void PlayMissingSound(const std::string& trigger);
    AudioClipPlayer* PrepareClip(AudioManagerCategory& leaf, const std::shared_ptr<const engine::AudioClip>& clip,
                                 engine::AudioMixerGroup* bus, float volume, float delay, bool in3D,
                                 const std::optional<engine::Vector3>& position, float minDistance, float maxDistance,
                                 engine::EAudioRolloffMode rolloff, float pitchRandomisation, bool loop,
                                 bool startPaused, engine::GameObject* track, engine::AudioSource* reference);
    void BuildPrefixIndex();
    engine::Routine QueueCR();

    AudioPreferences* m_Preferences = nullptr;
    engine::OrderedMap<std::string, AudioManagerCategory*> m_Leafs;
    std::map<std::string, std::vector<std::string>> m_LeafPrefixes;
    std::unordered_map<std::int32_t, float> m_ClipsLastPlayedTimes;
    std::unordered_map<std::int32_t, int> m_CurrentPlayingCategoryCounts;
    std::map<std::string, engine::AudioMixerSnapshot*> m_audioMixerSnapShots;
    std::deque<PlayConfig> m_QueuedAudio;
    engine::AudioMixer* m_MainMixer = nullptr;
    bool m_Paused = false;
    std::int64_t m_CustomTimePauseStart = 0;
    std::int64_t m_CustomTimePausedDuration = 0;
    std::vector<AudioClipPlayer*> allClips;
};

} // namespace fw
