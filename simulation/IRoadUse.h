#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace sim {

// Names one road-use highlight shown through IRoadUse; 0 is never a handle.
using RoadUseHandle = std::uint64_t;

// What the battle model asks of whoever shows road-use highlights (the arrow
// strips that mark a town's standing target): the scene pool in the game, the
// recording default when headless. Registered at start-up with SetRoadUse.
class IRoadUse {
public:
    virtual ~IRoadUse() = default;
    // Shows a strip centred at `centre`, turned by `rotation` degrees about the
    // view axis, of `size` (length, width), in `colour`.
    virtual RoadUseHandle SetRoadUse(engine::Vector2 centre, float rotation, engine::Vector2 size,
                                     engine::Color colour) = 0;
    virtual void RemoveRoadUse(RoadUseHandle handle) = 0;
};

// The headless default: shows nothing, keeps the highlights now shown so that
// tests can read them.
class RecordingRoadUse : public IRoadUse {
public:
    struct Highlight {
        RoadUseHandle handle;
        engine::Vector2 centre;
        float rotation;
        engine::Vector2 size;
        engine::Color colour;
    };

    RoadUseHandle SetRoadUse(engine::Vector2 centre, float rotation, engine::Vector2 size,
                             engine::Color colour) override;
    void RemoveRoadUse(RoadUseHandle handle) override;
    const std::vector<Highlight>& Shown() const { return shown; }

private:
    std::vector<Highlight> shown;
    RoadUseHandle lastHandle = 0;
};

// The program's current highlighter (the recording default until another is set).
IRoadUse& RoadUse();
// Replaces it; null returns to the default. The caller keeps ownership.
void SetRoadUse(IRoadUse* roadUse);
RecordingRoadUse& DefaultRoadUse();

} // namespace sim
