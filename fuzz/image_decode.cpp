// Arbitrary bytes into the picture decoders, and whatever decodes into a texture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/render/image_decode.h"
#include "platform/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (auto image = plat::decodeImage(bytes)) {
        // Keep each run quick: the stretch of a huge picture proves nothing more.
        if (static_cast<size_t>(image->width) * static_cast<size_t>(image->height) <= (1u << 18)) plat::makeTexture(*image, false);
    }
    // The two readers without a signature check of their own see every input too.
    plat::decodeBmp(bytes);
    plat::decodeTga(bytes);
    return 0;
}
