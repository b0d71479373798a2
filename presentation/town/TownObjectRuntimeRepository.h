#pragma once

#include "engine/core/NoAllocReadOnlyCollection.h"
#include "engine/scene/Component.h"

#include <vector>

namespace pres {

class TownObject;

// The live town views, in the order they were set up, for code that needs
// them without the model (tutorials). One per scene (Instance finds or makes
// it); it only lists views, which add and remove themselves, and owns none.
class TownObjectRuntimeRepository : public engine::Component {
public:
    static TownObjectRuntimeRepository& Instance();
    // The recorded repository, or null; never makes one.
    static TownObjectRuntimeRepository* InstanceIfAny();

    engine::NoAllocReadOnlyCollection<TownObject*> TownObjects() const;
    void AddTownObject(TownObject* townObject);
    void RemoveTownObject(TownObject* townObject);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<TownObject*> _townObjects;
};

} // namespace pres
