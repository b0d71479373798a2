/*
 * Plays the entrance of the gained stars along one timeline. SetStars resets every image, prepares
 * the gained ones at zero scale and restarts the clock. Update then derives each star's scale from
 * the time since that call, and idles once the shown count reaches the gained count.
 */
#include "screens/stats/StarsUi.h"

#include "engine/app/Time.h"
#include "engine/core/AudioList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "simulation/GameAudio.h"

#include <algorithm>

namespace screens {

namespace {

void SetScale(engine::UIImage& star, float scale)
{
    star.GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void SetAlpha(engine::UIImage& star, float alpha)
{
    engine::Color c = star.GetColor();
    c.a = alpha;
    star.SetColor(c);
}

} // namespace

void StarsUi::SetStars(int starsGained)
{
    for (engine::UIImage* star : stars) {
        if (star != nullptr) {
            SetAlpha(*star, 0.0f);
            SetScale(*star, 1.0f);
        }
    }
    // Update indexes the list with this count, so it must not exceed the list's size.
    m_StarsGained = std::clamp(starsGained, 0, static_cast<int>(stars.size()));
    m_StarsShown = 0;
    m_Elapsed = 0.0f;
    for (int i = 0; i < m_StarsGained; ++i) {
        if (stars[i] != nullptr) {
            SetAlpha(*stars[i], 1.0f);
            SetScale(*stars[i], 0.0f);
        }
    }
}

void StarsUi::Update()
{
    if (m_StarsShown >= m_StarsGained) {
        return;
    }
    m_Elapsed += engine::Time::UnscaledDeltaTime();
    // Loops so that one long frame can finish several stars. With the default timings star 0 grows
    // from 0.5 s to 0.75 s and star 1 from 0.95 s to 1.2 s. A null entry still takes its turn and
    // plays the sound.
    while (m_StarsShown < m_StarsGained) {
        const float begin = startDelay + interval * static_cast<float>(m_StarsShown);
        const float t =
            transitionTime > 0.0f ? (m_Elapsed - begin) / transitionTime : (m_Elapsed >= begin ? 1.0f : 0.0f);
        engine::UIImage* star = stars[m_StarsShown];
        if (t < 1.0f) {
            if (star != nullptr) {
                SetScale(*star, std::max(0.0f, t));
            }
            return;
        }
        if (star != nullptr) {
            SetScale(*star, 1.0f);
        }
        ++m_StarsShown;
        sim::GameAudio().PlayAudio(engine::AudioList::STARGAINED);
    }
}

} // namespace screens
