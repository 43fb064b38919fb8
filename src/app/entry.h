#pragma once
// Start-up and the frame loop: one instance, the settings check, the window, the Application,
// then one frame about every 33 ms until the quit scene destroys the window, or SIGINT,
// SIGTERM or SIGHUP ends the game the same way (during a start-up message box too).
#include <cstdint>
#include <memory>

#include "platform/platform.h"

class Application;

class GameLoop {
public:
    explicit GameLoop(plat::Platform& platform);
    ~GameLoop();

    // False when start-up ended early (exitCode() tells the code).
    bool startUp();
    // One pass of the loop; false once the loop has ended.
    bool pass();
    int exitCode() const { return exitCode_; }

    Application* application() { return application_.get(); }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    int framesRun() const { return framesRun_; }

    static constexpr int32_t kFrameInterval = 33;

private:
    void handleEvent(const plat::Event& e);
    // Ends the loop for want of memory; false, for the pass or start-up that failed.
    bool endForWantOfMemory();

    plat::Platform& platform_;
    std::unique_ptr<Application> application_;
    int clientWidth_ = 896, clientHeight_ = 640;
    uint32_t reference_ = 0;
    bool quitPosted_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    int framesRun_ = 0;
};

// The whole process on a platform; returns the exit code.
int runGame(plat::Platform& platform);
