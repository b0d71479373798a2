#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the whole program so far (every operator new).
std::uint64_t AllocationCount();

} // namespace bench
