/*
 * Drives a GameLoop on a HeadlessPlatform whose program folder is a temporary folder. frame() runs
 * loop passes until the loop's frame counter moves, and click spreads the press and the release
 * over two frames.
 */
#include "support/game_harness.h"

namespace testing_support {

// The program folder is set before the loop is built on the platform.
GameHarness::GameHarness(TempFolder::Content content) : folder_(content) {
    platform_.setProgramFolder(folder_.str());
    loop_ = std::make_unique<GameLoop>(platform_);
}

// The loop goes first, while the platform and folder it was built on still exist.
GameHarness::~GameHarness() { loop_.reset(); }

bool GameHarness::start() {
    running_ = loop_->startUp();
    return running_;
}

bool GameHarness::frame() {
    const int before = loop_->framesRun();
    // Each pass either handles an event, sleeps 1 ms of virtual time or runs a frame.
    for (int guard = 0; guard < 100000 && running_; ++guard) {
        if (!loop_->pass()) {
            running_ = false;
            break;
        }
        if (loop_->framesRun() != before) {
            if (afterEachFrame) afterEachFrame();
            return true;
        }
    }
    return false;
}

void GameHarness::frames(int n) {
    // Stops at the first frame that fails to run.
    for (int i = 0; i < n && frame(); ++i) {
    }
}

void GameHarness::moveTo(int x, int y) { platform_.setPointer(x, y); }

void GameHarness::click(int x, int y) {
    platform_.setPointer(x, y);
    platform_.setButton(0, true);
    frame();
    platform_.setButton(0, false);
    frame();
}

}  // namespace testing_support
