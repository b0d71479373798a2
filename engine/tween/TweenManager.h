#pragma once

#include "engine/tween/LifeToken.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;
class TweenHandle;

// Runs every tween once per frame: owns the top-level tweens (sequences own
// their children), advances them by the engine frame time (or the measured
// one for unscaled tweens), ends tweens whose liveness token has died
// without touching their subject, and drops finished and killed tweens after
// the step. Tweens made or killed from a callback during the step are safe:
// new ones first advance on the next step, killed ones are dropped after it.
// Default() is class-wide (reset by ClassWide::ResetAll, which drops every
// tween without callbacks); UpdateFrame() steps it at most once per engine
// frame and is called by the TweenRunner component that Tweens helpers put in
// the current scene. Never calls a callback of a killed tween.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Default();

    TweenHandle Add(std::unique_ptr<Tween> tween);
    // The tween (top-level or nested) under that id, or nullptr once it is gone.
    Tween* Find(std::uint64_t id) const;

    // One step of dt engine seconds (unscaledDt for unscaled tweens).
    void Update(float dt, float unscaledDt);
    void Update(float dt) { Update(dt, dt); }
    // Steps by Time::DeltaTime() / UnscaledDeltaTime(), once per engine frame.
    void UpdateFrame();

    // Kills one top-level tween; with `complete` it first jumps to its end
    // and calls OnComplete. A nested tween is controlled by its sequence and
    // is refused (false).
    bool Kill(std::uint64_t id, bool complete = false);
    // Kills every top-level tween whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Top-level tweens that are still running.
    std::size_t ActiveCount() const;

    // Moves the top-level, not yet started tween `child` into the sequence
    // `sequence`; false (with a warning) when either cannot be used.
    enum class EPlacement { Append, Join, Insert };
    bool Place(std::uint64_t sequence, std::uint64_t child, EPlacement placement, float atTime);

    // Makes sure the current scene has a TweenRunner stepping this manager.
    void EnsureRunner();

    // Drops every tween without callbacks.
    void Clear();

private:
    void Index(Tween& tween);
    void Unindex(Tween& tween);
    void DropKilled();

    std::vector<std::unique_ptr<Tween>> m_Tweens;
    std::unordered_map<std::uint64_t, Tween*> m_ById;
    std::uint64_t m_LastId = 0;
    std::int64_t m_LastFrame = -1;
    int m_UpdateDepth = 0;
    Scene* m_RunnerScene = nullptr;
    LifeToken m_Runner;
};

} // namespace engine
