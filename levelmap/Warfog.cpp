#include "levelmap/Warfog.h"

#include "engine/app/Time.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace levelmap {

void Warfog::Awake()
{
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

void Warfog::OnEnable()
{
    if (fadeOnEnable) {
        StartRoutine(FadeOut());
    }
}

void Warfog::OnDisable()
{
    // A hidden object stops its routines, a fade among them.
    m_Fading = false;
    // Hidden with its parent while it was told to go: it does not come back.
    if (disabled && GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(false);
    }
}

void Warfog::Disable()
{
    disabled = true;
    fadeOnEnable = true;
    if (GetGameObject().ActiveInHierarchy() && !m_Fading) {
        StartRoutine(FadeOut());
    }
}

engine::Routine Warfog::FadeOut()
{
    m_Fading = true;
    float elapsed = 0.0f;
    while (elapsed < transitionTime) {
        elapsed += engine::Time::DeltaTime();
        if (canvasGroup != nullptr) {
            canvasGroup->SetAlpha(engine::Lerp(1.0f, 0.0f, transitionTime > 0.0f ? elapsed / transitionTime : 1.0f));
        }
        co_await engine::WaitFrame{};
    }
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(0.0f);
    }
    m_Fading = false;
    GetGameObject().SetActive(false);
}

} // namespace levelmap
