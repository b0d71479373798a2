#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/DrawTypes.h"
#include "engine/rendering/RendererComponent.h"

namespace engine {

class Texture;

// Draws the mesh of the MeshFilter on its object at the object's world
// placement, tinted; a texture set here replaces the mesh's own. Without a
// MeshFilter or with an empty mesh it draws nothing; a malformed mesh is
// reported once in the log and skipped. Owns neither mesh nor texture. It can
// be part of a cached backdrop: its draw state covers the placement, tint,
// textures and the filter's revision.
class MeshRenderer : public RendererComponent {
public:
    Color Tint() const { return m_Tint; }
    void SetTint(Color tint) { m_Tint = tint; }
    const Texture* TextureOverride() const { return m_Texture; }
    void SetTextureOverride(const Texture* texture) { m_Texture = texture; }

    void Submit(Renderer2D& renderer) override;
    bool AppendDrawState(std::vector<unsigned char>& state) const override;

private:
    MeshDraw Placement() const;

    Color m_Tint = Color::White();
    const Texture* m_Texture = nullptr;
    bool m_Reported = false;
};

} // namespace engine
