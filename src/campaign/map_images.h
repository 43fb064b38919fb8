#pragma once
// The pictures of a stage's campaign map: full-scale and half-scale blocks of 1024 by 1024
// pixels, the overview for the minimap, and the land mask read from one mask picture per
// full-scale block. The map keeps them from one entry (or load of a saved game) to the next.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "campaign/land_mask.h"

class GraphicsDevice;
class SpriteSheet;
struct ScenarioRecord;

// "MAP\SCEN_%1d%02d\M%1d%02d%s%s%02d.mvg": scale "B" full, "S" half; the second letter is "D".
std::string formatMapImageName(int scenario, int stage, int block, std::string_view scaleLetter);
// "MAP\SCEN_%1d%02d\M%1d%02d%s%02dA.mvg"
std::string formatMapMaskName(int scenario, int stage, int block, std::string_view scaleLetter);
// "MAP\SCEN_%1d%02d\AllMap%1d%02d.mvg"
std::string formatAllMapName(int scenario, int stage);

class MapImages {
public:
    static constexpr int kFullScaleBlocks = LandMask::kBlockCount;
    static constexpr int kHalfScaleBlocks = 4;

    MapImages();
    ~MapImages();
    MapImages(const MapImages&) = delete;
    MapImages& operator=(const MapImages&) = delete;

    // Clears the land mask, then loads the stage's blocks, masks and overview; existing sheets
    // get the new pictures, missing ones are made. Counts beyond the arrays are cut to them;
    // sheets past the stage's counts keep what they held.
    void reloadMapImages(GraphicsDevice& graphics, int scenario, const ScenarioRecord& stage);

    bool isLand(int32_t x, int32_t y) const { return landMask.isLand(x, y); }
    bool segmentCrossesLand(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        return landMask.segmentCrossesLand(x0, y0, x1, y1);
    }

    std::array<std::unique_ptr<SpriteSheet>, kFullScaleBlocks> fullScaleBlocks;
    std::array<std::unique_ptr<SpriteSheet>, kHalfScaleBlocks> halfScaleBlocks;
    std::unique_ptr<SpriteSheet> overviewSheet;
    LandMask landMask;
};
