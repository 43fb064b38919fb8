// JPEG through libjpeg, read from memory; always opaque.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>

#include <jpeglib.h>  // needs size_t and FILE first

#include "platform/render/image_decode.h"

namespace plat {

namespace {
// libjpeg passes back the pointer it was given; with base as the first member, that pointer can be
// turned back into this struct to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back to the setjmp in
// readJpeg.
void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}
// Warnings and trace messages are dropped instead of written out.
void onMessage(j_common_ptr) {}

// Everything that outlives a longjmp lives here, outside the frame that calls setjmp.
struct JpegState {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    Image image;
    std::vector<uint8_t> row;
};

bool readJpeg(std::span<const uint8_t> bytes, JpegState* s) {
    // Returns true only on the jump back from onError, so any libjpeg failure after this point
    // ends the read as false.
    if (setjmp(s->err.jump)) return false;
    jpeg_create_decompress(&s->info);
    jpeg_mem_src(&s->info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&s->info, TRUE);
    // Sizes are checked after the header and before any allocation.
    if (!imageSizeAcceptable(s->info.image_width, s->info.image_height)) return false;
    // libjpeg converts to RGB where it can; output other than three components is refused.
    s->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&s->info);
    if (s->info.output_components != 3) return false;
    const size_t width = s->info.output_width;
    s->image.width = static_cast<int>(width);
    s->image.height = static_cast<int>(s->info.output_height);
    s->image.pixels.resize(width * s->info.output_height);
    s->row.resize(width * 3);
    // output_scanline rises with each row read, so it gives the row's index.
    while (s->info.output_scanline < s->info.output_height) {
        const size_t y = s->info.output_scanline;
        JSAMPROW rowPointer = s->row.data();
        if (jpeg_read_scanlines(&s->info, &rowPointer, 1) != 1) return false;
        uint32_t* out = s->image.pixels.data() + y * width;
        const uint8_t* p = s->row.data();
        for (size_t x = 0; x < width; ++x, p += 3)
            out[x] = 0xFF000000u | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    jpeg_finish_decompress(&s->info);
    return true;
}
}  // namespace

std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes) {
    if (bytes.size() < 3) return std::nullopt;
    auto state = std::make_unique<JpegState>();
    state->info.err = jpeg_std_error(&state->err.base);
    state->err.base.error_exit = onError;
    state->err.base.output_message = onMessage;
    const bool ok = readJpeg(bytes, state.get());
    // Runs after success or failure alike, freeing whatever libjpeg allocated.
    jpeg_destroy_decompress(&state->info);  // safe on a struct that was never created: it is zeroed
    if (!ok) return std::nullopt;
    // Always opaque: every pixel was written with alpha 0xFF.
    state->image.hasAlpha = false;
    return std::move(state->image);
}

}  // namespace plat
