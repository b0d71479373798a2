/*
 * Passes each component update on to the manager's once-per-frame step.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/tween/TweenManager.h"

namespace engine {

void TweenRunner::Update()
{
    m_Manager->UpdateFrame();
}

} // namespace engine
