#pragma once

#include "engine/scene/WaitObjects.h"

namespace fw {

class GlobalAudioManager;

// Waits until a clip player has released its clip (or was never there). The
// player it was registered on ends the wait; awaited through a shared_ptr.
class WaitUntilAudioClipFinished : public engine::IWaitObject {
public:
    explicit WaitUntilAudioClipFinished(bool wait) : m_Wait(wait) {}
    bool KeepWaiting() override { return m_Wait; }
    void StopWaiting() { m_Wait = false; }
    bool m_Wait;
};

// Waits until a clip player has started its clip (or was never there).
class WaitUntilAudioClipStarted : public engine::IWaitObject {
public:
    explicit WaitUntilAudioClipStarted(bool wait) : m_Wait(wait) {}
    bool KeepWaiting() override { return m_Wait; }
    void StopWaiting() { m_Wait = false; }
    bool m_Wait;
};

// Waits `duration` seconds of the manager's pausable audio time, so it stands
// still while the audio time is paused. The manager must outlive the wait.
class WaitForPausedAudioRealtime : public engine::IWaitObject {
public:
    WaitForPausedAudioRealtime(const GlobalAudioManager& manager, double duration);
    bool KeepWaiting() override;
    double m_EndTime;

private:
    const GlobalAudioManager& m_Manager;
};

} // namespace fw
