/*
 * Finds the format and the samples of a RIFF WAVE file held in memory. The sub-chunks are searched
 * inside the RIFF chunk's declared length, cut at the end of the input, and the "fmt " fields are
 * read only when all of them lie inside both. The status moves from NotRiffWave to BadFormat, then
 * NoData, then Ok as each step passes, so an early return tells which step failed. The data span
 * points into the caller's bytes and is cut where the input ends.
 */
#include "platform/audio/wave_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace plat {

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
bool isId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Chunk {
    uint64_t start = 0;     // first byte of the chunk's data
    uint64_t declared = 0;  // its size field
};

// Searches the sub-chunks of the RIFF chunk, which ends at `end`, from its first sub-chunk.
std::optional<Chunk> findChunk(std::span<const uint8_t> bytes, uint64_t end, const char* id) {
    // Past the 12-byte RIFF header and its form type.
    uint64_t pos = 12;
    // Checking the whole 8-byte header against the end keeps each read inside the RIFF chunk and
    // so inside the input.
    while (pos + 8 <= end) {
        const uint8_t* header = bytes.data() + pos;
        Chunk c{pos + 8, le32(header + 4)};
        if (isId(header, id)) return c;
        // An odd chunk has a pad byte: one declared 5 at start 20 leads to the next header at 26.
        pos = c.start + c.declared + (c.declared & 1);
    }
    return std::nullopt;
}

}  // namespace

WaveLayout readWaveLayout(std::span<const uint8_t> bytes) {
    WaveLayout out;
    const uint64_t size = bytes.size();
    if (size < 12 || !isId(bytes.data(), "RIFF") || !isId(bytes.data() + 8, "WAVE")) return out;
    // The size field counts the bytes after its own 8, and the input may end sooner.
    const uint64_t riffEnd = std::min<uint64_t>(size, 8 + static_cast<uint64_t>(le32(bytes.data() + 4)));

    out.status = WaveStatus::BadFormat;
    auto fmt = findChunk(bytes, riffEnd, "fmt ");
    if (!fmt || fmt->declared < 16) return out;
    // What of the chunk is really there: a read beyond either end is a shortfall.
    const uint64_t fmtEnd = std::min(fmt->start + fmt->declared, size);
    // The 16 bytes of fixed fields must be present, not only declared.
    if (fmt->start + 16 > fmtEnd) return out;
    const uint8_t* f = bytes.data() + fmt->start;
    WaveFormat& w = out.format;
    w.formatTag = le16(f);
    w.channels = le16(f + 2);
    w.samplesPerSec = le32(f + 4);
    w.avgBytesPerSec = le32(f + 8);
    w.blockAlign = le16(f + 12);
    w.bitsPerSample = le16(f + 14);
    if (w.formatTag != kWaveFormatPcm) {
        // Other formats carry a 16-bit extra size after the fixed fields, and then that many
        // bytes.
        if (fmt->start + 18 > fmtEnd) return out;
        const uint16_t extraSize = le16(f + 16);
        if (fmt->start + 18 + extraSize > fmtEnd) return out;
        w.extra.assign(f + 18, f + 18 + extraSize);
    }

    out.status = WaveStatus::NoData;
    auto data = findChunk(bytes, riffEnd, "data");
    if (!data) return out;
    // The span is cut at the end of the input when the chunk declares more.
    const uint64_t dataEnd = std::min(data->start + data->declared, size);
    const uint64_t start = std::min(data->start, size);
    out.data = bytes.subspan(static_cast<size_t>(start), static_cast<size_t>(dataEnd - start));
    out.status = WaveStatus::Ok;
    return out;
}

}  // namespace plat
