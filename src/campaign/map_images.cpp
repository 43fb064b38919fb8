/*
 * Builds the file names of a stage's map pictures and loads those pictures into the sprite sheets
 * and land mask of MapImages. Each name is the scenario and stage twice (once for the folder, once
 * in the file name), plus a scale letter and a block number where needed. reloadMapImages walks
 * the full-scale blocks first, loading a picture and a mask for each, then the half-scale blocks,
 * then the overview. loadPicture reuses a sheet that already exists and creates one only for an
 * empty slot.
 */
#include "campaign/map_images.h"

#include <algorithm>
#include <cstdio>

#include "app/sprite_sheet.h"
#include "state/scenario_records.h"

namespace {

// The file names print numbers wider than their fields as wider, so the buffer allows any int.
template <class... Args>
std::string formatName(const char* format, Args... args) {
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length it wanted to write, so a name longer than 159 characters is cut
    // to what the buffer holds. A zero or negative return gives an empty string.
    return n > 0 ? std::string(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1)) : std::string();
}

void loadPicture(GraphicsDevice& graphics, std::unique_ptr<SpriteSheet>& sheet, const std::string& path) {
    // An existing sheet keeps its object and only swaps its image. A null slot gets a new sheet
    // bound to the device.
    if (sheet)
        sheet->reloadImage(path, kUsageNone, kPoolManaged);
    else
        sheet = std::make_unique<SpriteSheet>(&graphics, path, kUsageNone, kPoolManaged);
}

}  // namespace

std::string formatMapImageName(int scenario, int stage, int block, std::string_view scaleLetter) {
    const std::string scale(scaleLetter);
    // Example: scenario 1, stage 3, block 7, scale "B" gives MAP\SCEN_103\M103BD07.mvg.
    return formatName("MAP\\SCEN_%1d%02d\\M%1d%02d%s%s%02d.mvg", scenario, stage, scenario, stage, scale.c_str(), "D",
                      block);
}

std::string formatMapMaskName(int scenario, int stage, int block, std::string_view scaleLetter) {
    const std::string scale(scaleLetter);
    // Same example: MAP\SCEN_103\M103B07A.mvg.
    return formatName("MAP\\SCEN_%1d%02d\\M%1d%02d%s%02dA.mvg", scenario, stage, scenario, stage, scale.c_str(), block);
}

std::string formatAllMapName(int scenario, int stage) {
    return formatName("MAP\\SCEN_%1d%02d\\AllMap%1d%02d.mvg", scenario, stage, scenario, stage);
}

MapImages::MapImages() = default;
MapImages::~MapImages() = default;

void MapImages::reloadMapImages(GraphicsDevice& graphics, int scenario, const ScenarioRecord& record) {
    const int stage = record.stageNumber;
    // The mask is reset to the record's row width and tile count before any block mask is written
    // into it.
    landMask.reset(record.fullScaleTilesPerRow, record.fullScaleTileCount);
    // A negative count loads nothing. A count above the array size loads only as many blocks as
    // the array holds.
    const int fullCount = std::clamp<int>(record.fullScaleTileCount, 0, kFullScaleBlocks);
    for (int i = 0; i < fullCount; ++i) {
        loadPicture(graphics, fullScaleBlocks[static_cast<size_t>(i)], formatMapImageName(scenario, stage, i, "B"));
        loadMapMask(graphics, formatMapMaskName(scenario, stage, i, "B"), landMask, i);
    }
    const int halfCount = std::clamp<int>(record.halfScaleTileCount, 0, kHalfScaleBlocks);
    for (int i = 0; i < halfCount; ++i)
        loadPicture(graphics, halfScaleBlocks[static_cast<size_t>(i)], formatMapImageName(scenario, stage, i, "S"));
    loadPicture(graphics, overviewSheet, formatAllMapName(scenario, stage));
}
