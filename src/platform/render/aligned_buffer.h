#pragma once
// Pixel storage that starts on a cache line, so rows of whole cache lines copy without
// split lines.
#include <cstddef>
#include <new>
#include <vector>

namespace plat {

template <class T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};
    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
    void deallocate(T* p, size_t) { ::operator delete(p, kAlignment); }
    template <class U>
    bool operator==(const CacheLineAllocator<U>&) const { return true; }
};

template <class T>
using AlignedBuffer = std::vector<T, CacheLineAllocator<T>>;

}  // namespace plat
