/*
 * Keeps a tween's play head and turns elapsed time into a position within one cycle. Advance, and
 * Complete for a finite tween, lead to Goto, which starts the tween once its delay has passed,
 * picks the loop and calls ApplyAt.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine {

// Leaves m_Loops at -1 or at least 1, which FullDuration and Goto rely on.
void Tween::SetLoops(int loops, ELoopType type)
{
    m_Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_LoopType = type;
}

// Delay 0.5, cycle 2 and 3 loops give 6.5; the same tween without end gives 2.5.
float Tween::FullDuration() const
{
    const int loops = m_Loops < 0 ? 1 : m_Loops;
    return m_Delay + CycleDuration() * static_cast<float>(loops);
}

void Tween::Advance(float dt)
{
    if (m_Complete || m_Killed) {
        return;
    }
    Goto(m_Elapsed + (dt > 0.0f ? dt : 0.0f), true);
}

void Tween::Complete()
{
    if (m_Complete || m_Killed) {
        return;
    }
    if (m_Loops < 0) {
        // An endless loop has no last loop: end on the forward end value.
        if (!m_Started) {
            m_Started = true;
            OnStartup();
        }
        ApplyAt(CycleDuration());
        m_Elapsed = FullDuration();
        m_Complete = true;
        if (m_OnComplete) {
            m_OnComplete();
        }
        return;
    }
    Goto(FullDuration(), true);
}

// With delay 1, cycle 2, 3 yoyo loops and elapsed 4.5, played is 3.5, index 1 and inCycle 1.5, so
// the backward loop applies time 0.5.
void Tween::Goto(float elapsed, bool callbacks)
{
    m_Elapsed = elapsed;
    if (elapsed < m_Delay) {
        if (m_Started) {
            Rewind();
        }
        m_Complete = false;
        return;
    }
    if (!m_Started) {
        m_Started = true;
        OnStartup();
    }
    // Inside a sequence an endless child plays one loop in its slot.
    const int loops = (m_Loops < 0 && m_Parent != nullptr) ? 1 : m_Loops;
    const float cycle = CycleDuration();
    const float played = elapsed - m_Delay;
    bool done = false;
    long long index = 0;
    float inCycle = cycle;
    if (cycle <= 0.0f) {
        done = loops >= 0;
        index = loops > 0 ? loops - 1 : 0;
    } else {
        index = static_cast<long long>(std::floor(played / cycle));
        inCycle = played - static_cast<float>(index) * cycle;
        // At the end the index is pulled back to the last loop, so a yoyo of 2 loops ends on its
        // start values: index 1, backwards, time 0.
        if (loops >= 0 && index >= loops) {
            done = true;
            index = loops - 1;
            inCycle = cycle;
        }
    }
    const bool backwards = m_LoopType == ELoopType::Yoyo && (index % 2) == 1;
    ApplyAt(backwards ? cycle - inCycle : inCycle);
    const bool wasComplete = m_Complete;
    // Set before the callback runs, so a Complete() made from inside it returns at once.
    m_Complete = done;
    if (done && !wasComplete && callbacks && m_OnComplete) {
        m_OnComplete();
    }
}

void Tween::Rewind()
{
    // A tween that has not started has no captured start values to write.
    if (m_Started) {
        ApplyAt(0.0f);
    }
    m_Complete = false;
}

} // namespace engine
