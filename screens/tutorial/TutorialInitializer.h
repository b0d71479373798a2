#pragma once

#include "engine/core/Event.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"

#include <vector>

namespace sim {
class Town;
}

namespace screens {

class TutorialContainer;
class TutorialPage;
class TutorialPageTemplates;

// Makes the current level's tutorial pages each time a level has been
// parsed: one page per name of the level asset's tutorial page list, in
// order, from the page templates, handed to the container, which starts
// hidden at the first page. A name that is no template (or not a text) is
// logged naming the level and left out. A single instance of the tutorial's
// dependency set-up, which gives it the container and the templates; it
// owns no page.
class TutorialInitializer : public engine::IInjectable, public engine::IInitializable {
public:
    TutorialContainer* tutorialContainer = nullptr;
    TutorialPageTemplates* pageTemplates = nullptr;
    std::vector<TutorialPage*> pageInstances;

    void Inject(engine::Container& container) override;
    void Initialize() override;
    void OnMapReload(const std::vector<sim::Town*>& towns);

private:
    engine::Subscription m_MapReload;
};

} // namespace screens
