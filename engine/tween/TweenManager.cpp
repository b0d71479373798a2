/*
 * Owns the top-level tweens, steps them, and keeps a table from id to tween that also covers
 * sequence children. Add stores and indexes a tween and sees to a runner, whose calls to
 * UpdateFrame lead to Update. A tween ends in two stages: it is marked killed and taken out of the
 * table, so handles stop finding it, and DropKilled frees it once no Update is running.
 */
#include "engine/tween/TweenManager.h"

#include "engine/app/Time.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Lifetime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

namespace {
TweenManager& DefaultManager()
{
    static TweenManager manager;
    return manager;
}
const bool registered = ClassWide::Register("TweenManager", [] { DefaultManager().Clear(); });
} // namespace

TweenManager& TweenManager::Default()
{
    (void)registered;
    return DefaultManager();
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween)
{
    if (!tween) {
        return {};
    }
    Tween& t = *tween;
    // Ids start at 1, so the 0 of a default handle never matches an entry.
    t.m_Id = ++m_LastId;
    Index(t);
    m_Tweens.push_back(std::move(tween));
    // Without a current scene the tween is stored but gets no runner; a later Add tries again.
    EnsureRunner();
    return TweenHandle(this, t.m_Id);
}

Tween* TweenManager::Find(std::uint64_t id) const
{
    const auto it = m_ById.find(id);
    return it == m_ById.end() ? nullptr : it->second;
}

void TweenManager::Index(Tween& tween)
{
    // Children put into a sequence before it was added have no id yet; those placed through
    // handles keep theirs.
    if (tween.m_Id == 0) {
        tween.m_Id = ++m_LastId;
    }
    m_ById[tween.m_Id] = &tween;
    if (auto* sequence = dynamic_cast<Sequence*>(&tween)) {
        sequence->ForEachChild([this](Tween& child) { Index(child); });
    }
}

void TweenManager::Unindex(Tween& tween)
{
    m_ById.erase(tween.m_Id);
    if (auto* sequence = dynamic_cast<Sequence*>(&tween)) {
        sequence->ForEachChild([this](Tween& child) { Unindex(child); });
    }
}

void TweenManager::Update(float dt, float unscaledDt)
{
    ++m_UpdateDepth;
    // Tweens added by callbacks during this step wait for the next one.
    const std::size_t count = m_Tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_Tweens[i]) {
            continue;
        }
        // The reference survives an Add from a callback: growing m_Tweens moves the owning
        // pointers, not the tweens.
        Tween& tween = *m_Tweens[i];
        if (tween.m_Killed) {
            continue;
        }
        if (!tween.LinkAlive()) {
            // Ended before Advance, so no value is written and OnComplete is not called.
            tween.m_Killed = true;
            Unindex(tween);
            continue;
        }
        try {
            tween.Advance(tween.m_Unscaled ? unscaledDt : dt);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Tween callback failed: ") + e.what(), "TweenManager::Update");
            // Only the failing tween ends; the others still get their step.
            tween.m_Killed = true;
        }
        if (tween.m_Complete && !tween.m_Killed) {
            tween.m_Killed = true;
            Unindex(tween);
        } else if (tween.m_Killed) {
            // After a kill from the tween's own callback its ids are already gone, and erasing a
            // missing id does nothing.
            Unindex(tween);
        }
    }
    --m_UpdateDepth;
    DropKilled();
}

void TweenManager::UpdateFrame()
{
    const std::int64_t frame = Time::FrameCount();
    if (frame == m_LastFrame) {
        return;
    }
    // Stored before the step, so a second runner or a nested call in the same frame returns above.
    m_LastFrame = frame;
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenManager::DropKilled()
{
    // Erasing now would shift the indices that Update is walking.
    if (m_UpdateDepth > 0) {
        return;
    }
    std::erase_if(m_Tweens, [](const std::unique_ptr<Tween>& t) { return !t || t->m_Killed; });
}

bool TweenManager::Kill(std::uint64_t id, bool complete)
{
    Tween* tween = Find(id);
    if (tween == nullptr || tween->m_Killed) {
        return false;
    }
    if (tween->m_Parent != nullptr) {
        Log::Warning("A tween inside a sequence can't be killed on its own; kill the sequence");
        return false;
    }
    // A tween whose subject is gone is killed without writing its end values.
    if (complete && tween->LinkAlive()) {
        tween->Complete();
    }
    tween->m_Killed = true;
    Unindex(*tween);
    DropKilled();
    return true;
}

int TweenManager::Kill(const void* target, bool complete)
{
    if (target == nullptr) {
        return 0;
    }
    // Ids are collected first because Kill can erase from m_Tweens and run callbacks that change
    // it. If the first of three matches kills the second in its OnComplete, the later lookup of
    // the second fails and the result is 2.
    std::vector<std::uint64_t> ids;
    for (const auto& t : m_Tweens) {
        if (t && !t->m_Killed && t->m_Target == target) {
            ids.push_back(t->m_Id);
        }
    }
    int killed = 0;
    for (const std::uint64_t id : ids) {
        killed += Kill(id, complete) ? 1 : 0;
    }
    return killed;
}

void TweenManager::KillAll(bool complete)
{
    std::vector<std::uint64_t> ids;
    for (const auto& t : m_Tweens) {
        if (t && !t->m_Killed) {
            ids.push_back(t->m_Id);
        }
    }
    for (const std::uint64_t id : ids) {
        Kill(id, complete);
    }
}

// m_Killed is set only after OnComplete returns, so a finishing tween still counts here inside its
// own callback.
bool TweenManager::IsTweening(const void* target) const
{
    return std::any_of(m_Tweens.begin(), m_Tweens.end(), [target](const std::unique_ptr<Tween>& t) {
        return t && !t->m_Killed && t->m_Target == target && target != nullptr;
    });
}

std::size_t TweenManager::ActiveCount() const
{
    return static_cast<std::size_t>(std::count_if(m_Tweens.begin(), m_Tweens.end(),
                                                  [](const std::unique_ptr<Tween>& t) { return t && !t->m_Killed; }));
}

bool TweenManager::Place(std::uint64_t sequenceId, std::uint64_t childId, EPlacement placement, float atTime)
{
    auto* sequence = dynamic_cast<Sequence*>(Find(sequenceId));
    Tween* child = Find(childId);
    // Time spent in the delay counts as progress too: m_Elapsed is above 0 before m_Started is
    // set.
    if (sequence == nullptr || child == nullptr || child == sequence || child->m_Parent != nullptr ||
        child->m_Started || child->m_Elapsed > 0.0f || child->m_Killed || sequence->m_Started ||
        sequence->m_Elapsed > 0.0f) {
        Log::Warning("Tween not placed in the sequence: the sequence must not have started and the tween must be a "
                     "fresh top-level tween");
        return false;
    }
    const auto it = std::find_if(m_Tweens.begin(), m_Tweens.end(),
                                 [child](const std::unique_ptr<Tween>& t) { return t.get() == child; });
    if (it == m_Tweens.end()) {
        return false;
    }
    // The step loop walks m_Tweens by index: leave the slot empty and drop
    // it after the step.
    std::unique_ptr<Tween> owned = std::move(*it);
    // The child keeps its address and id through the move, so its m_ById entry and its handles
    // stay valid.
    DropKilled();
    switch (placement) {
    case EPlacement::Append:
        sequence->Append(std::move(owned));
        break;
    case EPlacement::Join:
        sequence->Join(std::move(owned));
        break;
    case EPlacement::Insert:
        sequence->Insert(atTime, std::move(owned));
        break;
    }
    return true;
}

void TweenManager::EnsureRunner()
{
    Scene* scene = Scene::Current();
    // The token also catches a runner that was destroyed while its scene stayed current.
    if (scene == nullptr || (scene == m_RunnerScene && m_Runner.Alive())) {
        return;
    }
    GameObject* object = scene->CreateGameObject("TweenRunner");
    object->AddComponent<TweenRunner>(*this);
    m_RunnerScene = scene;
    m_Runner = Lifetime::Of(*object);
}

// m_LastId is kept, so ids are not reused and a handle from before can't reach a newer tween.
// Resetting m_LastFrame lets a frame that was already stepped be stepped again.
void TweenManager::Clear()
{
    m_Tweens.clear();
    m_ById.clear();
    m_LastFrame = -1;
    m_RunnerScene = nullptr;
    m_Runner = LifeToken();
}

} // namespace engine
