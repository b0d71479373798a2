/*
 * Runs the scene's dependency set-up once, through a direct Run call or else from Start.
 */
#include "engine/di/SceneContext.h"

#include "engine/di/MonoInstaller.h"
#include "engine/scene/Scene.h"

namespace engine {

void SceneContext::Run()
{
    if (m_HasRun) {
        return;
    }
    // Set before any installer runs, so a nested Run returns at once.
    m_HasRun = true;
    std::vector<IInstaller*> installers = m_Installers;
    if (installers.empty()) {
        for (MonoInstaller* installer : GetScene().FindObjectsOfType<MonoInstaller>(true)) {
            installers.push_back(installer);
        }
    }
    for (IInstaller* installer : installers) {
        m_Container.Install(*installer);
    }
    m_Container.BuildWithoutInitialize();
    // Components already injected as bound or queued objects are skipped by Inject.
    for (IInjectable* component : GetScene().FindObjectsOfType<IInjectable>(true)) {
        m_Container.Inject(*component);
    }
    m_Container.InitializeAll();
}

void SceneContext::Start()
{
    Run();
}

} // namespace engine
