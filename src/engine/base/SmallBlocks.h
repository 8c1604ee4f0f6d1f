#pragma once
// Memory for small engine objects (actions, touches, listeners): blocks of a few sizes cut
// from large chunks and kept on per-thread free lists, so the hundreds of actions a touch may
// start cost a list operation each instead of a trip through the general allocator. Blocks
// are reused, never handed back. Under AddressSanitizer every block comes from the general
// allocator, so freed objects stay poisoned.

#include <cstddef>

namespace qe::small_blocks {

void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;

// The block lists themselves, whatever the build (allocate and release use them unless
// AddressSanitizer is on).
void* allocatePooled(std::size_t bytes);
void releasePooled(void* block, std::size_t bytes) noexcept;

// For the short lists inside small objects (the steps of a sequence).
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(small_blocks::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { small_blocks::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const { return true; }
};

}  // namespace qe::small_blocks
