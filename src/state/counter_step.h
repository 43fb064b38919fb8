#pragma once
// A step of one of the saved counters of the stage's progress (frames, elapsed minutes, the area
// hold). A save may hold any value in them, so past the largest the count goes on from the most
// negative, as a 32-bit register's does.
#include <cstdint>

constexpr int32_t wrappingAdd(int32_t value, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(step));
}
