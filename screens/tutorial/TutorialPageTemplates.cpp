/*
 * Turns a template name into a live page: it copies the template under the parent, then takes the
 * first page found in the copy.
 */
#include "screens/tutorial/TutorialPageTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "screens/tutorial/TutorialPage.h"

namespace screens {

TutorialPage* TutorialPageTemplates::Make(const std::string& name, engine::GameObject* parent)
{
    const auto found = templates.find(name);
    if (found == templates.end()) {
        return nullptr;
    }
    engine::GameObject* copy = GetScene().Instantiate(found->second, parent);
    if (copy == nullptr) {
        return nullptr;
    }
    TutorialPage* page = copy->GetComponentInChildren<TutorialPage>(true);
    // Without this the pageless copy would stay under the parent, unknown to the caller.
    if (page == nullptr) {
        GetScene().Destroy(copy);
    }
    return page;
}

} // namespace screens
