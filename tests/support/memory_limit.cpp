/*
 * Reads the process's current address-space size from /proc, sets the soft RLIMIT_AS just above
 * it, and lets MemoryFiller take whatever that limit leaves.
 */
#include "support/memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

size_t addressSpaceInUse() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(f, "%lu", &pages) == 1;
    std::fclose(f);
    // The first field of statm is the total size in pages, so it is scaled by the page size to
    // give bytes.
    return read ? pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

std::string limitAddressSpace(size_t margin) {
    const size_t inUse = addressSpaceInUse();
    if (inUse == 0) return "the address space in use cannot be read";
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return "no address-space limit to read";
    // Only the soft limit moves; the hard limit stays as it is and must allow the new value.
    limit.rlim_cur = inUse + margin;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) return "the hard limit is lower";
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return "no address-space limit set";
    return "";
}

MemoryFiller::MemoryFiller() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;  // unbounded: take nothing
    // Sizes halve from 1 GiB down to pointer size, and each size is taken until malloc refuses, so
    // large blocks go first and small ones pick up what is left.
    for (size_t size = size_t{1} << 30; size >= sizeof(void*); size /= 2) {
        while (void* block = std::malloc(size)) {
            *static_cast<void**>(block) = blocks_;
            blocks_ = block;
        }
    }
}

MemoryFiller::~MemoryFiller() {
    // Walks the chain through each block's first word, newest block first.
    while (blocks_) {
        void* before = *static_cast<void**>(blocks_);
        std::free(blocks_);
        blocks_ = before;
    }
}

}  // namespace testing_support
