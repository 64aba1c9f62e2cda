// AllocationCounter: counts our own heap allocations by replacing the global operator new
// (Bullet allocates through malloc and is not counted). Include it from exactly one source
// file of a benchmark executable; read gAllocations around the work.
#pragma once

#include <cstdlib>
#include <new>

inline long gAllocations = 0;

// None of them inlined: GCC would otherwise see malloc() and free() meet operator new and
// delete at the call sites (Google Benchmark's registrations, the standard containers) and
// warn about a mismatch that is not one.
__attribute__((noinline)) void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
