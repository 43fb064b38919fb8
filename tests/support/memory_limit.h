#pragma once
// A limit on the process's address space for tests of running out of memory, set from what the
// process uses at the time so that it holds in any build, and a filler that takes what is left.
#include <cstddef>
#include <string>

namespace testing_support {

// The address sanitizer reserves terabytes of address space up front: no limit can be set.
#if defined(__SANITIZE_ADDRESS__)
#define TESTING_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTING_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TESTING_ADDRESS_SANITIZER
#define TESTING_ADDRESS_SANITIZER 0
#endif
inline constexpr bool kAddressSanitizer = TESTING_ADDRESS_SANITIZER != 0;

// The address space in use now, in bytes; 0 when it cannot be read.
size_t addressSpaceInUse();
// Limits the address space to what is in use now and `margin` more. Empty when it worked, else
// what went wrong.
std::string limitAddressSpace(size_t margin);

// Takes, in blocks down to the smallest that malloc gives, all the memory the limit leaves (none
// without a limit); gives it back when destroyed.
class MemoryFiller {
public:
    MemoryFiller();
    ~MemoryFiller();
    MemoryFiller(const MemoryFiller&) = delete;
    MemoryFiller& operator=(const MemoryFiller&) = delete;

private:
    void* blocks_ = nullptr;  // each block starts with the address of the one taken before it
};

}  // namespace testing_support
