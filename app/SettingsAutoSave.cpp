#include "app/SettingsAutoSave.h"

#include "engine/app/Time.h"
#include "engine/core/StoredSettings.h"

namespace app {

bool SettingsAutoSave::Tick(double now)
{
    auto& store = engine::StoredSettings::Instance();
    if (!store.Dirty() || now - m_LastSave < INTERVAL) {
        return false;
    }
    m_LastSave = now;
    ++m_Saves;
    // A failed save is logged by the store and stays dirty: the next tick
    // after the interval tries again.
    return store.Save();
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
