// The result text's frames compared whole against stored checksums, in both window sizes: the
// heaviest one (both pages in view under the picture fading in) and the text alone, so that
// any change to how the frame, the pages, the text window or the fade land on screen shows.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "platform/headless_platform.h"
#include "sampledata/results_text_frame.h"
#include "screens/results_screen.h"
#include "support/golden_checksums.h"
#include "support/temp_folder.h"

TEST(ResultsFrame, TextFramesMatchTheStoredFrames) {
    struct Case {
        const char* name;
        int fadeCount;
        int page0, page1;
    };
    const Case cases[] = {
        {"text_under_half_faded_picture", 15, -100, 380},
        {"text_alone", 0, -300, 180},
    };
    testing_support::GoldenChecksums golden("results_frame.txt");
    testing_support::TempFolder folder;
    for (const bool large : {false, true}) {
        plat::HeadlessPlatform platform;
        SystemSettings settings{};
        settings.scenarioNumber = 1;
        Application app(platform, large ? 1152 : 896, large ? 896 : 640, settings);
        ResultsScreen* screen = sample::openResultText(app, large);
        ASSERT_NE(screen, nullptr);
        for (const Case& c : cases) {
            sample::placeResultText(*screen, c.fadeCount, c.page0, c.page1);
            screen->draw();
            golden.checkFrame(std::string(large ? "large_" : "small_") + c.name, platform);
        }
    }
}
