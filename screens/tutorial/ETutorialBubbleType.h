#pragma once

#include <cstdint>

namespace engine {
class GameObject;
}

namespace screens {

// The three sizes of a tutorial page's speech bubble.
enum class ETutorialBubbleType : std::int32_t { Smallest = 0, Small = 1, Normal = 2 };

// One bubble picture of the tutorial container and the size it is for. The
// object belongs to the container's tree.
struct BubbleTypePair {
    ETutorialBubbleType bubbleType = ETutorialBubbleType::Normal;
    engine::GameObject* bubbleGo = nullptr;
};

} // namespace screens
