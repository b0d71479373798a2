/*
 * Forwards the model's numbered sound requests to the framework's audio manager and wraps each
 * handle it returns, so the model controls playback through its own handle interface alone.
 */
#include "app/audio/GameAudioBridge.h"

#include "framework/audio/AudioClipHandle.h"
#include "framework/audio/IAudioManager.h"

#include <memory>
#include <utility>

namespace app {

namespace {

// The model's view of one framework handle; safe after release like the
// handle itself.
class BridgedHandle : public sim::IAudioClipHandle {
public:
    explicit BridgedHandle(fw::AudioClipHandlePtr handle) : m_Handle(std::move(handle)) {}
    void Pause() override { m_Handle->Pause(); }
    void UnPause() override { m_Handle->UnPause(); }
    void Stop() override { m_Handle->Stop(); }
    // Releasing also stops the sound, unlike a bare hand-back of the player.
    void Release() override { m_Handle->StopAndRelease(); }
    bool IsValid() const override { return m_Handle->HasPlayer(); }

private:
    fw::AudioClipHandlePtr m_Handle;
};

} // namespace

sim::AudioClipHandle GameAudioBridge::PlayAudio(int soundNumber)
{
    fw::AudioClipHandlePtr handle = m_Audio.PlayAudio(static_cast<std::int32_t>(soundNumber));
    // BridgedHandle dereferences its handle unchecked, so a null one must never be wrapped.
    if (!handle) {
        return nullptr;
    }
    return std::make_shared<BridgedHandle>(std::move(handle));
}

} // namespace app
