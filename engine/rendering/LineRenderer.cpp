/*
 * Turns the stored points into world-space points and queues them as one strip under the
 * component's sort key. The draw state is built from the same points through the same
 * local-or-world choice, so moving the object in x or y changes the state of a local-space line
 * but not of a world-space one. Anything Submit comes to depend on has to be appended there too.
 */
#include "engine/rendering/LineRenderer.h"

#include "engine/core/Errors.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/Transform.h"

#include <string>

namespace engine {

void LineRenderer::SetPosition(std::size_t index, Vector3 point)
{
    if (index >= m_Points.size()) {
        throw IndexOutOfRangeError("Line point " + std::to_string(index) + " is out of range (" +
                                   std::to_string(m_Points.size()) + " points)");
    }
    m_Points[index] = point;
}

void LineRenderer::SetTexture(const Texture* texture, float repeatLength)
{
    m_Style.texture = texture;
    // Zero, a negative length and NaN all fail the comparison and become 1, so the stored length
    // is positive.
    m_Style.textureRepeatLength = repeatLength > 0.0f ? repeatLength : 1.0f;
}

std::vector<Vector2> LineRenderer::WorldPoints() const
{
    std::vector<Vector2> points;
    points.reserve(m_Points.size());
    const Transform& t = GetTransform();
    for (const Vector3& p : m_Points) {
        points.push_back(m_UseWorldSpace ? p.XY() : t.TransformPoint(p).XY());
    }
    return points;
}

bool LineRenderer::AppendDrawState(std::vector<unsigned char>& state) const
{
    auto append = [&state](const auto& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        state.insert(state.end(), bytes, bytes + sizeof(value));
    };
    const Transform& t = GetTransform();
    // The count goes first, so the bytes tell how many points follow when several renderers append
    // to one vector.
    append(m_Points.size());
    for (const Vector3& p : m_Points) {
        const Vector2 world = m_UseWorldSpace ? p.XY() : t.TransformPoint(p).XY();
        append(world.x);
        append(world.y);
    }
    append(m_Style.width);
    // Fields go in one by one: padding inside a whole struct could differ between equal styles.
    append(m_Style.color.r);
    append(m_Style.color.g);
    append(m_Style.color.b);
    append(m_Style.color.a);
    append(m_Style.texture);
    append(m_Style.textureRepeatLength);
    append(m_Style.loop);
    return true;
}

void LineRenderer::Submit(Renderer2D& renderer)
{
    if (m_Points.size() < 2) {
        return;
    }
    const std::vector<Vector2> points = WorldPoints();
    renderer.DrawLineStrip(points, m_Style, Key());
}

} // namespace engine
