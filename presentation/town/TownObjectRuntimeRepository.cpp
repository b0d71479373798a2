/*
 * Holds one recorded pointer to the scene's repository and, in that component, a list of town
 * views without duplicates. Awake or the first Instance call records the pointer, whichever comes
 * first, and OnDestroy of that same component or the registered callback clears it. The list holds
 * bare pointers, so a view has to be removed before it dies.
 */
#include "presentation/town/TownObjectRuntimeRepository.h"

#include "engine/core/ClassWide.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace pres {

namespace {

TownObjectRuntimeRepository*& Recorded()
{
    static TownObjectRuntimeRepository* instance = nullptr;
    return instance;
}

const bool registered = engine::ClassWide::Register("TownObjectRuntimeRepository", [] { Recorded() = nullptr; });

} // namespace

TownObjectRuntimeRepository& TownObjectRuntimeRepository::Instance()
{
    // Needs a current scene unless an instance is already recorded; an existing component is
    // preferred over making a new one.
    if (Recorded() == nullptr) {
        engine::Scene* scene = engine::Scene::Current();
        if (scene != nullptr) {
            Recorded() = scene->FindObjectOfType<TownObjectRuntimeRepository>(true);
        }
        if (Recorded() == nullptr && scene != nullptr) {
            Recorded() =
                scene->CreateGameObject("TownObjectRuntimeRepository")->AddComponent<TownObjectRuntimeRepository>();
        }
    }
    return *Recorded();
}

TownObjectRuntimeRepository* TownObjectRuntimeRepository::InstanceIfAny()
{
    return Recorded();
}

void TownObjectRuntimeRepository::Awake()
{
    // The first to wake keeps the record, so destroying a later duplicate does not clear it.
    if (Recorded() == nullptr) {
        Recorded() = this;
    }
}

void TownObjectRuntimeRepository::OnDestroy()
{
    if (Recorded() == this) {
        Recorded() = nullptr;
    }
}

engine::NoAllocReadOnlyCollection<TownObject*> TownObjectRuntimeRepository::TownObjects() const
{
    return engine::NoAllocReadOnlyCollection<TownObject*>(_townObjects);
}

void TownObjectRuntimeRepository::AddTownObject(TownObject* townObject)
{
    // The search keeps each view listed once, in order of first adding, even if its set-up runs
    // again.
    if (std::find(_townObjects.begin(), _townObjects.end(), townObject) == _townObjects.end()) {
        _townObjects.push_back(townObject);
    }
}

void TownObjectRuntimeRepository::RemoveTownObject(TownObject* townObject)
{
    std::erase(_townObjects, townObject);
}

} // namespace pres
