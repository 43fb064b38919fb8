// PNG through libpng, read from memory; every colour type becomes 8-bit ARGB.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/render/image_decode.h"

namespace plat {

namespace {
// Everything that outlives a longjmp lives here, outside the frame that calls setjmp.
struct PngState {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
    Image image;
    std::vector<uint8_t> rows;
    std::vector<png_bytep> rowPointers;
};

// libpng calls this for each read and it advances pos; a request longer than the bytes left raises
// a libpng error instead of reading past the span.
void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* s = static_cast<PngState*>(png_get_io_ptr(png));
    if (length > s->bytes.size() - s->pos) png_error(png, "truncated");
    std::memcpy(out, s->bytes.data() + s->pos, length);
    s->pos += length;
}

void quietWarning(png_structp, png_const_charp) {}
// Every libpng error jumps back to the setjmp in readPng, which then returns false, so decoding
// never aborts the process.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool readPng(png_structp png, png_infop info, PngState* s) {
    // setjmp has to be called in this frame, before any libpng call that can fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_read_fn(png, s, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // Size is checked from the header alone, before rows are allocated.
    if (!imageSizeAcceptable(width, height)) return false;

    // tRNS counts as alpha because png_set_expand turns it into an alpha channel.
    s->image.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);  // palette and low-depth grey to 8-bit, tRNS to alpha
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Opaque images get a 0xFF fourth byte, so after these transforms every pixel is four bytes in
    // R, G, B, A order.
    if (!s->image.hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Rows of any other width are rejected, since the buffer below assumes exactly four bytes per
    // pixel.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) return false;

    s->rows.resize(static_cast<size_t>(width) * height * 4);
    s->rowPointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) s->rowPointers[y] = s->rows.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, s->rowPointers.data());
    s->image.width = static_cast<int>(width);
    s->image.height = static_cast<int>(height);
    return true;
}
}  // namespace

std::optional<Image> decodePng(std::span<const uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    PngState state;
    state.bytes = bytes;
    const bool ok = readPng(png, info, &state);
    // The libpng structures are freed on both outcomes; the decoded bytes survive in state.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return std::nullopt;

    Image& image = state.image;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    const uint8_t* p = state.rows.data();
    for (uint32_t& out : image.pixels) {
        // RGBA bytes become ARGB: bytes 10, 20, 30, 40 give 0x280A141E.
        out = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
        p += 4;
    }
    // image refers into state, so it is moved out rather than copied.
    return std::move(image);
}

}  // namespace plat
