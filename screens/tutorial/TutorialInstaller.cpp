/*
 * Registers the tutorial's objects with the dependency container: two are made by it, the others
 * are components found under this object.
 */
#include "screens/tutorial/TutorialInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "screens/tutorial/TutorialContainer.h"
#include "screens/tutorial/TutorialController.h"
#include "screens/tutorial/TutorialInitializer.h"
#include "screens/tutorial/TutorialPageTemplates.h"

namespace screens {

void TutorialInstaller::InstallBindings(engine::Container& container)
{
    // Bound under the two interfaces as well, so one instance serves for both injection and
    // initialization.
    container.Bind<TutorialInitializer, engine::IInjectable, engine::IInitializable>()
        .To<TutorialInitializer>()
        .AsSingle();
    container.Bind<TutorialController, engine::IInjectable, engine::IInitializable>()
        .To<TutorialController>()
        .AsSingle();
    container.Bind<TutorialContainer>()
        .FromInstance(GetGameObject().GetComponentInChildren<TutorialContainer>(true))
        .AsSingle();
    // Optional, which is why TutorialInitializer asks for the templates with TryResolve rather
    // than Resolve.
    if (auto* templates = GetGameObject().GetComponentInChildren<TutorialPageTemplates>(true)) {
        container.Bind<TutorialPageTemplates>().FromInstance(*templates).AsSingle();
    }
}

} // namespace screens
