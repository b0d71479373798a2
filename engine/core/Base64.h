#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, '=' padding).
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// Decodes standard Base64; text that is not valid Base64 gives none.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

} // namespace engine
