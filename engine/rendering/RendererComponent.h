#pragma once

#include "engine/render/DrawTypes.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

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

    // A backdrop renderer's picture changes only with the view and its draw
    // state: the world pass may keep the backdrop renderers' drawing in a
    // cached picture under everything else (see BackdropCache). Backdrop
    // renderers must sort before every other renderer; where one does not,
    // the pass draws everything as usual.
    bool IsBackdrop() const { return m_Backdrop; }
    void SetBackdrop(bool backdrop) { m_Backdrop = backdrop; }
    // Appends everything besides the view that Submit's drawing depends on, so
    // that equal states draw equal pictures; false (the default) when the
    // renderer cannot say, and then nothing is cached.
    virtual bool AppendDrawState(std::vector<unsigned char>& state) const;

protected:
    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
    bool m_Backdrop = false;
};

} // namespace engine
