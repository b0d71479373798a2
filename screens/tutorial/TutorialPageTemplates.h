#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace screens {

class TutorialPage;

// The page templates a level asset may name in its tutorial page list, by
// name. The templates are authoring data (the scene builder fills the map);
// a component on the tutorial's object so that the dependency set-up finds
// it there. Makes pages; owns none of them.
class TutorialPageTemplates : public engine::Component {
public:
    std::map<std::string, engine::Template> templates;

    bool Contains(const std::string& name) const { return templates.count(name) != 0; }
    // A copy of the named template under `parent`, and the first page in it;
    // null (and nothing made) for an unknown name. A copy without a page is
    // destroyed again and answers null.
    TutorialPage* Make(const std::string& name, engine::GameObject* parent);
};

} // namespace screens
