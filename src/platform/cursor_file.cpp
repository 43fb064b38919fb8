/*
 * Decodes the first image of a Windows cursor file into top-down ARGB pixels with its hotspot. The
 * file header and first directory entry give the hotspot and where the bitmap lies; the bitmap's
 * height counts the colour rows and the mask rows together, so it is halved. The palette, the
 * colour rows and the mask rows follow the bitmap header in that order, each row padded to four
 * bytes and stored bottom-up. When the mask does not fit in the bitmap, every pixel keeps the
 * alpha its colour gives.
 */
#include "platform/cursor_file.h"

namespace plat {

namespace {
uint32_t rd16(std::span<const uint8_t> b, size_t o) { return b[o] | (b[o + 1] << 8); }
uint32_t rd32(std::span<const uint8_t> b, size_t o) {
    return b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (static_cast<uint32_t>(b[o + 3]) << 24);
}
}  // namespace

std::optional<CursorImage> parseCursorFile(std::span<const uint8_t> b) {
    // 6 bytes of header (reserved 0, type 2, a nonzero count), then one 16-byte directory entry.
    if (b.size() < 6 + 16 || rd16(b, 0) != 0 || rd16(b, 2) != 2 || rd16(b, 4) == 0) return std::nullopt;
    CursorImage img;
    // The entry's hotspot lies at bytes 4 and 6, its size and offset at 8 and 12.
    img.hotX = static_cast<int>(rd16(b, 6 + 4));
    img.hotY = static_cast<int>(rd16(b, 6 + 6));
    uint32_t size = rd32(b, 6 + 8), offset = rd32(b, 6 + 12);
    if (offset >= b.size() || size > b.size() - offset || size < 40) return std::nullopt;
    auto dib = b.subspan(offset, size);
    uint32_t headerSize = rd32(dib, 0);
    if (headerSize < 40 || headerSize > dib.size()) return std::nullopt;
    auto w = static_cast<int32_t>(rd32(dib, 4));
    auto h2 = static_cast<int32_t>(rd32(dib, 8));
    uint32_t bpp = rd16(dib, 14), compression = rd32(dib, 16), used = rd32(dib, 32);
    if (w <= 0 || w > 256 || h2 <= 0 || h2 > 512 || compression != 0) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
    int h = h2 / 2;
    if (h <= 0) return std::nullopt;
    // A used count of 0 means the full palette: 16 entries at 4 bits.
    size_t paletteCount = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
    if (paletteCount > 256) return std::nullopt;
    size_t paletteOff = headerSize;
    size_t xorOff = paletteOff + paletteCount * 4;
    // Rows are padded to 32 bits: 32 pixels at 4 bits take 16 bytes, and their mask row takes 4.
    size_t xorStride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    size_t andOff = xorOff + xorStride * static_cast<size_t>(h);
    size_t andStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    bool haveMask = andOff + andStride * static_cast<size_t>(h) <= dib.size();
    // The colour rows must fit whole; only the mask may be missing.
    if (xorOff + xorStride * static_cast<size_t>(h) > dib.size()) return std::nullopt;
    img.width = w;
    img.height = h;
    img.argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        size_t row = xorOff + xorStride * static_cast<size_t>(h - 1 - y);  // bottom-up
        size_t mrow = andOff + andStride * static_cast<size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = 0, alpha = 0xFF;
            if (bpp == 32) {
                size_t p = row + static_cast<size_t>(x) * 4;
                rgb = dib[p] | (dib[p + 1] << 8) | (dib[p + 2] << 16);
                alpha = dib[p + 3];
            } else if (bpp == 24) {
                size_t p = row + static_cast<size_t>(x) * 3;
                rgb = dib[p] | (dib[p + 1] << 8) | (dib[p + 2] << 16);
            } else {
                size_t bit = static_cast<size_t>(x) * bpp;
                // Pixels fill each byte from its high bits: at 4 bits, x = 3 is bit 12, byte 1,
                // shifted by 0, the low nibble.
                uint32_t idx = (dib[row + bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // An index past the palette gives black.
                if (idx < paletteCount) {
                    size_t p = paletteOff + idx * 4;
                    rgb = dib[p] | (dib[p + 1] << 8) | (dib[p + 2] << 16);
                }
            }
            bool transparent = haveMask && ((dib[mrow + static_cast<size_t>(x) / 8] >> (7 - x % 8)) & 1);
            if (bpp == 32 && alpha == 0 && !transparent && rgb != 0) alpha = 0xFF;  // 32-bit without alpha use
            // A set mask bit wins over any alpha the pixel carries.
            if (transparent) alpha = 0;
            img.argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = (alpha << 24) | rgb;
        }
    }
    return img;
}

}  // namespace plat
