// Truevision TGA: colour-mapped, true-colour and grey pictures, raw or run-length encoded,
// either row order. Alpha comes from the pixels only when the header declares alpha bits.
#include <algorithm>

#include "platform/render/image_decode.h"
#include "platform/render/le_bytes.h"

namespace plat {

namespace {
// The header fields the decoder reads, each widened to uint32_t.
struct TgaHeader {
    uint32_t idLength, colorMapType, imageType, mapFirst, mapLength, mapDepth, width, height, depth, descriptor;
};

// Byte offsets in the 18-byte header; the origin at bytes 8 to 11 is not read. The caller must
// have checked that at least 18 bytes are present.
TgaHeader readHeader(std::span<const uint8_t> b) {
    return {b[0], b[1], b[2], le::u16(b, 3), le::u16(b, 5), b[7], le::u16(b, 12), le::u16(b, 14), b[16], b[17]};
}

bool trueColourDepth(uint32_t d) { return d == 15 || d == 16 || d == 24 || d == 32; }

uint32_t readColour(const uint8_t* p, uint32_t depth, bool alpha) {
    switch (depth) {
        // Grey: the one byte is copied into red, green and blue.
        case 8: return 0xFF000000u | p[0] * 0x010101u;
        case 15:
        case 16: {
            const uint32_t v = p[0] | p[1] << 8;
            // Widening 5 bits with (c << 3) | (c >> 2) maps 0 to 0 and 31 to 255.
            const uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            // Only 16-bit colours with declared alpha bits take the top bit as alpha, either all
            // or nothing.
            const uint32_t a = alpha && depth == 16 ? ((v & 0x8000) ? 0xFF : 0) : 0xFF;
            return a << 24 | ((r << 3) | (r >> 2)) << 16 | ((g << 3) | (g >> 2)) << 8 | ((b << 3) | (b >> 2));
        }
        // Stored in blue, green, red order.
        case 24: return 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
        // Only depth 32 reaches this case, since looksLikeTga allows no other depth; alpha comes
        // from the fourth byte when the header declares alpha bits.
        default: return static_cast<uint32_t>(alpha ? p[3] : 0xFF) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
}
}  // namespace

bool looksLikeTga(std::span<const uint8_t> b) {
    if (b.size() < 18) return false;
    const TgaHeader t = readHeader(b);
    // Descriptor bits 6 and 7 must be clear.
    if (t.colorMapType > 1 || t.width == 0 || t.height == 0 || (t.descriptor & 0xC0) != 0) return false;
    // Masking off bit 3, the run-length flag, makes types 9, 10 and 11 share the checks of 1, 2
    // and 3; mapped pictures need 8-bit indices.
    switch (t.imageType & ~8u) {
        case 1: return t.colorMapType == 1 && t.depth == 8 && trueColourDepth(t.mapDepth) && t.mapLength > 0;
        case 2: return trueColourDepth(t.depth);
        case 3: return t.depth == 8;
        default: return false;
    }
}

std::optional<Image> decodeTga(std::span<const uint8_t> b) {
    if (!looksLikeTga(b)) return std::nullopt;
    const TgaHeader t = readHeader(b);
    if (!imageSizeAcceptable(t.width, t.height)) return std::nullopt;
    const bool mapped = (t.imageType & 7) == 1;
    const bool rle = (t.imageType & 8) != 0;
    const bool alpha = (t.descriptor & 0x0F) != 0;
    const uint32_t colourDepth = mapped ? t.mapDepth : t.depth;

    // Pixel data follows the header, the ID field and the colour map.
    size_t pos = 18 + t.idLength;
    std::vector<uint32_t> map;
    // A colour map is skipped over even when the picture does not use it; only mapped types decode
    // its entries.
    if (t.colorMapType == 1) {
        const size_t entry = (t.mapDepth + 7) / 8;
        if (pos + entry * t.mapLength > b.size()) return std::nullopt;
        if (mapped) {
            map.resize(t.mapLength);
            for (size_t i = 0; i < t.mapLength; ++i) map[i] = readColour(b.data() + pos + i * entry, t.mapDepth, alpha);
        }
        pos += entry * t.mapLength;
    }

    const size_t pixelBytes = (t.depth + 7) / 8;
    const size_t count = static_cast<size_t>(t.width) * t.height;
    // Refuse before allocating when the bytes left cannot hold that many pixels (a run packet
    // of 1 + pixelBytes bytes gives at most 128).
    const size_t left = b.size() - std::min(pos, b.size());
    // With 32-bit run-length data and 500 bytes left, at most 100 packets fit, so at most 12800
    // pixels.
    if (rle ? count > (left / (1 + pixelBytes)) * 128 : count > left / pixelBytes) return std::nullopt;
    std::vector<uint32_t> linear(count);
    auto decodeOne = [&](const uint8_t* p) -> uint32_t {
        if (!mapped) return readColour(p, colourDepth, alpha);
        const size_t index = p[0];
        // An index outside the map gives opaque black instead of failing.
        return index >= t.mapFirst && index - t.mapFirst < map.size() ? map[index - t.mapFirst] : 0xFF000000u;
    };
    size_t n = 0;
    while (n < count) {
        if (!rle) {
            if (pos + pixelBytes > b.size()) return std::nullopt;
            linear[n++] = decodeOne(b.data() + pos);
            pos += pixelBytes;
            continue;
        }
        if (pos >= b.size()) return std::nullopt;
        const uint8_t packet = b[pos++];
        // The low 7 bits plus one give 1 to 128 pixels; with the high bit set one colour repeats,
        // otherwise that many raw pixels follow.
        const size_t run = (packet & 0x7F) + 1u;
        if (packet & 0x80) {
            if (pos + pixelBytes > b.size()) return std::nullopt;
            const uint32_t c = decodeOne(b.data() + pos);
            pos += pixelBytes;
            // A run that reaches past the last pixel is cut short.
            for (size_t i = 0; i < run && n < count; ++i) linear[n++] = c;
        } else {
            for (size_t i = 0; i < run && n < count; ++i) {
                if (pos + pixelBytes > b.size()) return std::nullopt;
                linear[n++] = decodeOne(b.data() + pos);
                pos += pixelBytes;
            }
        }
    }

    Image image;
    image.width = static_cast<int>(t.width);
    image.height = static_cast<int>(t.height);
    // hasAlpha needs both declared alpha bits and a depth that carries alpha, so 24-bit data with
    // alpha bits gets none.
    image.hasAlpha = alpha && (colourDepth == 32 || colourDepth == 16);
    image.pixels.resize(count);
    // With bit 5 set the rows are stored top first, otherwise the last stored row becomes the top;
    // bit 4 mirrors each row.
    const bool topDown = (t.descriptor & 0x20) != 0, rightToLeft = (t.descriptor & 0x10) != 0;
    for (size_t y = 0; y < t.height; ++y) {
        const uint32_t* src = linear.data() + (topDown ? y : t.height - 1 - y) * t.width;
        uint32_t* out = image.pixels.data() + y * t.width;
        for (size_t x = 0; x < t.width; ++x) out[x] = src[rightToLeft ? t.width - 1 - x : x];
    }
    return image;
}

}  // namespace plat
