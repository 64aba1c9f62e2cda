// AllocationCounter: counts our own heap allocations by replacing the global operator new
// (Bullet allocates through malloc and is not counted). Include it from exactly one source
// file of a benchmark executable; read gAllocations around the work.
#pragma once

#include <cstdlib>
#include <new>

inline long gAllocations = 0;

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
