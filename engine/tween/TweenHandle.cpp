/*
 * Forwards calls on a handle to the tween it names, looked up by id each time. Setters change the
 * tween in place, while placing a child and killing go through the manager, which owns the tweens
 * and the id table. A default handle has no manager, so its calls do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Don't keep the pointer across a step or a kill: the manager may destroy the tween.
Tween* TweenHandle::Get() const
{
    return m_Manager == nullptr ? nullptr : m_Manager->Find(m_Id);
}

bool TweenHandle::IsActive() const
{
    const Tween* t = Get();
    // A finishing tween is still found while its OnComplete runs, hence the second check.
    return t != nullptr && !t->IsComplete();
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    if (Tween* t = Get()) {
        t->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, ELoopType type)
{
    if (Tween* t = Get()) {
        t->SetLoops(loops, type);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(EEase ease)
{
    if (Tween* t = Get()) {
        t->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target)
{
    if (Tween* t = Get()) {
        t->SetTarget(target);
    }
    return *this;
}

// A default token is never alive, so linking a top-level tween to one ends it on the manager's
// next step.
TweenHandle& TweenHandle::SetLink(LifeToken token)
{
    if (Tween* t = Get()) {
        t->SetLink(std::move(token));
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled)
{
    if (Tween* t = Get()) {
        t->SetUnscaled(unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    if (Tween* t = Get()) {
        t->SetOnComplete(std::move(callback));
    }
    return *this;
}

// The child's id is looked up in this handle's manager, so both handles must come from the same
// one.
TweenHandle& TweenHandle::Append(const TweenHandle& child)
{
    if (m_Manager != nullptr) {
        m_Manager->Place(m_Id, child.m_Id, TweenManager::EPlacement::Append, 0.0f);
    }
    return *this;
}

TweenHandle& TweenHandle::Join(const TweenHandle& child)
{
    if (m_Manager != nullptr) {
        m_Manager->Place(m_Id, child.m_Id, TweenManager::EPlacement::Join, 0.0f);
    }
    return *this;
}

TweenHandle& TweenHandle::Insert(float atTime, const TweenHandle& child)
{
    if (m_Manager != nullptr) {
        m_Manager->Place(m_Id, child.m_Id, TweenManager::EPlacement::Insert, atTime);
    }
    return *this;
}

// Does nothing, without a warning, when the tween is not a Sequence.
TweenHandle& TweenHandle::AppendInterval(float seconds)
{
    if (Tween* t = Get()) {
        if (auto* sequence = dynamic_cast<Sequence*>(t)) {
            sequence->AppendInterval(seconds);
        }
    }
    return *this;
}

void TweenHandle::Kill(bool complete)
{
    if (m_Manager != nullptr) {
        m_Manager->Kill(m_Id, complete);
    }
}

} // namespace engine
