#pragma once
// A whole game on the headless platform in a temporary folder with the sample data: frames run
// one by one, clicks are "down in one frame, up in the next".
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/entry.h"
#include "platform/headless_platform.h"
#include "support/temp_folder.h"

namespace testing_support {

class GameHarness {
public:
    explicit GameHarness(TempFolder::Content content = TempFolder::Content::SampleData);
    ~GameHarness();

    // Runs start-up; false when it ended early.
    bool start();
    // Runs loop passes until one more frame has run (or the loop ends); false if it ended.
    bool frame();
    void frames(int n);
    // Moves the pointer, presses the left button for one frame and releases it in the next.
    void click(int x, int y);
    void moveTo(int x, int y);

    TempFolder& folder() { return folder_; }
    plat::HeadlessPlatform& platform() { return platform_; }
    GameLoop& loop() { return *loop_; }
    Application& app() { return *loop_->application(); }
    bool running() const { return running_; }
    // Called after each frame that ran.
    std::function<void()> afterEachFrame;

private:
    TempFolder folder_;
    plat::HeadlessPlatform platform_;
    std::unique_ptr<GameLoop> loop_;
    bool running_ = false;
};

}  // namespace testing_support
