/*
 * Turns the game's sound calls into PlayConfig records and forwards them to GlobalAudioManager,
 * which picks and plays the clips. The number and text overloads and GetAudio all end in
 * PlayAudio(const PlayConfig&), which warns and returns null when there is no manager; queued
 * sounds go to the manager's own queue instead. Inject and Awake can each supply the link to the
 * manager, and they work in either order.
 */
#include "framework/audio/AudioManagerProjectAdapter.h"

#include "diagnostics/D.h"
#include "engine/core/ClassWide.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "framework/IAssetManager.h"
#include "framework/audio/GlobalAudioManager.h"
#include "framework/audio/IAudioManagerHelper.h"

namespace fw {

namespace {

// The pointer lives inside a function so that it is initialised on first use, whichever file's
// static set-up runs first.
AudioManagerProjectAdapter*& InstanceSlot()
{
    static AudioManagerProjectAdapter* instance = nullptr;
    return instance;
}

const bool registered =
    engine::ClassWide::Register("AudioManagerProjectAdapter", [] { AudioManagerProjectAdapter::ResetClassWide(); });

} // namespace

AudioManagerProjectAdapter::~AudioManagerProjectAdapter()
{
    // A newer adapter may have taken the slot, and destroying an older one must not clear it.
    if (InstanceSlot() == this) {
        InstanceSlot() = nullptr;
    }
}

AudioManagerProjectAdapter* AudioManagerProjectAdapter::Instance()
{
    if (InstanceSlot() == nullptr) {
        diag::D::AudioError()("AudioManagerProjectAdapter has not been created yet: it must be bound by the game's "
                              "audio binding set-up (ProjectSpecificAudioManagerInstaller)",
                              nullptr);
    }
    return InstanceSlot();
}

void AudioManagerProjectAdapter::ResetClassWide()
{
    InstanceSlot() = nullptr;
}

void AudioManagerProjectAdapter::Awake()
{
    QelObject::Awake();
    InstanceSlot() = this;
    // Searches only when no manager was injected or set by hand, so those take precedence.
    if (_gam == nullptr) {
        _gam = GetGameObject().GetComponentInChildren<GlobalAudioManager>(true);
    }
}

void AudioManagerProjectAdapter::Inject(engine::Container& container)
{
    if (auto* helper = container.TryResolve<IAudioManagerHelper>()) {
        Construct(helper);
    }
    _assetManager = container.TryResolve<IAssetManager>();
    // A failed look-up keeps the manager that is already there.
    if (auto* gam = container.TryResolve<GlobalAudioManager>()) {
        _gam = gam;
    }
}

// An unknown number, or a missing map, gives an empty ID, which the manager refuses with a
// warning.
std::string AudioManagerProjectAdapter::IdOf(std::int32_t number) const
{
    if (_audioManagerHelper == nullptr) {
        return {};
    }
    return _audioManagerHelper->AudioEnumToStringId(number).value_or(std::string());
}

AudioClipHandlePtr AudioManagerProjectAdapter::PlayAudio(std::int32_t number)
{
    PlayConfig config;
    config.SoundID = IdOf(number);
    return PlayAudio(config);
}

AudioClipHandlePtr AudioManagerProjectAdapter::PlayAudio(const std::string& leafId)
{
    PlayConfig config;
    config.SoundID = leafId;
    return PlayAudio(config);
}

AudioClipHandlePtr AudioManagerProjectAdapter::PlayAudio(std::int32_t number, const AudioClipHandlePtr& oldHandle)
{
    // The old sound is stopped first; a null old handle only logs a warning and the new sound
    // still plays.
    StopAudio(oldHandle);
    return PlayAudio(number);
}

AudioClipHandlePtr AudioManagerProjectAdapter::PlayAudio(const HelperPlayConfig& helper)
{
    // Here -1 means no sound, so it returns without a warning.
    if (helper.soundId == -1) {
        return nullptr;
    }
    PlayConfig config;
    config.SoundID = IdOf(helper.soundId);
    config.Volume = helper.volume;
    config.Delay = helper.delay;
    config.In3D = helper.In3D;
    config.Position = helper.position;
    config.TrackTransform = helper.trackTransform;
    return PlayAudio(config);
}

AudioClipHandlePtr AudioManagerProjectAdapter::PlayAudio(const PlayConfig& config)
{
    if (_gam == nullptr) {
        diag::D::AudioWarning()("AudioManagerProjectAdapter has no GlobalAudioManager: " + config.SoundID, nullptr);
        return nullptr;
    }
    return _gam->PlayAudio(config);
}

void AudioManagerProjectAdapter::PlayAudioQueued(std::int32_t number)
{
    if (number == -1 || _gam == nullptr) {
        return;
    }
    PlayConfig config;
    config.SoundID = IdOf(number);
    _gam->PlayQueuedAudio(config);
}

AudioClipHandlePtr AudioManagerProjectAdapter::GetAudio(std::int32_t number)
{
    return GetAudio(number, nullptr);
}

AudioClipHandlePtr AudioManagerProjectAdapter::GetAudio(std::int32_t number, engine::GameObject* target)
{
    PlayConfig config;
    config.SoundID = IdOf(number);
    // Starting paused also bypasses the manager's cooldown check and its playing counts.
    config.StartPaused = true;
    config.TrackTransform = target;
    return PlayAudio(config);
}

// The result is null in both cases, so a caller can stop a sound and clear its variable in one
// assignment.
AudioClipHandlePtr AudioManagerProjectAdapter::StopAudio(const AudioClipHandlePtr& handle)
{
    if (!handle) {
        diag::D::AudioWarning()("Trying to stop null AudioClipHandle!", nullptr);
        return nullptr;
    }
    handle->StopAndRelease();
    return nullptr;
}

AudioClipHandlePtr AudioManagerProjectAdapter::StopAudioFadeout(const AudioClipHandlePtr& handle, float fadeSeconds)
{
    if (!handle) {
        diag::D::AudioWarning()("Trying to stop null AudioClipHandle!", nullptr);
        return nullptr;
    }
    // With fadeSeconds at 2 the curve runs from 1 at time 0 down to 0 at time 2.
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 1.0f, fadeSeconds, 0.0f);
    handle->ChangeVolume(&curve, fadeSeconds, true);
    return nullptr;
}

void AudioManagerProjectAdapter::StopAllAudio()
{
    if (_gam != nullptr) {
        // Passing false releases the clips but keeps the pooled player objects for later sounds.
        _gam->StopsAllCips(false);
    }
}

void AudioManagerProjectAdapter::SetMixerParameter(const std::string& name, float value)
{
    if (_gam != nullptr) {
        _gam->SetMixerParameter(name, value);
    }
}

} // namespace fw
