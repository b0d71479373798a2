#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace diag {

// A frame-rate label: it counts frames and engine frame time and, whenever
// more than 1 / updateRate seconds have gathered, shows the frames per second
// since the last refresh, rounded half to even, followed by " FpS". The label's object (`text`) is
// shown or hidden with the ShowFps debug setting. A scene component; the
// label object is set before it wakes and outlives it (usually a child).
// It never changes the setting itself.
class ShowFPS : public engine::Component {
public:
    ShowFPS();
    ~ShowFPS() override;

    // The label's object; null draws nothing but still counts.
    engine::GameObject* text = nullptr;
    float updateRate = 4.0f;

    // What the label shows ("" before the first refresh).
    const std::string& Text() const { return m_Text; }
    float Fps() const { return fps; }
    // How many times the label was refreshed.
    std::int64_t Refreshes() const { return m_Refreshes; }
    // Shown: the setting is on and the label object is active.
    bool LabelVisible() const;

    static std::string FormatFps(float fps);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetLabelVisible(bool visible);

    std::int32_t frameCount = 0;
    float dt = 0.0f;
    float fps = 0.0f;
    float m_SinceRefresh = 0.0f;
    std::string m_Text;
    std::int64_t m_Refreshes = 0;
    // The settings handler outlives this component (handlers are never
    // unregistered), so it reaches the component only through this.
    std::shared_ptr<ShowFPS*> m_Self;
};

} // namespace diag
