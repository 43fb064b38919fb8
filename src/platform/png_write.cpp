/*
 * Encodes 0xAARRGGBB pixels into an in-memory PNG with libpng, and writes that encoding to a file.
 * encodePng sets up a libpng writer whose output callback appends to a byte vector. It then
 * repacks each pixel row into RGB or RGBA bytes and hands the rows over one at a time. Every
 * failure gives an empty vector, which writePngFile takes as its signal to report false without
 * opening the file.
 */
#include "platform/png_write.h"

#include <png.h>

#include <cstdio>
#include <fstream>

namespace plat {

namespace {
// libpng's write callback: the io pointer is the output vector given to png_set_write_fn, so every
// chunk libpng produces is appended in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Output goes to memory, so a flush has nothing to do.
void noFlush(png_structp) {}
}  // namespace

std::vector<uint8_t> encodePng(const uint32_t* pixels, int width, int height, bool withAlpha) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !pixels) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> row(static_cast<size_t>(width) * channels);
    // libpng reports errors by jumping back here. The partly written bytes are dropped and an
    // empty vector is returned, which callers read as failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        uint8_t* d = row.data();
        for (int x = 0; x < width; ++x) {
            // Channel order in the row is R, G, B and then A: 0x80FF4010 becomes FF 40 10, and
            // then 80 when alpha is kept.
            uint32_t p = src[x];
            *d++ = static_cast<uint8_t>(p >> 16);
            *d++ = static_cast<uint8_t>(p >> 8);
            *d++ = static_cast<uint8_t>(p);
            if (withAlpha) *d++ = static_cast<uint8_t>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool writePngFile(const std::string& path, const uint32_t* pixels, int width, int height, bool withAlpha) {
    std::vector<uint8_t> bytes = encodePng(pixels, width, height, withAlpha);
    // An encoding failure stops here, before the file is created or truncated.
    if (bytes.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state covers both a failed open and a failed or short write.
    return static_cast<bool>(f);
}

}  // namespace plat
