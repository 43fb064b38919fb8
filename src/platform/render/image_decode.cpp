/*
 * Picks a decoder from the buffer's leading bytes and hands it the whole buffer. Signatures are
 * tried in a fixed order: PNG, JPEG, BMP's "BM", and only then the TGA header test, since TGA has
 * no signature of its own. Unrecognised bytes give no image.
 */
#include "platform/render/image_decode.h"

#include <cstring>

namespace plat {

ImageFormat detectImageFormat(std::span<const uint8_t> b) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return ImageFormat::Bmp;
    if (looksLikeTga(b)) return ImageFormat::Tga;
    return ImageFormat::Unknown;
}

std::optional<Image> decodeImage(std::span<const uint8_t> bytes) {
    switch (detectImageFormat(bytes)) {
        case ImageFormat::Png: return decodePng(bytes);
        case ImageFormat::Jpeg: return decodeJpeg(bytes);
        case ImageFormat::Bmp: return decodeBmp(bytes);
        case ImageFormat::Tga: return decodeTga(bytes);
        case ImageFormat::Unknown: break;
    }
    return std::nullopt;
}

}  // namespace plat
