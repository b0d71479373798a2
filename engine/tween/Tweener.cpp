/*
 * Runs the type-erased start-up and apply steps, giving the latter eased progress.
 */
#include "engine/tween/Tweener.h"

namespace engine {

void Tweener::OnStartup()
{
    if (m_Startup) {
        m_Startup();
    }
}

void Tweener::ApplyAt(float cycleTime)
{
    // A zero duration counts as full progress, which also avoids dividing by zero.
    const float linear = m_Duration > 0.0f ? cycleTime / m_Duration : 1.0f;
    if (m_Apply) {
        m_Apply(EvaluateEase(Ease(), linear));
    }
}

} // namespace engine
