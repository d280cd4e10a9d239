// Replaces the global allocation functions of one test program (include it in one file of the
// program only). Every allocation goes through testAllocate, which the program defines and
// which returns null to make that allocation fail; every release goes through testRelease.
#pragma once

#include <cstddef>
#include <new>

void* testAllocate(std::size_t size) noexcept;
void testRelease(void* p) noexcept;

void* operator new(std::size_t size) {
    void* p = testAllocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return testAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return testAllocate(size);
}
void operator delete(void* p) noexcept { testRelease(p); }
void operator delete[](void* p) noexcept { testRelease(p); }
void operator delete(void* p, std::size_t) noexcept { testRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { testRelease(p); }
