// allocation_counter.cpp - a counting replacement of the global operator new.
//
// Only the plain and the array forms need replacing: the aligned and nothrow
// forms of libstdc++ forward to them. Deletion is left to the default forms,
// which free what malloc gave.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t allocations = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Bench {
uint64_t AllocationCount() { return allocations; }
}  // namespace Bench
