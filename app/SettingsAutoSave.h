#pragma once

#include "engine/scene/Component.h"

namespace app {

class SaveNotice;

// Keeps the stored settings on disk: when they have changed, it saves them at
// most once per INTERVAL seconds of real time, and always when it is removed
// (the app also saves at shutdown), so progress is never lost to a closed
// window. When saving fails (an unusable data folder) it waits twice as long
// before each new try, up to MAX_INTERVAL, and back to INTERVAL once a save
// works; the notice, when the builder sets one, hears every result. A scene
// component of the app's root object; it never changes a setting.
class SettingsAutoSave : public engine::Component {
public:
    static constexpr double INTERVAL = 1.0;
    static constexpr double MAX_INTERVAL = 60.0;

    SaveNotice* notice = nullptr;

    // Saves when the store is dirty and the current interval has passed since
    // the last try; `now` in seconds. True when it saved.
    bool Tick(double now);
    // Saves now when the store is dirty.
    static void Flush();
    int Saves() const { return m_Saves; }
    double Interval() const { return m_Interval; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    double m_LastSave = -INTERVAL;
    double m_Interval = INTERVAL;
    int m_Saves = 0;
};

} // namespace app
