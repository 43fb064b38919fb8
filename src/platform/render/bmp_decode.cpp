// Windows bitmaps: core and info headers (V3 to V5), 1/4/8-bit palettes, 16/24/32-bit pixels
// with the default or given channel masks, bottom-up or top-down rows. Run-length encoded
// bitmaps are refused.
#include <bit>

#include "platform/render/image_decode.h"
#include "platform/render/le_bytes.h"

namespace plat {

namespace {
// Compression codes read from the info header: uncompressed, three channel masks, or four masks
// that include alpha; any other code is refused below.
constexpr uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

// Extracts one channel through its mask and widens it to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    // Example: mask 0x7C00 has 10 trailing zeros, so shift is 10 and 0x1F gives 5 bits; a 10-bit
    // mask at bit 20 becomes shift 22, 8 bits.
    explicit Channel(uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::popcount(m >> shift);
        if (bits > 8) {  // keep the top 8 bits of a wide channel
            shift += bits - 8;
            bits = 8;
        }
    }
    uint32_t get(uint32_t v) const {
        if (bits == 0) return 0;
        uint32_t c = (v >> shift) & ((1u << bits) - 1);
        // Widens an n-bit value to 0..255 with rounding: a 5-bit 16 gives (16 x 255 + 15) / 31 =
        // 132, and 31 gives 255.
        return bits == 8 ? c : (c * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
    }
};
}  // namespace

std::optional<Image> decodeBmp(std::span<const uint8_t> b) {
    // Needs the 14-byte file header plus the smallest (12-byte) info header; the pixel data offset
    // sits at byte 10.
    if (b.size() < 14 + 12 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint32_t dataOffset = le::u32(b, 10);
    const auto h = b.subspan(14);
    const uint32_t headerSize = le::u32(h, 0);
    // Keeps every later read of header fields inside the bytes that follow the file header.
    if (headerSize < 12 || headerSize > h.size()) return std::nullopt;

    int64_t width = 0, height = 0;
    uint32_t bpp = 0, compression = kBiRgb, colorsUsed = 0;
    size_t paletteEntrySize = 4;
    // The 12-byte core header has 16-bit sizes and 3-byte palette entries; the longer headers have
    // signed 32-bit sizes and 4-byte entries.
    if (headerSize == 12) {
        width = le::u16(h, 4);
        height = static_cast<int16_t>(le::u16(h, 6));
        bpp = le::u16(h, 10);
        paletteEntrySize = 3;
    } else {
        if (headerSize < 40) return std::nullopt;
        width = le::i32(h, 4);
        height = le::i32(h, 8);
        bpp = le::u16(h, 14);
        compression = le::u32(h, 16);
        colorsUsed = le::u32(h, 32);
    }
    // A negative height marks rows stored top to bottom; the magnitude is then the height (int64
    // so negating cannot overflow).
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (!imageSizeAcceptable(width, height)) return std::nullopt;
    if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields) return std::nullopt;

    // Channel masks: defaults by depth, or given after (or inside) the header.
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
    // Without given masks, 16-bit pixels are 5 bits per channel.
    if (bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    size_t paletteOffset = headerSize;
    if (compression != kBiRgb) {
        if (bpp != 16 && bpp != 32) return std::nullopt;
        const size_t count = compression == kBiAlphaBitfields ? 4 : 3;
        // Masks sit at offset 40 inside a header big enough to hold them; otherwise they follow
        // the header and push the palette back. Example: a 40-byte header with three masks reads
        // them at 40..51 and the palette starts at 52.
        const size_t at = headerSize >= 40 + 4 * count ? 40 : headerSize;
        if (at + 4 * count > h.size()) return std::nullopt;
        for (size_t i = 0; i < count; ++i) masks[i] = le::u32(h, at + 4 * i);
        if (headerSize >= 56 && count == 3) masks[3] = le::u32(h, 52);
        if (at == headerSize) paletteOffset += 4 * count;
    }

    std::vector<uint32_t> palette;
    if (bpp == 1 || bpp == 4 || bpp == 8) {
        // A count of 0 means the full 2^bpp entries, and larger counts are capped there.
        size_t count = colorsUsed ? colorsUsed : (1u << bpp);
        if (count > (1u << bpp)) count = 1u << bpp;
        if (paletteOffset + count * paletteEntrySize > h.size()) return std::nullopt;
        // The table always has 2^bpp entries, opaque black past the given ones, so any index in
        // the pixel data lands on an entry.
        palette.assign(1u << bpp, 0xFF000000u);
        for (size_t i = 0; i < count; ++i) {
            const size_t o = paletteOffset + i * paletteEntrySize;
            palette[i] = 0xFF000000u | h[o + 2] << 16 | h[o + 1] << 8 | h[o];
        }
    } else if (bpp != 16 && bpp != 24 && bpp != 32) {
        return std::nullopt;
    }

    const size_t w = static_cast<size_t>(width), rows = static_cast<size_t>(height);
    // Rows are padded to whole 4-byte words: 3 pixels at 24 bits are 72 bits, so 12 bytes.
    const size_t stride = ((w * bpp + 31) / 32) * 4;
    // The offset is checked first so that the subtraction cannot wrap.
    if (dataOffset > b.size() || stride * rows > b.size() - dataOffset) return std::nullopt;

    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // Plain 32-bit pixels have no alpha mask, so their fourth byte is ignored and alpha becomes
    // 0xFF.
    image.hasAlpha = masks[3] != 0;
    image.pixels.resize(w * rows);
    const Channel r(masks[0]), g(masks[1]), bl(masks[2]), a(masks[3]);
    for (size_t y = 0; y < rows; ++y) {
        // Bottom-up files store the image's last row first.
        const uint8_t* src = b.data() + dataOffset + (topDown ? y : rows - 1 - y) * stride;
        uint32_t* out = image.pixels.data() + y * w;
        for (size_t x = 0; x < w; ++x) {
            switch (bpp) {
                // The leftmost pixel is in the high bit, or the high nibble at 4 bits.
                case 1: out[x] = palette[(src[x / 8] >> (7 - x % 8)) & 1]; break;
                case 4: out[x] = palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
                case 8: out[x] = palette[src[x]]; break;
                case 24: out[x] = 0xFF000000u | src[3 * x + 2] << 16 | src[3 * x + 1] << 8 | src[3 * x]; break;
                default: {
                    const uint32_t v = bpp == 16 ? (src[2 * x] | src[2 * x + 1] << 8)
                                                 : le::u32(std::span<const uint8_t>(src + 4 * x, 4), 0);
                    const uint32_t alpha = image.hasAlpha ? a.get(v) : 0xFF;
                    out[x] = alpha << 24 | r.get(v) << 16 | g.get(v) << 8 | bl.get(v);
                }
            }
        }
    }
    return image;
}

}  // namespace plat
