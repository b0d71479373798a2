#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LifeToken.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Sequence;
class TweenManager;

enum class ELoopType { Restart = 0, Yoyo = 1 };

// One running change over time: a Tweener (one value) or a Sequence (tweens
// placed on a time line). It has a delay, a cycle length, a loop count (-1:
// endless) with restart or back-and-forth (yoyo) loops, an ease, an optional
// target key (for kill-by-target), an optional liveness token (a dead token
// ends the tween silently) and an OnComplete callback, called once when the
// last loop ends. Owned by the TweenManager, or by the Sequence it was placed
// in; callers hold TweenHandles. Never touches its subject once the liveness
// token is dead.
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    std::uint64_t Id() const { return m_Id; }

    void SetDelay(float seconds) { m_Delay = seconds > 0.0f ? seconds : 0.0f; }
    float Delay() const { return m_Delay; }
    // loops < 0 loops without end; 0 counts as 1.
    void SetLoops(int loops, ELoopType type = ELoopType::Restart);
    int Loops() const { return m_Loops; }
    ELoopType LoopType() const { return m_LoopType; }
    void SetEase(EEase ease) { m_Ease = ease; }
    EEase Ease() const { return m_Ease; }
    void SetTarget(const void* target) { m_Target = target; }
    const void* Target() const { return m_Target; }
    void SetLink(LifeToken token) { m_Link = std::move(token); }
    // False once a liveness token was given and its subject is gone.
    bool LinkAlive() const { return !m_Link || m_Link->Alive(); }
    // Unscaled tweens advance by the measured frame time.
    void SetUnscaled(bool unscaled) { m_Unscaled = unscaled; }
    bool Unscaled() const { return m_Unscaled; }
    void SetOnComplete(std::function<void()> callback) { m_OnComplete = std::move(callback); }

    // Length of one loop, without the delay.
    virtual float CycleDuration() const = 0;
    // Delay plus every loop; an endless tween counts one loop here.
    float FullDuration() const;
    float Elapsed() const { return m_Elapsed; }
    bool IsComplete() const { return m_Complete; }
    bool IsStarted() const { return m_Started; }

    // Moves the play head forward by dt seconds and applies the values.
    void Advance(float dt);
    // Jumps to the final state and calls OnComplete (once). An endless tween
    // ends at the end of a forward cycle.
    void Complete();
    // Places the play head at `elapsed` seconds since creation (delay
    // included) and applies the values; callbacks run only with `callbacks`.
    void Goto(float elapsed, bool callbacks);
    // Back to the values it started from (a sequence going backwards).
    void Rewind();

protected:
    Tween() = default;
    // Called once, when the delay has passed for the first time: capture the
    // start values.
    virtual void OnStartup() {}
    // Applies the state at `cycleTime` seconds into a forward cycle.
    virtual void ApplyAt(float cycleTime) = 0;

private:
    friend class TweenManager;
    friend class Sequence;

    std::uint64_t m_Id = 0;
    float m_Delay = 0.0f;
    int m_Loops = 1;
    ELoopType m_LoopType = ELoopType::Restart;
    EEase m_Ease = DEFAULT_EASE;
    const void* m_Target = nullptr;
    std::optional<LifeToken> m_Link;
    bool m_Unscaled = false;
    std::function<void()> m_OnComplete;
    float m_Elapsed = 0.0f;
    bool m_Started = false;
    bool m_Complete = false;
    bool m_Killed = false;
    Sequence* m_Parent = nullptr;
};

} // namespace engine
