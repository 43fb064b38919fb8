/*
 * Feeds arbitrary bytes to the cursor-file parser and ignores its result.
 */
#include <cstddef>
#include <cstdint>

#include "platform/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::parseCursorFile(std::span<const uint8_t>(data, size));
    return 0;
}
