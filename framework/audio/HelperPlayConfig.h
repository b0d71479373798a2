#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>
#include <optional>

namespace engine {
class GameObject;
}

namespace fw {

// A simplified play request by sound number (engine::AudioList::Sounds).
struct HelperPlayConfig {
    std::int32_t soundId = -1;
    float volume = 1.0f;
    float delay = 0.0f;
    std::optional<bool> In3D;
    std::optional<engine::Vector3> position;
    engine::GameObject* trackTransform = nullptr;
};

} // namespace fw
