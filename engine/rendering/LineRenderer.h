#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/DrawTypes.h"
#include "engine/rendering/RendererComponent.h"

#include <vector>

namespace engine {

class Texture;

// Draws a line strip through its points: in world space, or (the default) in
// its object's local space, placed through the object's transform. Width and
// colour as set; with a texture, the texture repeats along the strip every
// `textureRepeatLength` world units. Fewer than two points draw nothing. Does
// not own the texture.
class LineRenderer : public RendererComponent {
public:
    const std::vector<Vector3>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vector3> points) { m_Points = std::move(points); }
    std::size_t PositionCount() const { return m_Points.size(); }
    // Fails with IndexOutOfRangeError past the last point.
    void SetPosition(std::size_t index, Vector3 point);
    bool UseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    float Width() const { return m_Style.width; }
    void SetWidth(float width) { m_Style.width = width; }
    Color GetColor() const { return m_Style.color; }
    void SetColor(Color color) { m_Style.color = color; }
    void SetTexture(const Texture* texture, float repeatLength = 1.0f);
    bool Loop() const { return m_Style.loop; }
    void SetLoop(bool loop) { m_Style.loop = loop; }
    const LineStyle& Style() const { return m_Style; }

    // The points in world space.
    std::vector<Vector2> WorldPoints() const;
    void Submit(Renderer2D& renderer) override;
    // The world points and the style: all that Submit draws from.
    bool AppendDrawState(std::vector<unsigned char>& state) const override;

private:
    std::vector<Vector3> m_Points;
    bool m_UseWorldSpace = false;
    LineStyle m_Style;
};

} // namespace engine
