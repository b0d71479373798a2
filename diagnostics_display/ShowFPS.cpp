#include "diagnostics_display/ShowFPS.h"

#include "diagnostics/DebugManager.h"
#include "engine/app/Time.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/GameObject.h"

namespace diag {

using Varnel::Debug::DebugManager;
using Varnel::Debug::EDebugSetting;

ShowFPS::ShowFPS() : m_Self(std::make_shared<ShowFPS*>(this)) {}

ShowFPS::~ShowFPS()
{
    *m_Self = nullptr;
}

std::string ShowFPS::FormatFps(float value)
{
    return std::to_string(engine::RoundToEvenInt(value)) + " FpS";
}

bool ShowFPS::LabelVisible() const
{
    return text != nullptr && text->ActiveInHierarchy();
}

void ShowFPS::SetLabelVisible(bool visible)
{
    if (text != nullptr) {
        text->SetActive(visible);
    }
}

void ShowFPS::Awake()
{
    DebugManager& manager = DebugManager::Instance();
    std::weak_ptr<ShowFPS*> self = m_Self;
    manager.RegisterBoolDebugSettingChangedHandler(EDebugSetting::ShowFps, [self](bool on) {
        if (auto alive = self.lock(); alive && *alive != nullptr) {
            (*alive)->SetLabelVisible(on);
        }
    });
    SetLabelVisible(manager.GetBoolDebugSetting(EDebugSetting::ShowFps));
}

void ShowFPS::Update()
{
    ++frameCount;
    const float frameTime = engine::Time::DeltaTime();
    dt += frameTime;
    m_SinceRefresh += frameTime;
    // A rate of 0 or less would never refresh; it is taken as one per frame.
    const float interval = updateRate > 0.0f ? 1.0f / updateRate : 0.0f;
    if (dt > interval) {
        // Divided by the time these frames took: `dt` also holds the rest
        // carried over from the previous interval, which would show a steady
        // 60 frames per second as 56.
        fps = static_cast<float>(frameCount) / m_SinceRefresh;
        m_SinceRefresh = 0.0f;
        frameCount = 0;
        dt -= interval;
        m_Text = FormatFps(fps);
        ++m_Refreshes;
    }
}

} // namespace diag
