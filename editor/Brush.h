#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <random>
#include <vector>

namespace editor {

// The editor's circular brush, shared by the terrain brush and the scenery
// brush: its diameter in map units and its intensity (0 to 100). GetPoints
// scatters points over it, denser towards the centre. The brush's own random
// stream keeps the battle's untouched.
class Brush {
public:
    float size = 2.0f;
    float intensity = 100.0f;
    // Authoring data: map units squared per point of a full-intensity brush.
    float sizeOffset = 0.5f;
    std::int32_t pointCap = 0;

    void Init() { Init(2.0f, 100.0f); }
    // Stores both; pointCap = floor(size × size / sizeOffset) + 1.
    void Init(float newSize, float newIntensity);
    // ceil(intensity × pointCap / 100) points (none at intensity 0) around
    // `origin`, each at a random direction and a random share of the radius.
    std::vector<engine::Vector2> GetPoints(engine::Vector2 origin);

private:
    std::mt19937 m_Random{12345u};
};

} // namespace editor
