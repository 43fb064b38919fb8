/*
 * Checks how one stage's map pictures and land masks are named, loaded and queried. Each test
 * initialises a headless 64 by 48 graphics device before any loading, then calls reloadMapImages
 * on a MapImages with a scenario number and stage record, more than once in some tests, to check
 * sheets reused in place, blocks past the stage's counts and missing files. The sample game files
 * supply real stages, and the sample fleets and bases are checked against isLand and
 * segmentCrossesLand. A temporary folder supplies the made-up pictures for the per-number and
 * missing-file cases.
 */
#include "campaign/map_images.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "platform/files.h"
#include "platform/headless_platform.h"
#include "state/scenario_files.h"
#include "state/map_geometry.h"
#include "state/record_io.h"
#include "state/scenario_records.h"
#include "state/unit_files.h"
#include "state/unit_records.h"
#include "support/image_files.h"
#include "support/temp_folder.h"
#include "support/game_files.h"

using testing_support::TempFolder;

namespace {

// Scenario and stage numbers are joined into one number and the block prints as two digits. For
// example, scenario 1, stage 2, block 3 gives folder SCEN_102 and "03". Pictures put "D" after the
// scale letter, and mask names put "A" after the block number.
TEST(MapImageNames, FollowTheStageFolderPattern) {
    EXPECT_EQ(formatMapImageName(1, 2, 3, "B"), "MAP\\SCEN_102\\M102BD03.mvg");
    EXPECT_EQ(formatMapImageName(1, 2, 3, "S"), "MAP\\SCEN_102\\M102SD03.mvg");
    EXPECT_EQ(formatMapMaskName(1, 2, 3, "B"), "MAP\\SCEN_102\\M102B03A.mvg");
    EXPECT_EQ(formatAllMapName(1, 2), "MAP\\SCEN_102\\AllMap102.mvg");
    // Scenario 12, stage 3 prints as 1203, not cut to three digits.
    EXPECT_EQ(formatMapImageName(12, 3, 15, "B"), "MAP\\SCEN_1203\\M1203BD15.mvg") << "wide numbers print whole";
}

class MapImagesTest : public ::testing::Test {
protected:
    // ASSERT here stops the test before any sheet tries to make a texture on an unready device.
    void SetUp() override { ASSERT_EQ(device.initialize(), GraphicsDevice::kOk); }

    // Reads the record for this stage from scenario 1's sample file. On a failed read the EXPECT
    // marks the test failed and the zeroed record is returned.
    ScenarioRecord stage(int number) {
        ScenarioRecord record{};
        EXPECT_TRUE(readScenarioRecord(*testing_support::readGameFile(scenarioFileName(1)), number, record));
        return record;
    }

    // Members are built in this order, so the platform exists before the device that takes it.
    TempFolder folder;
    plat::HeadlessPlatform platform;
    GraphicsDevice device{platform, 64, 48, true};
    MapImages images;
};

TEST_F(MapImagesTest, LoadsTheStagesPicturesAndReadsItsLandFromTheMasks) {
    images.reloadMapImages(device, 1, stage(1));
    // Stage 1 has six full-scale blocks, and every slot past them stays null.
    for (int i = 0; i < MapImages::kFullScaleBlocks; ++i) EXPECT_EQ(images.fullScaleBlocks[i] != nullptr, i < 6) << i;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(images.fullScaleBlocks[i]->texture()) << i;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(images.halfScaleBlocks[i] && images.halfScaleBlocks[i]->texture()) << i;
    EXPECT_FALSE(images.halfScaleBlocks[2]);
    ASSERT_TRUE(images.overviewSheet && images.overviewSheet->texture());

    EXPECT_TRUE(images.isLand(250, 1500)) << "side 0's base island";
    EXPECT_TRUE(images.isLand(1850, 1750)) << "side 1's base island";
    EXPECT_FALSE(images.isLand(300, 700)) << "a fleet's start";
    EXPECT_FALSE(images.isLand(2450, 1750)) << "stage 2's island is sea on stage 1";
    // x = 3072 is one past the map's last column.
    EXPECT_TRUE(images.isLand(3072, 1750)) << "off the map counts as land";
    // The island is thin enough that both ends of the segment are at sea, so only points along it
    // find land.
    EXPECT_TRUE(images.segmentCrossesLand(900, 1350, 1300, 1350)) << "across the thin island";
    EXPECT_FALSE(images.segmentCrossesLand(300, 700, 1500, 600)) << "the carrier fleet's route";

    // The next stage replaces the mask and finds side 1's island further east.
    const SpriteSheet* first = images.fullScaleBlocks[0].get();
    images.reloadMapImages(device, 1, stage(2));
    // The same object pointer shows the sheet was refilled, not replaced.
    EXPECT_EQ(images.fullScaleBlocks[0].get(), first) << "existing sheets are reloaded in place";
    EXPECT_TRUE(images.fullScaleBlocks[5] && images.fullScaleBlocks[5]->texture());
    EXPECT_FALSE(images.fullScaleBlocks[6]);
    EXPECT_FALSE(images.isLand(1850, 1750));
    EXPECT_TRUE(images.isLand(2450, 1750));
}

// Every fleet starts and sails at sea, every base stands on land, and no leg of a fleet's route
// touches land.
TEST_F(MapImagesTest, SampleUnitsKeepToTheSeaAndBasesToLand) {
    for (int number = 1; number <= 2; ++number) {
        SCOPED_TRACE(number);
        images.reloadMapImages(device, 1, stage(number));
        const auto fleetBytes = *testing_support::readGameFile(fleetFileName(1, number));
        // Walks fixed-size records, and the bound drops any trailing partial record.
        for (size_t at = 0; at + kFleetFileRecordSize <= fleetBytes.size(); at += kFleetFileRecordSize) {
            Fleet f{};
            copyRecordPrefix(std::span(fleetBytes).subspan(at, kFleetFileRecordSize), f);
            if (!f.active) continue;
            for (const MapPosition& start : f.startPositions) {
                EXPECT_FALSE(images.isLand(start.x, start.y)) << start.x << "," << start.y;
                MapPosition from = start;
                for (const MapPosition& to : f.initialRoute) {
                    // A negative coordinate ends the route, and later entries are not legs.
                    if (to.x < 0 || to.y < 0) break;
                    EXPECT_FALSE(images.segmentCrossesLand(from.x, from.y, to.x, to.y)) << to.x << "," << to.y;
                    from = to;
                }
            }
        }
        const auto baseBytes = *testing_support::readGameFile(baseFileName(1, number));
        for (size_t at = 0; at + kBaseFileRecordSize <= baseBytes.size(); at += kBaseFileRecordSize) {
            Base b{};
            copyRecordPrefix(std::span(baseBytes).subspan(at, kBaseFileRecordSize), b);
            if (b.active) {
                EXPECT_TRUE(images.isLand(b.x, b.y)) << b.x << "," << b.y;
            }
        }
    }
}

TEST_F(MapImagesTest, MissingOrUnfitMaskPicturesLeaveTheirBlocksSea) {
    LandMask mask;
    mask.reset(2, 4);
    std::vector<uint32_t> white(256 * 256, 0xFFFFFFFFu);
    folder.writeFile("small.png", testing_support::asString(testing_support::pngFile(white, 256, 256)));
    // A 256-square all-white picture still loads (true), yet block 0 stays sea because the picture
    // does not fit the block.
    EXPECT_TRUE(loadMapMask(device, "small.png", mask, 0));
    EXPECT_FALSE(mask.isLand(0, 0));
    // With two blocks a row, block 2 starts at (0, 1024), so (250, 1500) falls inside it.
    EXPECT_TRUE(loadMapMask(device, "MAP\\SCEN_101\\M101B03A.mvg", mask, 2));  // the sample's block at (0, 1024)
    EXPECT_TRUE(mask.isLand(250, 1500));
    // The failed load returns false after clearing block 2, so the land found above is gone.
    EXPECT_FALSE(loadMapMask(device, "MAP\\SCEN_101\\none.mvg", mask, 2));
    EXPECT_FALSE(mask.isLand(250, 1500)) << "the block is cleared first";
}

// Each picture named by its number goes to its own sheet or mask block: every file of stage 7 of
// scenario 3 is a solid colour telling its scale and number (a mask its one land pixel), with one
// more of each written past the stage's counts.
TEST(MapImageFiles, EachNumberLoadsItsOwnFileAndMissingOnesLeaveTheirSheetEmpty) {
    TempFolder folder(TempFolder::Content::Empty);
    plat::HeadlessPlatform platform;
    GraphicsDevice device{platform, 64, 48, true};
    ASSERT_EQ(device.initialize(), GraphicsDevice::kOk);
    auto solid = [](uint32_t colour) { return testing_support::patternPng(8, 8, [=](int, int) { return colour; }); };
    // The high byte tells the scale and the low byte the picture's number, so a wrong file shows
    // as a wrong colour.
    auto fullColour = [](int i) { return 0xFF100000u + static_cast<uint32_t>(i); };
    auto halfColour = [](int i) { return 0xFF200000u + static_cast<uint32_t>(i); };
    // Mask i's land pixel, at (10 i + 1, i + 1) of its block.
    auto landPixel = [](int block, int i) {
        // Example: block 3, probe 3 gives x = 1024 + 31 = 1055, y = 1024 + 4 = 1028.
        return MapPoint{(block % 2) * 1024 + 10 * i + 1, (block / 2) * 1024 + i + 1};
    };
    // Numbers 0 to 5 write one full-scale picture and mask past the count of 5. Half scale writes
    // 0 to 3, one past its count of 3.
    for (int i = 0; i <= 5; ++i) {
        char n[3];
        std::snprintf(n, sizeof n, "%02d", i);
        folder.writeFile(std::string("MAP/SCEN_307/M307BD") + n + ".mvg", solid(fullColour(i)));
        if (i <= 3) folder.writeFile(std::string("MAP/SCEN_307/M307SD") + n + ".mvg", solid(halfColour(i)));
        std::vector<uint32_t> sea(1024 * 1024, 0xFF000000u);
        // Index (i + 1) * 1024 + 10 i + 1 is row i + 1, column 10 i + 1, which matches landPixel
        // inside the block.
        sea[static_cast<size_t>((i + 1) * 1024 + 10 * i + 1)] = 0xFFFFFFFFu;
        folder.writeFile(std::string("MAP/SCEN_307/M307B") + n + "A.mvg",
                         testing_support::asString(testing_support::tgaFile(sea, 1024, 1024, true, true)));
    }
    folder.writeFile("MAP/SCEN_307/AllMap307.mvg", solid(0xFF300000u));

    ScenarioRecord record{};
    record.stageNumber = 7;
    record.fullScaleTilesPerRow = 2;
    record.fullScaleTileCount = 5;
    record.halfScaleTilesPerRow = 2;
    record.halfScaleTileCount = 3;
    MapImages images;
    // -1 means no sheet, 0 a sheet without a texture, otherwise the first texel's colour.
    auto colourOf = [](const std::unique_ptr<SpriteSheet>& sheet) -> int64_t {
        if (!sheet) return -1;
        if (!sheet->texture()) return 0;
        return sheet->texture()->texels()[0];
    };
    images.reloadMapImages(device, 3, record);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(colourOf(images.fullScaleBlocks[i]), fullColour(i)) << i;
    EXPECT_EQ(colourOf(images.fullScaleBlocks[5]), -1) << "one past the count";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(colourOf(images.halfScaleBlocks[i]), halfColour(i)) << i;
    EXPECT_EQ(colourOf(images.halfScaleBlocks[3]), -1) << "one past the count";
    EXPECT_EQ(colourOf(images.overviewSheet), 0xFF300000u);
    for (int block = 0; block <= 5; ++block)
        for (int i = 0; i <= 5; ++i) {
            const MapPoint p = landPixel(block, i);
            // Land shows only where the probe matches its own block, so no mask spills into
            // another block. Mask 5, past the count, is never read.
            EXPECT_EQ(images.isLand(p.x, p.y), block == i && block < 5) << "block " << block << " probe " << i;
        }

    // Block 2's picture, mask 4, half block 1 and the overview gone: their sheets stay, empty,
    // and mask block 4 is sea.
    for (const char* gone : {"M307BD02.mvg", "M307B04A.mvg", "M307SD01.mvg", "AllMap307.mvg"})
        std::filesystem::remove(folder.path() / "MAP/SCEN_307" / gone);
    images.reloadMapImages(device, 3, record);
    // A missing picture leaves its sheet in place with no texture (0), unlike a slot past the
    // count (-1).
    EXPECT_EQ(colourOf(images.fullScaleBlocks[2]), 0);
    EXPECT_EQ(colourOf(images.fullScaleBlocks[3]), fullColour(3));
    EXPECT_EQ(colourOf(images.halfScaleBlocks[1]), 0);
    EXPECT_EQ(colourOf(images.halfScaleBlocks[2]), halfColour(2));
    EXPECT_EQ(colourOf(images.overviewSheet), 0);
    EXPECT_FALSE(images.isLand(landPixel(4, 4).x, landPixel(4, 4).y));
    EXPECT_TRUE(images.isLand(landPixel(3, 3).x, landPixel(3, 3).y));

    // A stage of three blocks leaves the sheets past it as they were; its mask past them is sea.
    record.fullScaleTileCount = 3;
    record.halfScaleTileCount = 1;
    images.reloadMapImages(device, 3, record);
    EXPECT_EQ(colourOf(images.fullScaleBlocks[4]), fullColour(4));
    EXPECT_EQ(colourOf(images.halfScaleBlocks[2]), halfColour(2));
    EXPECT_FALSE(images.isLand(landPixel(3, 3).x, landPixel(3, 3).y));
    EXPECT_TRUE(images.isLand(landPixel(2, 2).x, landPixel(2, 2).y));
}

}  // namespace
