#pragma once
// The one table of whole frames of every screen, window and panel a player meets, in both
// windows: one suite over a few files (a suite runs in one process), one golden file,
// tests/golden/screens.txt, a line per case and window ("small_..." and "large_...").
// Rewritten by MAREVANT_UPDATE_GOLDEN=1 over --gtest_filter='ScreensGolden.*'; with
// MAREVANT_GOLDEN_PNG=<folder> every frame is also left there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/system_settings.h"
#include "support/game_harness.h"
#include "support/golden_checksums.h"

namespace testing_support {

class ScreensGolden : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    // A cleared game state, an empty log and track log, the generator at a fixed state.
    void SetUp() override;
    void TearDown() override;

    // The last presented frame of `game` as case `name` of its window.
    static void check(const std::string& name, GameHarness& game);
    // Rests the pointer at (x, y) for a frame, then checks that frame.
    static void checkWithPointerAt(const std::string& name, GameHarness& game, int x, int y);
    // Starts `game` in the large or small window from the sample settings edited by `edit`, and
    // runs the title's first frame with the pointer off the window.
    static bool start(GameHarness& game, bool large, const std::function<void(SystemSettings&)>& edit = {});
    // 0 in the small window, 128 in the large one, where screens other than the map sit.
    static int origin(GameHarness& game);

private:
    static std::unique_ptr<GoldenChecksums> golden_;
};

}  // namespace testing_support
