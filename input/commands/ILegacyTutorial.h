#pragma once

#include <cstdint>

namespace controls {

// The hints of the legacy tutorial of the first level.
enum class ETutorialType : std::int32_t { SendUnit = 0, CancelUnitSend = 1 };

// The legacy tutorial controller as player commands drive it: ask for a hint
// after a delay, and stop one. Implemented by the tutorial controller of the
// battle screens; player commands only call it.
class ILegacyTutorial {
public:
    virtual ~ILegacyTutorial() = default;
    virtual void PrepareToPlay(ETutorialType type, float delay) = 0;
    virtual void StopTutorial(ETutorialType type) = 0;
};

} // namespace controls
