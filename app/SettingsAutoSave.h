#pragma once

#include "engine/scene/Component.h"

namespace app {

// Keeps the stored settings on disk: when they have changed, it saves them at
// most once per INTERVAL seconds of real time, and always when it is removed
// (the app also saves at shutdown), so progress is never lost to a closed
// window. A scene component of the app's root object; it never changes a
// setting.
class SettingsAutoSave : public engine::Component {
public:
    static constexpr double INTERVAL = 1.0;

    // Saves when the store is dirty and INTERVAL has passed since the last
    // save; `now` in seconds. True when it saved.
    bool Tick(double now);
    // Saves now when the store is dirty.
    static void Flush();
    int Saves() const { return m_Saves; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    double m_LastSave = -INTERVAL;
    int m_Saves = 0;
};

} // namespace app
