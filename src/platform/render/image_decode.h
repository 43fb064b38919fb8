#pragma once
// Picture decoders. The format is recognised by content, never by the file name: PNG, JPEG,
// BMP and TGA (the one format without a signature, tried last). Bad input gives no image.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/image.h"

namespace plat {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Tga };

ImageFormat detectImageFormat(std::span<const uint8_t> bytes);
std::optional<Image> decodeImage(std::span<const uint8_t> bytes);

std::optional<Image> decodePng(std::span<const uint8_t> bytes);
std::optional<Image> decodeJpeg(std::span<const uint8_t> bytes);
std::optional<Image> decodeBmp(std::span<const uint8_t> bytes);
std::optional<Image> decodeTga(std::span<const uint8_t> bytes);
// True when the bytes start with a header that a TGA reader would accept.
bool looksLikeTga(std::span<const uint8_t> bytes);

}  // namespace plat
