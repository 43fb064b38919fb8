/*
 * Queries arbitrary profile bytes for a real System key, then for empty section and key names.
 */
#include <cstddef>
#include <cstdint>

#include "platform/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    plat::profileInt(bytes, "System", "appendTotalNum", -1);
    plat::profileInt(bytes, "", "", 0);
    return 0;
}
