/*
 * Carries one sound through its use of a pooled player: SetClip opens the use with a fresh handle,
 * PlayDelayed leads to StartPlaying, and ReleaseClip ends it and gives the object back to the
 * pool. SetFilters must run before StartPlaying, which reads the fade records stored there.
 * Delays, fades, tracking and timed release are routines of the player, so PrepareForReuse can end
 * them together. They share the audio source, and m_FadeCR marks the one fade that may be writing
 * to it. IsEmpty is false from SetClip until the release and keeps a second release from doing
 * anything.
 */
#include "framework/audio/AudioClipPlayer.h"

#include "diagnostics/D.h"
#include "engine/audio/AudioChorusFilter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDistortionFilter.h"
#include "engine/audio/AudioEchoFilter.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "framework/ObjectPool.h"
#include "framework/audio/AudioManagerCategory.h"
#include "framework/audio/AudioSignals.h"
#include "framework/audio/AudioSourceComponent.h"
#include "framework/audio/AudioWaitObjects.h"
#include "framework/audio/GlobalAudioManager.h"

#include <algorithm>

namespace fw {

AudioClipPlayer::~AudioClipPlayer()
{
    // Handles kept by callers must not reach a freed player.
    if (m_Handle) {
        m_Handle->Clear();
    }
}

// Stores plain pointers and owns none of them. A null bus or pool is skipped where it is used, but
// the waits before a delayed fade or a timed release dereference the manager, so those need a real
// one.
void AudioClipPlayer::Setup(ObjectPool* pool, GlobalAudioManager* manager, engine::SignalBus* signalBus)
{
    m_ClipPool = pool;
    m_AudioManager = manager;
    _signalBus = signalBus;
}

// The lookup is cached once it succeeds. While it finds nothing it is repeated on each call, so a
// component added later is still picked up.
AudioSourceComponent* AudioClipPlayer::SourceComponent()
{
    if (m_Source == nullptr) {
        m_Source = GetComponent<AudioSourceComponent>();
    }
    return m_Source;
}

engine::AudioSource* AudioClipPlayer::AudioSource()
{
    AudioSourceComponent* c = SourceComponent();
    return c != nullptr ? &c->Source() : nullptr;
}

// Records the clip's name but leaves the source alone. The source must hold a clip of the same
// name by the time of ReleaseClip, which compares the two and logs an error if they differ.
void AudioClipPlayer::SetClip(std::shared_ptr<const engine::AudioClip> clip, engine::GameObject* trackObject,
                              float releaseDelayGameTime, float releaseDelayRealTime)
{
    IsEmpty = false;
    ClipID = clip ? clip->Name() : std::string();
    // Cuts off the previous caller even when no release came in between, so an old handle cannot
    // steer the new sound.
    if (m_Handle) {
        m_Handle->Clear();
    }
    m_Handle = std::make_shared<AudioClipHandle>(this);
    if (trackObject != nullptr) {
        StartRoutine(TrackObjectCR(ObjectRef(trackObject)));
    }
    // With both delays at 0 no timed release is started, and the clip stays until a fade with
    // destroy set or a direct ReleaseClip ends it.
    if (releaseDelayGameTime != 0.0f || releaseDelayRealTime != 0.0f) {
        StartRoutine(DelayedReleaseCR(releaseDelayGameTime, releaseDelayRealTime));
    }
}

// A delay of 0 or less starts the sound before this call returns. A positive one leaves the start
// to a routine, which a release in the meantime cancels through PrepareForReuse.
void AudioClipPlayer::PlayDelayed(float delay)
{
    if (delay <= 0.0f) {
        StartPlaying();
    } else {
        StartRoutine(DelayedPlayCR(delay));
    }
}

engine::Routine AudioClipPlayer::DelayedPlayCR(float delay)
{
    co_await engine::WaitSeconds{delay};
    StartPlaying();
}

void AudioClipPlayer::Apply(bool pitch, float value)
{
    if (engine::AudioSource* source = AudioSource()) {
        if (pitch) {
            source->SetPitch(value);
        } else {
            // A volume curve scales the sound's authored volume: a fade from 0
            // to 1 ends at the volume the sound was given, not above it.
            source->SetVolume(value * m_AuthoredVolume);
        }
    }
}

void AudioClipPlayer::StartPlaying()
{
    engine::AudioSource* source = AudioSource();
    if (source == nullptr) {
        return;
    }
    // Must be read before the fade-in touches the source. With a volume of 0.8 and a curve from 0
    // to 1, reading it afterwards would give 0 and keep the whole fade silent; read here, the
    // curve's 0.5 gives 0.4 and its end gives 0.8.
    m_AuthoredVolume = source->Volume();
    // The curve's first value is set before Play, so the sound does not begin at its full volume
    // or normal pitch and then jump.
    if (m_FadeInData) {
        Apply(m_FadeInData->Type == EFadeType::PITCH, m_FadeInData->Fade.Evaluate(0.0f));
    }
    source->Play();
    SyncSourcePosition();
    if (_signalBus != nullptr) {
        _signalBus->TryFire(AudioBeganPlayingSignal{ClipID});
    }
    for (const auto& wait : m_WaitUntilStartedInstructions) {
        wait->StopWaiting();
    }
    m_WaitUntilStartedInstructions.clear();
    if (m_FadeInData) {
        StartFadeCR(m_FadeInData->Fade, 0.0f, m_FadeInData->Fade.Duration(), false,
                    m_FadeInData->Type == EFadeType::PITCH);
    }
    // Timed so that the fade ends with the clip: a 10 s clip with a 2 s curve waits 8 s and then
    // fades for 2 s. If the curve is as long as the clip or longer, the wait is 0 or negative and
    // the fade starts now, replacing a fade-in begun just above.
    if (m_FadeOutData) {
        const float d = m_FadeOutData->Fade.Duration();
        const float length = source->Clip() ? source->Clip()->Length() : 0.0f;
        StartFadeCR(m_FadeOutData->Fade, length - d, d, false, m_FadeOutData->Type == EFadeType::PITCH);
    }
}

// A filter is used when the leaf has its bit set and the first holder has its record. Engine
// filters are switched on and written here, while the two fades are only stored for StartPlaying.
void AudioClipPlayer::SetFilters(AudioManagerCategory& leaf)
{
    // A bit without its settings record is skipped.
    AudioFiltersHolder* holder = leaf.m_FiltersHolder.empty() ? nullptr : &leaf.m_FiltersHolder.front();
    const auto use = [&leaf](EAudioFilter f) { return leaf.UseFilter(f); };
    if (holder == nullptr) {
        return;
    }
    if (use(EAudioFilter::LowPass) && holder->LowPass) {
        holder->LowPass->SetToFilter(static_cast<engine::AudioLowPassFilter&>(EnableFilter(EAudioFilter::LowPass)));
    }
    if (use(EAudioFilter::HighPass) && holder->HighPass) {
        holder->HighPass->SetToFilter(static_cast<engine::AudioHighPassFilter&>(EnableFilter(EAudioFilter::HighPass)));
    }
    if (use(EAudioFilter::Chorus) && holder->Chorus) {
        holder->Chorus->SetToFilter(static_cast<engine::AudioChorusFilter&>(EnableFilter(EAudioFilter::Chorus)));
    }
    if (use(EAudioFilter::Distortion) && holder->Distortion) {
        holder->Distortion->SetToFilter(
            static_cast<engine::AudioDistortionFilter&>(EnableFilter(EAudioFilter::Distortion)));
    }
    if (use(EAudioFilter::Echo) && holder->Echo) {
        holder->Echo->SetToFilter(static_cast<engine::AudioEchoFilter&>(EnableFilter(EAudioFilter::Echo)));
    }
    if (use(EAudioFilter::Reverb) && holder->Reverb) {
        holder->Reverb->SetToFilter(static_cast<engine::AudioReverbFilter&>(EnableFilter(EAudioFilter::Reverb)));
    }
    if (use(EAudioFilter::FadeIn) && holder->FadeIn) {
        m_FadeInData = holder->FadeIn;
    }
    if (use(EAudioFilter::FadeOut) && holder->FadeOut) {
        m_FadeOutData = holder->FadeOut;
    }
}

// Needs an audio source on the object when the filter is new. Each key is tied to one filter class
// in the switch, and the downcasts in SetFilters rely on that pairing.
engine::AudioFilter& AudioClipPlayer::EnableFilter(EAudioFilter type)
{
    // Filters stay on the source between uses, disabled by PrepareForReuse. Finding them here
    // avoids adding a second one of the same kind when the player is reused.
    if (const auto it = m_Filters.find(type); it != m_Filters.end()) {
        it->second->SetEnabled(true);
        return *it->second;
    }
    engine::AudioSource& source = *AudioSource();
    engine::AudioFilter* filter = nullptr;
    switch (type) {
    case EAudioFilter::LowPass:
        filter = &source.AddFilter<engine::AudioLowPassFilter>();
        break;
    case EAudioFilter::HighPass:
        filter = &source.AddFilter<engine::AudioHighPassFilter>();
        break;
    case EAudioFilter::Reverb:
        filter = &source.AddFilter<engine::AudioReverbFilter>();
        break;
    case EAudioFilter::Echo:
        filter = &source.AddFilter<engine::AudioEchoFilter>();
        break;
    case EAudioFilter::Distortion:
        filter = &source.AddFilter<engine::AudioDistortionFilter>();
        break;
    case EAudioFilter::Chorus:
    default:
        filter = &source.AddFilter<engine::AudioChorusFilter>();
        break;
    }
    m_Filters[type] = filter;
    filter->SetEnabled(true);
    return *filter;
}

// A duration of 0 or less does not apply the curve at all; it only releases the clip when destroy
// is set. ChangeVolume follows the same rule.
void AudioClipPlayer::ChangePitch(const AnimationCurve& curve, float duration, bool destroy)
{
    if (AudioSource() == nullptr) {
        return;
    }
    if (duration > 0.0f) {
        StartFadeCR(curve, 0.0f, duration, destroy, true);
    } else if (destroy) {
        ReleaseClip();
    }
}

void AudioClipPlayer::ChangeVolume(const AnimationCurve& curve, float duration, bool destroy)
{
    if (AudioSource() == nullptr) {
        return;
    }
    if (duration > 0.0f) {
        StartFadeCR(curve, 0.0f, duration, destroy, false);
    } else if (destroy) {
        ReleaseClip();
    }
}

void AudioClipPlayer::StartFadeCR(const AnimationCurve& curve, float waitDuration, float duration, bool destroy,
                                  bool pitch)
{
    if (waitDuration > 0.0f) {
        StartRoutine(WaitThenFadeCR(curve, waitDuration, duration, destroy, pitch));
    } else {
        BeginFade(curve, duration, destroy, pitch);
    }
}

// The curve is taken by value because the routine outlives the call, and the caller's reference
// may be gone when the wait ends. m_FadeCR is not set during the wait, so IsFading answers false
// and a running fade continues until BeginFade.
engine::Routine AudioClipPlayer::WaitThenFadeCR(AnimationCurve curve, float waitDuration, float duration, bool destroy,
                                                bool pitch)
{
    co_await std::shared_ptr<engine::IWaitObject>(
        std::make_shared<WaitForPausedAudioRealtime>(*m_AudioManager, waitDuration));
    BeginFade(curve, duration, destroy, pitch);
}

// One fade runs at a time, whether on pitch or volume. The older one is stopped first, otherwise
// two routines could write different values to the source in the same frame.
void AudioClipPlayer::BeginFade(const AnimationCurve& curve, float duration, bool destroy, bool pitch)
{
    if (m_FadeCR.Valid()) {
        StopRoutine(m_FadeCR);
    }
    m_FadeCR = StartRoutine(FadeCR(curve, duration, destroy, pitch));
}

// Runs on the manager's pausable audio time. Starting at 10 with a duration of 2, the curve is
// read at 1.5 when the time is 11.5, and at 2 when a late frame arrives at 12.3. Without a manager
// the time counts as past the end, so the first pass writes the end value and finishes.
engine::Routine AudioClipPlayer::FadeCR(AnimationCurve curve, float duration, bool destroy, bool pitch)
{
    const double start = m_AudioManager != nullptr ? m_AudioManager->PausableAudioTime() : 0.0;
    const double end = start + duration;
    while (true) {
        const double now = m_AudioManager != nullptr ? m_AudioManager->PausableAudioTime() : end + 1.0;
        if (now > end) {
            // The curve's end value is written, so a frame that jumps past the
            // end still leaves the fade where it was meant to end.
            Apply(pitch, curve.Evaluate(duration));
            // Cleared before the release and the return, so IsFading turns false and a later
            // BeginFade does not try to stop a finished routine.
            m_FadeCR = {};
            if (destroy) {
                ReleaseClip();
            }
            co_return;
        }
        Apply(pitch, curve.Evaluate(static_cast<float>(now - start)));
        co_await engine::WaitFrame{};
    }
}

bool AudioClipPlayer::IsFading() const
{
    return m_FadeCR.Valid();
}

// The delays run one after the other and add up: 2 s of game time and 3 s of real delay release
// the clip after both have passed.
engine::Routine AudioClipPlayer::DelayedReleaseCR(float gameDelay, float realDelay)
{
    if (gameDelay > 0.0f) {
        co_await engine::WaitSeconds{gameDelay};
    }
    co_await std::shared_ptr<engine::IWaitObject>(
        std::make_shared<WaitForPausedAudioRealtime>(*m_AudioManager, realDelay));
    ReleaseClip();
}

// The reference is resolved again each frame. Once it yields no object the loop ends, and the
// player stays at the last position it copied.
engine::Routine AudioClipPlayer::TrackObjectCR(ObjectRef target)
{
    while (engine::GameObject* object = target.Get()) {
        GetTransform().SetPosition(object->GetTransform().Position());
        SyncSourcePosition();
        co_await engine::WaitFrame{};
    }
}

// Copies the transform's position to the source, and writes only when a coordinate differs, so a
// player at rest costs no source update.
void AudioClipPlayer::SyncSourcePosition()
{
    if (engine::AudioSource* source = AudioSource()) {
        const engine::Vector3 p = GetTransform().Position();
        const engine::Vector3 q = source->Position();
        if (p.x != q.x || p.y != q.y || p.z != q.z) {
            source->SetPosition(p);
        }
    }
}

void AudioClipPlayer::LateUpdate()
{
    SyncSourcePosition();
}

void AudioClipPlayer::AddWaitUntilFinishedInstruction(const std::shared_ptr<WaitUntilAudioClipFinished>& wait)
{
    if (wait && std::find(m_WaitUntilFinishedInstructions.begin(), m_WaitUntilFinishedInstructions.end(), wait) ==
                    m_WaitUntilFinishedInstructions.end()) {
        m_WaitUntilFinishedInstructions.push_back(wait);
    }
}

// A wait added while the source is already playing is ended at once, because StartPlaying has
// passed and would not come back to it. Null and duplicate waits are ignored.
void AudioClipPlayer::AddWaitUntilStartedInstruction(const std::shared_ptr<WaitUntilAudioClipStarted>& wait)
{
    if (!wait || std::find(m_WaitUntilStartedInstructions.begin(), m_WaitUntilStartedInstructions.end(), wait) !=
                     m_WaitUntilStartedInstructions.end()) {
        return;
    }
    engine::AudioSource* source = AudioSource();
    if (source != nullptr && source->IsPlaying()) {
        wait->StopWaiting();
        return;
    }
    m_WaitUntilStartedInstructions.push_back(wait);
}

void AudioClipPlayer::ReleaseClip()
{
    if (IsEmpty) {
        return;
    }
    engine::AudioSource* source = AudioSource();
    const std::string clipName = source != nullptr && source->Clip() ? source->Clip()->Name() : std::string();
    // A mismatch is only logged. The release goes on, so the waits, the cooldown and the pool slot
    // are still freed.
    if (clipName != ClipID) {
        diag::D::AudioError()("Clearing wrong clip! " + ClipID + " expected! Got: " + clipName, nullptr);
    }
    if (source != nullptr) {
        source->Stop();
    }
    for (const auto& wait : m_WaitUntilFinishedInstructions) {
        wait->StopWaiting();
    }
    // Start waits are ended too, so a caller waiting on a clip that was released before it played
    // is not left hanging.
    for (const auto& wait : m_WaitUntilStartedInstructions) {
        wait->StopWaiting();
    }
    m_WaitUntilFinishedInstructions.clear();
    m_WaitUntilStartedInstructions.clear();
    if (_signalBus != nullptr) {
        _signalBus->TryFire(AudioStoppedPlayingSignal{clipName});
    }
    // Has to come before PrepareForReuse, which clears both Category and CountedInCooldown.
    if (m_AudioManager != nullptr && CountedInCooldown) {
        m_AudioManager->FreeCooldown(Category);
    }
    PrepareForReuse();
    if (m_ClipPool != nullptr) {
        m_ClipPool->ReturnObject(&GetGameObject());
    }
}

void AudioClipPlayer::PrepareForReuse()
{
    // Comes first so that a delayed play, timed release or tracking loop of the old sound cannot
    // act on the next one.
    StopAllRoutines();
    m_FadeCR = {};
    m_FadeInData.reset();
    m_FadeOutData.reset();
    GetGameObject().SetName("AudioClipPlayer");
    ClipID.clear();
    Category = nullptr;
    CountedInCooldown = false;
    if (engine::AudioSource* source = AudioSource()) {
        source->SetClip(nullptr);
        source->SetOutputAudioMixerGroup(nullptr);
    }
    // Callers share this handle, so dropping the player's own pointer is not enough; the link
    // inside must be cleared for their copies to go dead.
    if (m_Handle) {
        m_Handle->Clear();
        m_Handle.reset();
    }
    for (auto& [type, filter] : m_Filters) {
        filter->SetEnabled(false);
    }
    GetTransform().SetPosition(engine::Vector3{});
    IsEmpty = true;
}

} // namespace fw
