#pragma once
// Little-endian reads for the picture decoders; callers check the bounds first.
#include <cstddef>
#include <cstdint>
#include <span>

namespace plat::le {

inline uint32_t u16(std::span<const uint8_t> b, size_t o) { return b[o] | (static_cast<uint32_t>(b[o + 1]) << 8); }
inline uint32_t u32(std::span<const uint8_t> b, size_t o) {
    return b[o] | (static_cast<uint32_t>(b[o + 1]) << 8) | (static_cast<uint32_t>(b[o + 2]) << 16) |
           (static_cast<uint32_t>(b[o + 3]) << 24);
}
inline int32_t i32(std::span<const uint8_t> b, size_t o) { return static_cast<int32_t>(u32(b, o)); }

}  // namespace plat::le
