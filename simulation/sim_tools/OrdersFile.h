#pragma once

#include "simulation/sim_tools/BattleOrder.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Reader of orders files: one order per line, "TIME FROM TO" (level time in
// seconds, then two town ids), separated by blanks. Empty lines and lines
// starting with '#' are skipped. Orders come back sorted by time; orders of the
// same time keep the order of the file. Stateless.
class OrdersFile {
public:
    // A line that is not "TIME FROM TO" (a missing or extra field, a number
    // that does not parse, a negative or non-finite time, an id outside the
    // 32-bit range) fails with engine::DataError "<source>:<line>: <fault>".
    static std::vector<BattleOrder> Parse(std::string_view text, std::string_view sourceName = "orders");
    // Reads and parses a file; a file that cannot be read fails with
    // engine::DataError naming it.
    static std::vector<BattleOrder> Read(const std::filesystem::path& file);
};

} // namespace sim
