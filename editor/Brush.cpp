/*
 * Scatters random points around a place: Init sets the cap from the size, and GetPoints scales
 * that cap by the intensity.
 */
#include "editor/Brush.h"

#include "engine/core/Log.h"

#include <cmath>

namespace editor {

void Brush::Init(float newSize, float newIntensity)
{
    size = newSize;
    intensity = newIntensity;
    // Size 2 with sizeOffset 0.5 gives floor(4 / 0.5) + 1 = 9.
    pointCap = static_cast<std::int32_t>(std::floor(size * size / sizeOffset)) + 1;
    engine::Log::Info("points on brush: " + std::to_string(pointCap));
}

std::vector<engine::Vector2> Brush::GetPoints(engine::Vector2 origin)
{
    std::vector<engine::Vector2> points;
    const float n = intensity * static_cast<float>(pointCap) / 100.0f;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    // A cap of 9 at intensity 50 gives n = 4.5, so k runs from 0 to 4: five points.
    for (int k = 0; static_cast<float>(k) < n; ++k) {
        engine::Vector2 d{unit(m_Random), unit(m_Random)};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (length > 0.0f) {
            d = {d.x / length, d.y / length};
        }
        const float r = share(m_Random);
        points.push_back({origin.x + d.x * r * size * 0.5f, origin.y + d.y * r * size * 0.5f});
    }
    return points;
}

} // namespace editor
