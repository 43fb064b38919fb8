/*
 * A single GoldenChecksums shared by the whole suite collects every case, so the golden file is
 * written once, when TearDownTestSuite destroys it. Each test starts from a reset state and a
 * fixed generator state so that its frames repeat exactly.
 */
#include "support/screens_golden.h"

#include <cstring>

#include "app/application.h"
#include "app/system_message_box.h"
#include "platform/random.h"
#include "screens/results_screen.h"
#include "state/game_state.h"
#include "support/game_state_reset.h"

namespace testing_support {

std::unique_ptr<GoldenChecksums> ScreensGolden::golden_;

void ScreensGolden::SetUpTestSuite() { golden_ = std::make_unique<GoldenChecksums>("screens.txt"); }

void ScreensGolden::TearDownTestSuite() { golden_.reset(); }

void ScreensGolden::SetUp() {
    resetGameState();
    closeMessageBox();
    resultShakeFrames = 0;
    plat::setRandomState(12345);
}

void ScreensGolden::TearDown() {
    closeMessageBox();
    resetGameState();
}

void ScreensGolden::check(const std::string& name, GameHarness& game) {
    ASSERT_TRUE(golden_);
    // The window prefix keeps the small and large frames of one case on separate lines.
    golden_->checkFrame(std::string(game.app().largeWindow == 1 ? "large_" : "small_") + name, game.platform());
}

void ScreensGolden::checkWithPointerAt(const std::string& name, GameHarness& game, int x, int y) {
    game.moveTo(x, y);
    game.frame();
    check(name, game);
}

bool ScreensGolden::start(GameHarness& game, bool large, const std::function<void(SystemSettings&)>& edit) {
    std::string bytes = game.folder().readFile("MVSystem.dat");
    SystemSettings s;
    // The settings file's bytes are copied raw over the struct, edited, then written back the same
    // way.
    std::memcpy(&s, bytes.data(), sizeof s);
    s.windowMode = large ? 1 : 0;
    if (edit) edit(s);
    game.folder().writeFile("MVSystem.dat", std::string(reinterpret_cast<const char*>(&s), sizeof s));
    // The pointer rests off the window so that no hover state shows in the first frame.
    game.moveTo(-10, -10);
    if (!game.start()) return false;
    game.frame();
    return true;
}

int ScreensGolden::origin(GameHarness& game) { return game.app().largeWindow == 1 ? 128 : 0; }

}  // namespace testing_support
