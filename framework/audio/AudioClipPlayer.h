#pragma once

#include "engine/scene/Routine.h"
#include "framework/AnimationCurve.h"
#include "framework/ObjectRef.h"
#include "framework/QelObject.h"
#include "framework/audio/AudioClipHandle.h"
#include "framework/audio/AudioFilterData.h"
#include "framework/audio/EAudioFilter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioFilter;
class AudioSource;
class GameObject;
class SignalBus;
} // namespace engine

namespace fw {

class AudioManagerCategory;
class AudioSourceComponent;
class GlobalAudioManager;
class ObjectPool;
class WaitUntilAudioClipFinished;
class WaitUntilAudioClipStarted;

// A pooled scene object that plays one clip at a time for the global audio
// manager: it starts the clip (after an optional delay), runs the leaf's
// filters and fades, follows a moving object and releases itself back to its
// pool when the clip is over. Its object also carries an AudioSourceComponent.
// All its routines are its own and stop when it is reused. It never plays for
// two callers at once: a release clears the link of the old handle first.
class AudioClipPlayer : public QelObject {
public:
    ~AudioClipPlayer() override;

    bool IsEmpty = true;
    std::string ClipID;
    AudioManagerCategory* Category = nullptr;
    // Set when the manager counted this play in its playing counts, so the
    // release frees only what was counted (a start-paused clip never is).
    bool CountedInCooldown = false;

    void Setup(ObjectPool* pool, GlobalAudioManager* manager, engine::SignalBus* signalBus);
    void SetClip(std::shared_ptr<const engine::AudioClip> clip, engine::GameObject* trackObject,
                 float releaseDelayGameTime, float releaseDelayRealTime);
    void PlayDelayed(float delay);
    void StartPlaying();
    void SetFilters(AudioManagerCategory& leaf);
    engine::AudioFilter& EnableFilter(EAudioFilter type);
    void ChangePitch(const AnimationCurve& curve, float duration, bool destroy);
    void ChangeVolume(const AnimationCurve& curve, float duration, bool destroy);
    void AddWaitUntilFinishedInstruction(const std::shared_ptr<WaitUntilAudioClipFinished>& wait);
    void AddWaitUntilStartedInstruction(const std::shared_ptr<WaitUntilAudioClipStarted>& wait);
    void ReleaseClip();
    void PrepareForReuse();

    const AudioClipHandlePtr& Handle() const { return m_Handle; }
    // The object's source; nullptr when the object has none.
    engine::AudioSource* AudioSource();
    AudioSourceComponent* SourceComponent();
    GlobalAudioManager* Manager() const { return m_AudioManager; }
    const std::map<EAudioFilter, engine::AudioFilter*>& Filters() const { return m_Filters; }
    bool IsFading() const;

protected:
    void LateUpdate() override;

private:
    engine::Routine DelayedPlayCR(float delay);
    engine::Routine DelayedReleaseCR(float gameDelay, float realDelay);
    engine::Routine TrackObjectCR(ObjectRef target);
    engine::Routine WaitThenFadeCR(AnimationCurve curve, float waitDuration, float duration, bool destroy, bool pitch);
    engine::Routine FadeCR(AnimationCurve curve, float duration, bool destroy, bool pitch);
    void StartFadeCR(const AnimationCurve& curve, float waitDuration, float duration, bool destroy, bool pitch);
    void BeginFade(const AnimationCurve& curve, float duration, bool destroy, bool pitch);
    void Apply(bool pitch, float value);
    void SyncSourcePosition();

    AudioClipHandlePtr m_Handle;
    GlobalAudioManager* m_AudioManager = nullptr;
    ObjectPool* m_ClipPool = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    AudioSourceComponent* m_Source = nullptr;
    std::optional<AudioFadeInFilterData> m_FadeInData;
    std::optional<AudioFadeOutFilterData> m_FadeOutData;
    engine::RoutineHandle m_FadeCR;
    std::map<EAudioFilter, engine::AudioFilter*> m_Filters;
    std::vector<std::shared_ptr<WaitUntilAudioClipFinished>> m_WaitUntilFinishedInstructions;
    std::vector<std::shared_ptr<WaitUntilAudioClipStarted>> m_WaitUntilStartedInstructions;
    // The source's volume when it started playing: volume curves scale it.
    float m_AuthoredVolume = 1.0f;
};

} // namespace fw
