#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fw {

// Turns a sound number into the ID of its leaf in the category tree.
class IAudioManagerHelper {
public:
    virtual ~IAudioManagerHelper() = default;
    // The leaf ID, or none for a number without one.
    virtual std::optional<std::string> AudioEnumToStringId(std::int32_t number) const = 0;
};

} // namespace fw
