// Fuzz target for the replay file: any bytes either fail with a named error
// or give a record whose orders lie within its steps in step order, and that
// reads back the same after being written.
#include "engine/core/Errors.h"
#include "simulation/sim_tools/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const sim::BattleRecord record = sim::ReplayFile::Parse(text, "fuzz");
        const std::uint64_t steps = record.StepCount();
        for (std::size_t i = 0; i < record.orders.size(); ++i) {
            if (record.orders[i].step >= steps || (i > 0 && record.orders[i].step < record.orders[i - 1].step)) {
                std::fprintf(stderr, "order %zu outside the steps or out of order\n", i);
                std::abort();
            }
        }
        const std::string written = sim::ReplayFile::Write(record);
        if (sim::ReplayFile::Write(sim::ReplayFile::Parse(written, "again")) != written) {
            std::fprintf(stderr, "a written record reads back differently\n");
            std::abort();
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
