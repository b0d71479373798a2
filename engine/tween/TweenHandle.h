#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/LifeToken.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;

// What callers keep of a tween: its manager and id. Every call looks the
// tween up, so a handle outlives its tween safely (calls on a finished or
// killed tween do nothing, IsActive() answers false). The setters chain:
//   Tweens::Scale(t, 1.2f, 0.5f).SetLoops(-1, ELoopType::Yoyo).SetEase(EEase::Linear);
// Copyable value; never owns the tween.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, std::uint64_t id) : m_Manager(manager), m_Id(id) {}

    std::uint64_t Id() const { return m_Id; }
    // The tween exists and has neither finished nor been killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    Tween* Get() const;

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, ELoopType type = ELoopType::Restart);
    TweenHandle& SetEase(EEase ease);
    TweenHandle& SetTarget(const void* target);
    TweenHandle& SetLink(LifeToken token);
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnComplete(std::function<void()> callback);

    // Sequence building (on a handle of a Sequence): the child must be a
    // fresh top-level tween; it moves into the sequence.
    TweenHandle& Append(const TweenHandle& child);
    TweenHandle& Join(const TweenHandle& child);
    TweenHandle& Insert(float atTime, const TweenHandle& child);
    TweenHandle& AppendInterval(float seconds);

    void Kill(bool complete = false);
    void Complete() { Kill(true); }

private:
    TweenManager* m_Manager = nullptr;
    std::uint64_t m_Id = 0;
};

} // namespace engine
