#pragma once
// Whether the frame shows a rectangle of a sprite sheet at a place: its opaque texels beside the
// frame's pixels where they would land (colour only). Partly transparent texels are left out, as
// what shows there depends on what lay under them.
#include <cstdint>
#include <vector>

class SpriteSheet;
namespace plat {
class HeadlessPlatform;
}

namespace testing_support {

struct SheetProbe {
    std::vector<uint32_t> texels, drawn;
    bool shows() const { return !texels.empty() && drawn == texels; }
};

SheetProbe probeSheet(const plat::HeadlessPlatform& platform, const SpriteSheet& sheet, int sourceX, int sourceY, int width,
                      int height, int x, int y);

}  // namespace testing_support
