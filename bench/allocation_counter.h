// allocation_counter.h - how many heap allocations a piece of code makes.
//
// The benchmark binary replaces the global operator new with one that counts,
// so a benchmark can report allocations per evaluation next to its time. The
// counter is per thread: Google Benchmark's own threads do not disturb it.
#pragma once

#include <cstdint>

namespace Bench {

// Allocations made by the calling thread since it started.
uint64_t AllocationCount();

}  // namespace Bench
