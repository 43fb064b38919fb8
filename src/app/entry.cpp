#include "app/entry.h"

#include <unistd.h>

#include <new>

#include "app/addon_merge.h"
#include "app/application.h"
#include "app/mouse_input.h"
#include "app/settings_file.h"
#include "app/stale_temporaries.h"
#include "platform/files.h"
#include "platform/quit_signals.h"
#include "state/save_files.h"

GameLoop::GameLoop(plat::Platform& platform) : platform_(platform) {
    // A display that goes away ends the game where it is: the settings are written as a quit
    // writes them, so that no progress since the last quit is lost.
    platform_.onDisplayLost([this] {
        if (application_) application_->writeSettingsAtEnd();
    });
}
GameLoop::~GameLoop() { platform_.onDisplayLost({}); }

namespace {
// Held from start-up on and given back when an allocation fails, so that the box saying so and
// the teardown after it have room even when the game's own state holds every byte left.
constexpr size_t kMemoryReserveBytes = size_t{4} << 20;
std::unique_ptr<char[]> memoryReserve;

}  // namespace

// An allocation failed: the box says so, then the teardown a quit makes, which writes the
// settings whole or not at all. The game then ends with exit code 1.
bool GameLoop::endForWantOfMemory() {
    memoryReserve.reset();
    try {
        platform_.messageBox("Error", "メモリが不足したため、ゲームを終了します。", plat::BoxButtons::Ok);
    } catch (const std::bad_alloc&) {
        static constexpr char kText[] = "marevant: out of memory; the game ends\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kText, sizeof kText - 1);
    }
    application_.reset();
    platform_.destroyWindow();
    exitCode_ = 1;
    ended_ = true;
    return false;
}

bool GameLoop::startUp() try {
    exitCode_ = 0;
    if (!platform_.acquireSingleInstance("marevantApp")) return false;
    memoryReserve.reset(new char[kMemoryReserveBytes]);
    removeStaleWriteTemporaries();

    clientWidth_ = 896;
    clientHeight_ = 640;
    auto bytes = plat::readFilePrefix(kSettingsFileName, sizeof(SystemSettings));
    if (!bytes) {
        platform_.messageBox("Error", "システム情報ファイルが存在していません！", plat::BoxButtons::Ok);
        return false;
    }
    auto settings = parseSystemSettings(*bytes);
    if (!settings) {
        platform_.messageBox("Error", "システム情報ファイルの読み込みに失敗しました！", plat::BoxButtons::Ok);
        return false;
    }
    const int16_t windowMode = settings->windowMode;
    if (windowMode != 0) {
        clientWidth_ = 1152;
        clientHeight_ = 896;
    }
    if (!platform_.createWindow(clientWidth_, clientHeight_, windowCaptionText())) {
        platform_.messageBox("Error", "ウィンドウを作成できませんでした！", plat::BoxButtons::Ok);
        return false;
    }
    application_ = std::make_unique<Application>(platform_, clientWidth_, clientHeight_, *settings);
    application_->largeWindow = windowMode;
    if (!application_->graphicsReady()) {
        // Nothing could be drawn: say so instead of showing a dead window.
        platform_.messageBox("Error", "グラフィックデバイスの初期化に失敗しました！", plat::BoxButtons::Ok);
        application_.reset();
        platform_.destroyWindow();
        return false;
    }
    reference_ = platform_.milliseconds();
    return true;
} catch (const std::bad_alloc&) {
    return endForWantOfMemory();
}

void GameLoop::handleEvent(const plat::Event& e) {
    switch (e.kind) {
    case plat::EventKind::Destroyed:
        application_.reset();
        quitPosted_ = true;
        break;
    case plat::EventKind::Activated:
        if (application_ && application_->mouse) application_->mouse->reacquire();
        break;
    case plat::EventKind::KeyDown:
        if (e.functionKey >= 1 && e.functionKey <= 6 && application_ && application_->warResultDispTest &&
            application_->currentScene == 8)
            application_->clearLevel = e.functionKey;
        break;
    case plat::EventKind::CloseRequested:  // the game is left through the title menu only
    case plat::EventKind::Deactivated:
        break;
    }
}

bool GameLoop::pass() try {
    if (ended_) return false;
    if (quitPosted_) {
        ended_ = true;
        return false;
    }
    if (plat::quitSignalled()) {
        // Ctrl+C or a logout ends the game as the title's quit does: the window goes, then the
        // application, whose teardown writes the settings.
        if (application_) platform_.destroyWindow();
        application_.reset();
        quitPosted_ = true;
        return true;
    }
    if (application_ && application_->mouse) application_->mouse->poll();

    plat::Event e;
    if (platform_.pollEvent(e)) {
        handleEvent(e);
        return true;
    }
    if (!application_) return true;

    const uint32_t now = platform_.milliseconds();
    // A signed 32-bit difference: the clock's wrap does no harm, and a reference moved ahead
    // of the clock (after an early frame) reads as not yet due.
    const int32_t elapsed = static_cast<int32_t>(now - reference_);
    if (elapsed < kFrameInterval - 5) {
        platform_.sleepMs(1);
        return true;
    }
    application_->runFrame();
    ++framesRun_;
    reference_ = elapsed < kFrameInterval ? now - static_cast<uint32_t>(elapsed) + kFrameInterval : now;
    return true;
} catch (const std::bad_alloc&) {
    return endForWantOfMemory();
}

int runGame(plat::Platform& platform) {
    const plat::QuitSignals quitSignals;
    GameLoop loop(platform);
    if (!loop.startUp()) return loop.exitCode();
    while (loop.pass()) {
    }
    return loop.exitCode();
}
