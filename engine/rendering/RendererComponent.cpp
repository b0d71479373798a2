/*
 * Ties a renderer's place in the WorldRenderer's list to its being enabled, and stores its layer
 * as an id that SortingLayers turns to and from a name.
 */
#include "engine/rendering/RendererComponent.h"

#include "engine/rendering/SortingLayers.h"
#include "engine/rendering/WorldRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

const std::string& RendererComponent::SortingLayerName() const
{
    return SortingLayers::NameOf(m_SortingLayer);
}

void RendererComponent::SetSortingLayerName(const std::string& name)
{
    m_SortingLayer = SortingLayers::IdOf(name);
}

SortKey RendererComponent::Key() const
{
    // The z is read at each call, so a moved object sorts by its new depth when next submitted.
    return {m_SortingLayer, m_SortingOrder, GetTransform().Position().z};
}

bool RendererComponent::AppendDrawState(std::vector<unsigned char>& /*state*/) const
{
    return false;
}

void RendererComponent::OnEnable()
{
    WorldRenderer::Add(*this);
}

void RendererComponent::OnDisable()
{
    WorldRenderer::Remove(*this);
}

} // namespace engine
