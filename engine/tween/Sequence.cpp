/*
 * Turns each placing call into a start time on the time line and drives the children from the
 * sequence's own cycle time.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine {

void Sequence::Append(std::unique_ptr<Tween> tween)
{
    Place(m_Duration, std::move(tween));
}

void Sequence::Join(std::unique_ptr<Tween> tween)
{
    Place(m_LastStart, std::move(tween));
}

void Sequence::Insert(float atTime, std::unique_ptr<Tween> tween)
{
    Place(std::max(0.0f, atTime), std::move(tween));
}

void Sequence::AppendInterval(float seconds)
{
    if (seconds > 0.0f) {
        // With the end at 2, an interval of 0.5 moves it to 2.5, and a Join right after starts at
        // 2.
        m_LastStart = m_Duration;
        m_Duration += seconds;
    }
}

// The child's length is read once, here, so set its delay and loops before placing it.
void Sequence::Place(float start, std::unique_ptr<Tween> tween)
{
    if (!tween) {
        return;
    }
    tween->m_Parent = this;
    m_LastStart = start;
    m_Duration = std::max(m_Duration, start + tween->FullDuration());
    m_Children.push_back(Child{start, std::move(tween)});
}

void Sequence::ApplyAt(float cycleTime)
{
    for (auto& child : m_Children) {
        Tween& t = *child.tween;
        const float local = cycleTime - child.start;
        if (local < 0.0f) {
            t.Rewind();
            t.m_Elapsed = 0.0f;
            continue;
        }
        // Past its slot a child is held at its end: start 1, length 0.5 and cycle time 2 give
        // local 1, clamped to 0.5.
        t.Goto(std::min(local, t.FullDuration()), true);
    }
}

} // namespace engine
