#pragma once
#include <atomic>
#include <cstddef>

// Counts heap allocations of the whole process; a benchmark includes AllocationCounter.inc
// once (it replaces the global operator new) and reads the count around its loop.
namespace qh::bench {
extern std::atomic<std::size_t> g_allocations;
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace qh::bench
