#pragma once

#include "framework/AnimationCurve.h"

#include <memory>

namespace engine {
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace fw {

class AudioClipPlayer;
class WaitUntilAudioClipFinished;
class WaitUntilAudioClipStarted;
class AudioClipHandle;
using AudioClipHandlePtr = std::shared_ptr<AudioClipHandle>;

// A caller's reference to one use of a pooled clip player. The player clears
// the link when it releases its clip, so a handle kept after that (and after
// the player was reused) does nothing: every operation is then a silent no-op
// or answers the neutral value, apart from the two length getters, which log
// "No clip found!". Shared by the player and its callers; never keeps a
// player alive.
class AudioClipHandle {
public:
    explicit AudioClipHandle(AudioClipPlayer* player) : m_Player(player) {}

    void Pause();
    void UnPause();
    void Stop();
    void Play();
    // Starts at an absolute audio time (seconds of rendered audio).
    void PlayScheduled(double dspTime);
    void StopAndRelease();
    // StopAndRelease on a non-missing handle; always answers nullptr, so
    // callers write `h = AudioClipHandle::ReleaseHandle(h)`.
    static AudioClipHandlePtr ReleaseHandle(const AudioClipHandlePtr& handle);

    void SetPitch(float pitch);
    void SetVolume(float volume);
    void SetTime(float seconds);
    void SetLoop(bool loop);
    float ClipLength() const;
    float ClipDurationToEnd() const;
    bool IsPlaying() const;
    engine::AudioMixerGroup* MixerGroup() const;
    engine::AudioSource* UnsafeAudioSource() const;

    std::shared_ptr<WaitUntilAudioClipFinished> WaitForAudioClipFinished();
    std::shared_ptr<WaitUntilAudioClipStarted> WaitForAudioClipStarted();

    void ChangePitch(const AnimationCurve* curve, float duration, bool destroyAfterDone);
    void ChangeVolume(const AnimationCurve* curve, float duration, bool destroyAfterDone);

    void Clear() { m_Player = nullptr; }
    AudioClipPlayer* Player() const { return m_Player; }
    bool HasPlayer() const { return m_Player != nullptr; }

private:
    AudioClipPlayer* m_Player;
};

} // namespace fw
