/*
 * Parses arbitrary bytes as a result message and measures the left and right text of each line.
 */
#include <cstddef>
#include <cstdint>

#include "screens/result_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t total = 0;
    for (const ResultMessageLine& line : parseResultMessage(std::span<const uint8_t>(data, size))) {
        total += resultLineLeft(line).size() + resultLineRight(line).size();
    }
    return total > size ? 1 : 0;
}
