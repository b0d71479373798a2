#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace pres {

// The frame around the playing field, one world unit outside it on every
// side, resized whenever the shared map size changes. Draws through a line
// loop on its object; never changes the model.
class Border : public engine::Component {
public:
    // Authoring data; taken from the object when unset.
    engine::LineRenderer* sprite = nullptr;

    void UpdateSize();
    engine::Vector2 Size() const { return size; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Vector2 size;
    engine::Subscription mapSizeSubscription;
};

} // namespace pres
