/*
 * Encodes 0xAARRGGBB pixel buffers into JPEG, BMP, TGA and PNG file bytes in memory, so that
 * decoder tests can be fed known pictures. Every encoder reads pixels row-major at index y * width
 * + x and expects the vector to hold width * height entries. The BMP and TGA writers build their
 * headers field by field through put16 and put32, which append little-endian. JPEG goes through
 * libjpeg's memory destination and PNG through the platform's own encoder.
 */
#include "support/image_files.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/png_write.h"

namespace testing_support {

namespace {
// Appends the low 16 bits of v, low byte first, as BMP and TGA headers store them; the casts drop
// any higher bits.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Little-endian 32 bits, low half first: 0x11223344 gives the bytes 44 33 22 11.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
}  // namespace

std::vector<uint8_t> jpegFile(const std::vector<uint32_t>& pixels, int width, int height, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets buffer and size as compression proceeds; the
    // bytes are copied into the vector and the buffer is released with free at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Defaults must come after in_color_space is set, because jpeg_set_defaults picks its settings
    // from it.
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation tables to baseline-compatible values.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alpha is dropped: only the red, green and blue bytes go into each three-byte sample.
            const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
            row[static_cast<size_t>(3 * x)] = static_cast<uint8_t>(p >> 16);
            row[static_cast<size_t>(3 * x + 1)] = static_cast<uint8_t>(p >> 8);
            row[static_cast<size_t>(3 * x + 2)] = static_cast<uint8_t>(p);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> bmpFile(const std::vector<uint32_t>& pixels, int width, int height, bool withAlpha) {
    const uint32_t headerSize = withAlpha ? 108 : 40;
    const uint32_t bpp = withAlpha ? 32 : 24;
    // Rows are padded to a multiple of four bytes: 3 pixels at 24 bits are 72 bits, and (72 + 31)
    // / 32 * 4 = 12 bytes, so 9 bytes of colour and 3 of padding.
    const uint32_t stride = (static_cast<uint32_t>(width) * bpp + 31) / 32 * 4;
    const uint32_t offset = 14 + headerSize;
    std::vector<uint8_t> b{'B', 'M'};
    // The total file size is the headers plus every padded row.
    put32(b, offset + stride * static_cast<uint32_t>(height));
    put32(b, 0);
    put32(b, offset);
    put32(b, headerSize);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    put16(b, 1);
    put16(b, bpp);
    // Compression 3 (bit fields) when alpha is present, so that the masks below say where each
    // channel lies; 0 (uncompressed) otherwise.
    put32(b, withAlpha ? 3 : 0);
    // Image size, both resolutions, colours used and important colours are all left 0, which
    // completes the 40-byte header.
    for (int i = 0; i < 5; ++i) put32(b, 0);
    if (withAlpha) {
        put32(b, 0x00FF0000);
        put32(b, 0x0000FF00);
        put32(b, 0x000000FF);
        put32(b, 0xFF000000);
        // Zero-fills the rest of the 108-byte V4 header after the four masks.
        b.resize(14 + headerSize, 0);
    }
    // A positive height means bottom-up, so the last row is written first.
    for (int y = height - 1; y >= 0; --y) {
        const size_t start = b.size();
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
            // Blue, green, red, then alpha: the byte order the masks above describe.
            b.push_back(static_cast<uint8_t>(p));
            b.push_back(static_cast<uint8_t>(p >> 8));
            b.push_back(static_cast<uint8_t>(p >> 16));
            if (withAlpha) b.push_back(static_cast<uint8_t>(p >> 24));
        }
        // Zero-fills the row's padding up to the stride.
        b.resize(start + stride, 0);
    }
    return b;
}

std::vector<uint8_t> bmpPaletteFile(const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette, int width,
                                    int height) {
    // One byte per index, with rows padded to four bytes: width 5 gives a stride of 8.
    const uint32_t stride = (static_cast<uint32_t>(width) + 3) / 4 * 4;
    // The palette follows the 40-byte header at four bytes per entry, and the pixels follow the
    // palette.
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(palette.size());
    std::vector<uint8_t> b{'B', 'M'};
    put32(b, offset + stride * static_cast<uint32_t>(height));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(-height));  // top-down
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    // Colours used is the palette's size, so readers do not assume a full 256-entry table.
    put32(b, static_cast<uint32_t>(palette.size()));
    put32(b, 0);
    // Each entry is stored as blue, green, red with the fourth byte cleared, whatever alpha the
    // palette held.
    for (uint32_t c : palette) put32(b, c & 0x00FFFFFF);
    for (int y = 0; y < height; ++y) {
        const size_t start = b.size();
        for (int x = 0; x < width; ++x) b.push_back(indices[static_cast<size_t>(y * width + x)]);
        b.resize(start + stride, 0);
    }
    return b;
}

std::vector<uint8_t> tgaFile(const std::vector<uint32_t>& pixels, int width, int height, bool rle, bool topDown) {
    // Image type 10 is run-length true-colour and 2 is uncompressed true-colour; there is no image
    // ID and no colour map, and both origin fields stay 0.
    std::vector<uint8_t> b{0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put16(b, static_cast<uint32_t>(width));
    put16(b, static_cast<uint32_t>(height));
    b.push_back(32);
    // Descriptor byte: 8 attribute (alpha) bits, plus 0x20 when the origin is the top-left.
    b.push_back(static_cast<uint8_t>(8 | (topDown ? 0x20 : 0)));
    auto putPixel = [&](uint32_t p) { put32(b, p); };  // B, G, R, A in little-endian order
    for (int r = 0; r < height; ++r) {
        const int y = topDown ? r : height - 1 - r;
        const uint32_t* row = pixels.data() + static_cast<size_t>(y * width);
        if (!rle) {
            for (int x = 0; x < width; ++x) putPixel(row[x]);
            continue;
        }
        // Runs of equal pixels as run packets, everything else as one-pixel raw packets.
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && run < 128 && row[x + run] == row[x]) ++run;
            if (run > 1) {
                // A row A A A B gives 0x82 followed by A, then a raw packet 0x00 followed by B.
                b.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
                putPixel(row[x]);
            } else {
                // A raw packet with count byte 0 holds exactly one pixel.
                b.push_back(0);
                putPixel(row[x]);
            }
            x += run;
        }
    }
    return b;
}

std::vector<uint8_t> pngFile(const std::vector<uint32_t>& pixels, int width, int height, bool withAlpha) {
    return plat::encodePng(pixels.data(), width, height, withAlpha);
}

std::string asString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string patternPng(int width, int height, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 0xFF000000u | colour(x, y);
    return asString(pngFile(pixels, width, height, false));
}

}  // namespace testing_support
