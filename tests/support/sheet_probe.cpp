/*
 * Pairs each fully opaque texel of a sheet rectangle with the frame pixel it would land on, both
 * with alpha removed, for SheetProbe::shows to compare.
 */
#include "support/sheet_probe.h"

#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "platform/headless_platform.h"

namespace testing_support {

SheetProbe probeSheet(const plat::HeadlessPlatform& platform, const SpriteSheet& sheet, int sourceX, int sourceY, int width,
                      int height, int x, int y) {
    SheetProbe out;
    // With no texture both lists stay empty, so shows() is false.
    if (!sheet.texture()) return out;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const uint32_t t = sheet.texture()->texel(sourceX + i, sourceY + j);
            if (t >> 24 != 0xFF) continue;
            out.texels.push_back(t & 0xFFFFFFu);
            out.drawn.push_back(platform.pixel(x + i, y + j) & 0xFFFFFFu);
        }
    return out;
}

}  // namespace testing_support
