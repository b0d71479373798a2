/*
 * Polls the shared settings store each frame and saves it when dirty, spacing the tries by an
 * interval that failures stretch; removal flushes at once, past the interval and without telling
 * the notice.
 */
#include "app/SettingsAutoSave.h"

#include "app/SaveNotice.h"
#include "engine/app/Time.h"
#include "engine/core/StoredSettings.h"

#include <algorithm>

namespace app {

bool SettingsAutoSave::Tick(double now)
{
    auto& store = engine::StoredSettings::Instance();
    if (!store.Dirty() || now - m_LastSave < m_Interval) {
        return false;
    }
    m_LastSave = now;
    ++m_Saves;
    // A failed save stays dirty and is tried again, later each time.
    const bool saved = store.Save();
    // Repeated failures wait 2, 4, 8, 16, 32, then 60 seconds.
    m_Interval = saved ? INTERVAL : std::min(m_Interval * 2.0, MAX_INTERVAL);
    if (notice != nullptr) {
        notice->OnSaveResult(saved ? std::string() : store.SaveProblem());
    }
    return saved;
}

void SettingsAutoSave::Flush()
{
    engine::StoredSettings::Instance().SaveIfDirty();
}

void SettingsAutoSave::LateUpdate()
{
    Tick(engine::Time::UnscaledTimeSinceStart());
}

void SettingsAutoSave::OnDestroy()
{
    Flush();
}

} // namespace app
