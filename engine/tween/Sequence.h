#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

// A time line of tweens: each child starts at its own time (Append after
// the current end, Join with the previous child, Insert at a given time)
// and the sequence as a whole loops, yoyos, is delayed and completes like
// any tween. It owns its children; the children's own ease, delay and loops
// apply inside their slot (an endless child counts one loop). Going
// backwards (yoyo) puts a child whose slot has not begun back to its start
// values. Never runs a child on its own clock.
class Sequence : public Tween {
public:
    Sequence() = default;

    void Append(std::unique_ptr<Tween> tween);
    void Join(std::unique_ptr<Tween> tween);
    void Insert(float atTime, std::unique_ptr<Tween> tween);
    void AppendInterval(float seconds);

    float CycleDuration() const override { return m_Duration; }
    std::size_t ChildCount() const { return m_Children.size(); }
    // Every child, for the manager's handle table.
    template <class F> void ForEachChild(F&& f) const
    {
        for (const auto& child : m_Children) {
            f(*child.tween);
        }
    }

protected:
    void ApplyAt(float cycleTime) override;

private:
    struct Child {
        float start;
        std::unique_ptr<Tween> tween;
    };
    void Place(float start, std::unique_ptr<Tween> tween);

    std::vector<Child> m_Children;
    float m_Duration = 0.0f;
    float m_LastStart = 0.0f;
};

} // namespace engine
