#pragma once

#include "engine/render/DrawTypes.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class Renderer2D;

// The base of the components that draw their object in the world pass: a
// sorting layer (by id or name), an order inside the layer, and Submit, which
// queues the object's drawing on a Renderer2D. While active and enabled it is
// listed with the WorldRenderer (from OnEnable to OnDisable), so drawing never
// searches the scene. The depth of its items is its object's world z. Never
// draws outside Submit and never keeps the Renderer2D.
class RendererComponent : public Component {
public:
    int SortingLayerId() const { return m_SortingLayer; }
    void SetSortingLayerId(int id) { m_SortingLayer = id; }
    const std::string& SortingLayerName() const;
    // Fails with KeyNotFoundError for a layer that does not exist.
    void SetSortingLayerName(const std::string& name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The key of this renderer's items this frame.
    SortKey Key() const;
    // Queues the drawing; called by the WorldRenderer while active and enabled.
    virtual void Submit(Renderer2D& renderer) = 0;

protected:
    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
};

} // namespace engine
