#pragma once
// A file as the game names it ("DAT\SCEN\x.dat"), read whole whatever its length, for tests that
// look into the sample data.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace testing_support {

inline std::optional<std::vector<uint8_t>> readGameFile(std::string_view gamePath) {
    return plat::readWholeFile(gamePath, UINT64_MAX);
}

}  // namespace testing_support
