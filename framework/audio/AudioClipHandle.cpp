/*
 * Controls one playing clip through its player, and keeps working as a harmless stub once the
 * player is let go. Most calls fetch the audio source through UnsafeAudioSource and do nothing, or
 * answer a neutral value, when there is none. StopAndRelease cuts the link to the player for good
 * as far as these methods go, and everyone sharing the handle sees that.
 */
#include "framework/audio/AudioClipHandle.h"

#include "diagnostics/D.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "framework/audio/AudioClipPlayer.h"
#include "framework/audio/AudioSourceComponent.h"
#include "framework/audio/AudioWaitObjects.h"

namespace fw {

void AudioClipHandle::Pause()
{
    if (m_Player == nullptr) {
        return;
    }
    // The log line needs the player's object name, so the player itself is checked here and not
    // just its source.
    diag::D::AudioLog()("Pausing " + m_Player->GetGameObject().Name(), nullptr);
    if (auto* s = m_Player->AudioSource()) {
        s->Pause();
    }
}

void AudioClipHandle::UnPause()
{
    if (m_Player == nullptr) {
        return;
    }
    diag::D::AudioLog()("UnPausing " + m_Player->GetGameObject().Name(), nullptr);
    if (auto* s = m_Player->AudioSource()) {
        s->UnPause();
    }
}

void AudioClipHandle::Stop()
{
    if (auto* s = UnsafeAudioSource()) {
        s->Stop();
    }
}

void AudioClipHandle::Play()
{
    if (auto* s = UnsafeAudioSource()) {
        s->Play();
    }
}

void AudioClipHandle::PlayScheduled(double dspTime)
{
    if (m_Player == nullptr) {
        return;
    }
    if (auto* c = m_Player->SourceComponent()) {
        // Turns an absolute time on the audio clock into a delay: a start at 12.5 with the clock
        // at 12.0 waits 0.5 s, and a time already past starts with no delay.
        const double wait = dspTime - c->System().DspTime();
        c->Source().PlayDelayed(static_cast<float>(wait > 0.0 ? wait : 0.0));
    }
}

void AudioClipHandle::StopAndRelease()
{
    if (m_Player == nullptr) {
        return;
    }
    AudioClipPlayer* player = m_Player;
    // The link is cut before the release, so a call that reaches this handle meanwhile finds no
    // player, and a second StopAndRelease does nothing.
    m_Player = nullptr;
    player->ReleaseClip();
}

// The answer is null on every path, so a caller can release and clear its own pointer in one
// assignment.
AudioClipHandlePtr AudioClipHandle::ReleaseHandle(const AudioClipHandlePtr& handle)
{
    if (handle) {
        handle->StopAndRelease();
    }
    return nullptr;
}

void AudioClipHandle::SetPitch(float pitch)
{
    if (auto* s = UnsafeAudioSource()) {
        s->SetPitch(pitch);
    }
}

void AudioClipHandle::SetVolume(float volume)
{
    if (auto* s = UnsafeAudioSource()) {
        s->SetVolume(volume);
    }
}

void AudioClipHandle::SetTime(float seconds)
{
    if (auto* s = UnsafeAudioSource()) {
        s->SetTime(seconds);
    }
}

void AudioClipHandle::SetLoop(bool loop)
{
    if (auto* s = UnsafeAudioSource()) {
        s->SetLoop(loop);
    }
}

// Zero stands for a missing player, source or clip as well, with a warning logged.
float AudioClipHandle::ClipLength() const
{
    engine::AudioSource* s = UnsafeAudioSource();
    if (s == nullptr || !s->Clip()) {
        diag::D::AudioWarning()("No clip found!", nullptr);
        return 0.0f;
    }
    return s->Clip()->Length();
}

float AudioClipHandle::ClipDurationToEnd() const
{
    engine::AudioSource* s = UnsafeAudioSource();
    if (s == nullptr || !s->Clip()) {
        diag::D::AudioWarning()("No clip found!", nullptr);
        return 0.0f;
    }
    // A 10 s clip at position 4 s gives 6; the pitch is not taken into account.
    return s->Clip()->Length() - s->Time();
}

bool AudioClipHandle::IsPlaying() const
{
    engine::AudioSource* s = UnsafeAudioSource();
    return s != nullptr && s->IsPlaying();
}

engine::AudioMixerGroup* AudioClipHandle::MixerGroup() const
{
    engine::AudioSource* s = UnsafeAudioSource();
    return s != nullptr ? s->OutputAudioMixerGroup() : nullptr;
}

// The result can be null with a player present too, so callers test it each time rather than
// testing the player.
engine::AudioSource* AudioClipHandle::UnsafeAudioSource() const
{
    return m_Player != nullptr ? m_Player->AudioSource() : nullptr;
}

// Without a player the caller still gets a wait object, told through its flag that there is no
// player, and it is registered nowhere.
std::shared_ptr<WaitUntilAudioClipFinished> AudioClipHandle::WaitForAudioClipFinished()
{
    auto wait = std::make_shared<WaitUntilAudioClipFinished>(m_Player != nullptr);
    if (m_Player != nullptr) {
        m_Player->AddWaitUntilFinishedInstruction(wait);
    }
    return wait;
}

std::shared_ptr<WaitUntilAudioClipStarted> AudioClipHandle::WaitForAudioClipStarted()
{
    auto wait = std::make_shared<WaitUntilAudioClipStarted>(m_Player != nullptr);
    if (m_Player != nullptr) {
        m_Player->AddWaitUntilStartedInstruction(wait);
    }
    return wait;
}

void AudioClipHandle::ChangePitch(const AnimationCurve* curve, float duration, bool destroyAfterDone)
{
    // The curve is passed on by reference, so a null one has to be stopped here; the call is then
    // ignored.
    if (curve != nullptr && m_Player != nullptr) {
        m_Player->ChangePitch(*curve, duration, destroyAfterDone);
    }
}

void AudioClipHandle::ChangeVolume(const AnimationCurve* curve, float duration, bool destroyAfterDone)
{
    if (curve != nullptr && m_Player != nullptr) {
        m_Player->ChangeVolume(*curve, duration, destroyAfterDone);
    }
}

} // namespace fw
