#pragma once
// The bytes this process has read so far, as Linux counts them ("rchar" of /proc/self/io, every
// read and pread); 0 where the count cannot be read.
#include <cstdint>
#include <fstream>
#include <string>

namespace testing_support {

inline uint64_t bytesReadSoFar() {
    std::ifstream in("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (in >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

}  // namespace testing_support
