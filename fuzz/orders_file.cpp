// Fuzz target for the orders file of battle-sim: any bytes either fail with a
// named error or give orders sorted by their level time.
#include "engine/core/Errors.h"
#include "simulation/sim_tools/OrdersFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto orders = sim::OrdersFile::Parse(text, "fuzz");
        for (std::size_t i = 1; i < orders.size(); ++i) {
            if (orders[i].time < orders[i - 1].time) {
                std::fprintf(stderr, "orders out of time order at %zu\n", i);
                std::abort();
            }
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
