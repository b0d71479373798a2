/*
 * Rebuilds the page list on every map reload: entries of the current level's save become pages
 * through the templates, and the container takes the result. pageInstances only lists the pages;
 * the container destroys them when the next list arrives.
 */
#include "screens/tutorial/TutorialInitializer.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "screens/tutorial/TutorialContainer.h"
#include "screens/tutorial/TutorialPage.h"
#include "screens/tutorial/TutorialPageTemplates.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/config/MapSave.h"

namespace screens {

void TutorialInitializer::Inject(engine::Container& container)
{
    tutorialContainer = &container.Resolve<TutorialContainer>();
    // May be null, since the installer binds the templates only if it finds them; every entry is
    // then logged and skipped.
    pageTemplates = container.TryResolve<TutorialPageTemplates>();
}

void TutorialInitializer::Initialize()
{
    m_MapReload = engine::Subscribe(sim::Game::Instance().Map().onMapReload,
                                    [this](const std::vector<sim::Town*>& towns) { OnMapReload(towns); });
}

void TutorialInitializer::OnMapReload(const std::vector<sim::Town*>&)
{
    pageInstances.clear();
    const sim::MapSave* save = sim::Game::Instance().CurrentMapSave();
    if (save != nullptr && save->tutorialPages.is_array()) {
        for (const auto& entry : save->tutorialPages) {
            TutorialPage* page = nullptr;
            if (entry.is_string() && pageTemplates != nullptr) {
                page = pageTemplates->Make(entry.get<std::string>(), &tutorialContainer->GetGameObject());
            }
            if (page == nullptr) {
                engine::Log::Error(save->name + ": tutorial page " + entry.dump() + " is no page template");
                continue;
            }
            pageInstances.push_back(page);
        }
    }
    tutorialContainer->SetPages(pageInstances);
    // Has to follow SetPages, which leaves the index of the previous level in place; with no pages
    // it becomes -1.
    tutorialContainer->SetPageIdx(0);
    // Comes last because SetPageIdx shows the first page through RefreshPage.
    tutorialContainer->Show(false);
}

} // namespace screens
