#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "platform/png_write.h"

// A file a test writes of its own replaces the folder's link to the sample data; the sample data
// every later folder is made from stays as it was.
TEST(TempFolder, FilesWrittenInPlaceLeaveTheSampleDataAlone) {
    std::string before;
    {
        testing_support::TempFolder first;
        before = first.readFile("GRP/VictorB0.mvg");
        ASSERT_FALSE(before.empty());
        const uint32_t pixel = 0xFF123456u;
        ASSERT_TRUE(plat::writePngFile(first.freshPath("GRP/VictorB0.mvg"), &pixel, 1, 1, false));
        first.writeFile("MVSystem.dat", "x");
        EXPECT_NE(first.readFile("GRP/VictorB0.mvg"), before);
    }
    testing_support::TempFolder second;
    EXPECT_EQ(second.readFile("GRP/VictorB0.mvg"), before);
    EXPECT_NE(second.readFile("MVSystem.dat"), "x");
}
