#pragma once

namespace controls {

// A road view as player commands colour it while a drag points along it:
// the highlight colour, and back to the default. Implemented by the road
// views (or an adapter over them); player commands hold the one last
// highlighted as a plain pointer that its owner keeps valid for the level.
class IRoadHighlight {
public:
    virtual ~IRoadHighlight() = default;
    virtual void SetHighLightColor() = 0;
    virtual void SetDefaultColor() = 0;
};

} // namespace controls
