#include "support/text_probe.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/graphics_device.h"

namespace testing_support {

bool showsText(GraphicsDevice& device, int x, int y, std::string_view text, int size, uint32_t rgb) {
    // Glyphs may reach a little beyond the text's rectangle, and the 32 font below a size-20 one.
    const int width = GraphicsDevice::layoutText(x, y, text, 0, size).rect.width();
    const int left = std::max(0, x - 4), top = std::max(0, y - 4);
    const int right = std::min(device.width(), x + width + 8), bottom = std::min(device.height(), y + size + 12);
    if (right <= left || bottom <= top) return false;
    const int w = right - left, h = bottom - top;
    auto at = [&](int i, int j) { return device.renderer()->backBufferPixel(left + i, top + j) & 0xFFFFFFu; };
    std::vector<bool> shown(static_cast<size_t>(w * h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) shown[static_cast<size_t>(j * w + i)] = at(i, j) == rgb;

    auto black = std::make_shared<plat::Texture>(w, h, false);
    std::fill_n(black->mutableTexels(), w * h, 0xFF000000u);
    black->updateOpaque();
    device.beginSprite();
    device.drawTexture(black, left, top, {0, 0, w, h});
    device.endSprite();
    device.drawText(x, y, text, 0, size, static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
    // Every fully inked pixel of the text alone is in the frame, and the frame has that colour
    // nowhere the text leaves untouched; at a glyph's soft edge the blend over a background of a
    // near colour may round to the exact one.
    int inked = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t alone = at(i, j);
            const bool frameInk = shown[static_cast<size_t>(j * w + i)];
            if (alone == rgb) {
                ++inked;
                if (!frameInk) return false;
            } else if (alone == 0 && frameInk) {
                return false;
            }
        }
    return inked > 0;
}

}  // namespace testing_support
