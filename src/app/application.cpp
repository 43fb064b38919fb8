/*
 * Builds the whole program in its constructor and tears it down in reverse in its destructor. The
 * constructor sets up cursors, debug switches, settings, an add-on merge when one is due, then
 * graphics, mouse, sound, the scene objects, the shared sprite sheets and the master tables. Each
 * frame, runFrame checks the graphics device, polls the mouse, then opens, updates and draws the
 * current scene. Scenes are numbered 1 to 9, and 10 quits. Code switches scenes by setting
 * requestedScene, and the switch takes effect at the end of the frame, with previousScene kept so
 * that a newly opened scene can choose its music.
 */
#include "app/application.h"

#include <new>

#include "app/addon_merge.h"
#include "app/debug_log.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/screen_base.h"
#include "app/settings_file.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/sjis.h"
#include "state/damage_points.h"
#include "state/data_file_limits.h"
#include "state/game_state.h"
#include "state/master_data.h"

namespace {
// Returns 0 when the file cannot be read or the platform rejects it. The constructor then uses the
// arrow cursor instead.
plat::CursorId loadCursorFile(plat::Platform& platform, const char* path) {
    auto bytes = plat::readWholeFile(path, kCursorFileLimit);
    if (!bytes) return 0;
    return platform.loadCursor(*bytes);
}
}  // namespace

Application::Application(plat::Platform& platform, int width, int height, const SystemSettings& startupSettings)
    : clientWidth(width), clientHeight(height), settings(startupSettings), platform_(platform) {
    arrowCursor = platform_.systemCursor(plat::SystemCursor::Arrow);
    waitCursor = platform_.systemCursor(plat::SystemCursor::Wait);
    handCursor = loadCursorFile(platform_, "GRP\\HandCursor.cur");
    crossCursor = loadCursorFile(platform_, "GRP\\CrossCursor.cur");
    // A cursor file that cannot be read falls back to the arrow.
    if (!handCursor) handCursor = arrowCursor;
    if (!crossCursor) crossCursor = arrowCursor;
    platform_.setCursor(arrowCursor);

    // The switch file only has to exist in the current folder to turn on debug mode. The same name
    // in the program's folder is read as an ini file for the two test flags.
    const std::string& switchFile = plat::sj("★debugFile707.txt");
    if (plat::fileExists(switchFile)) debugMode = 1;
    const std::string switchInProgramFolder = plat::joinGamePath(platform_.programFolder(), switchFile);
    if (plat::profileIntFromFile(switchInProgramFolder, "System", "battleVImageTest", 0) != 0) battleVImageTest = 1;
    if (plat::profileIntFromFile(switchInProgramFolder, "System", "warResultDispTest", 0) != 0) warResultDispTest = 1;

    readSystemSettings(settings);
    // The settings are read first, so the merge works on the stored values. The merge's return
    // value is ignored, and a refused merge is tried again at the next start because no marker was
    // written.
    if (plat::fileExists("append.dat") && !plat::fileExists("appMrg.dat")) mergeAddOnScenarios(*this);

    graphics = std::make_unique<GraphicsDevice>(platform_, clientWidth, clientHeight, true);
    // A negative result from initialize leaves graphicsReady_ false, but construction goes on.
    graphicsReady_ = graphics->initialize() >= 0;

    mouse = std::make_unique<MouseInput>(platform_, this);
    mouse->init();
    // Made known to the global snapshot, which is cleared again in the destructor before the mouse
    // is freed.
    setSnapshotMouse(mouse.get());

    // Volumes are read live from the settings record.
    sound = std::make_unique<SoundManager>(platform_, &settings);
    sound->loadSounds();

    mainMenu = std::make_unique<MainMenuScreen>(this);
    campaignMap = std::make_unique<CampaignMapScene>(this);
    // The clock lambda captures this, so the log must be gone before the application is. The
    // destructor resets it early for that reason.
    debugLog = std::make_unique<DebugLog>(debugMode != 0, [this] { return platform_.localTime(); });
    loadScreen = std::make_unique<LoadScreen>(this);
    saveScreen = std::make_unique<SaveScreen>(this);
    settingsScreen = std::make_unique<SettingsScreen>(this);
    scenarioSelect = std::make_unique<ScenarioSelectScreen>(this);
    briefing = std::make_unique<BriefingScreen>(this);
    victoryConditions = std::make_unique<VictoryConditionsScreen>(this);
    results = std::make_unique<ResultsScreen>(this);

    // Every sheet draws through the graphics device, so the sheets are made after it and released
    // before it.
    auto sheet = [this](const char* path) {
        return std::make_unique<SpriteSheet>(graphics.get(), path, kUsageNone, kPoolManaged);
    };
    numberSheet0 = sheet("GRP\\Number00.mvg");
    numberSheet1 = sheet("GRP\\Number01.mvg");
    dialogSheet = sheet("GRP\\Dialog01.mvg");
    buttonSheet = sheet("GRP\\Botan00.mvg");
    systemMessageSheet = sheet("GRP\\Sysmesse.mvg");

    // Failures leave the tables empty; nothing is reported.
    readRateTable(rates);
    loadCharacters(characters);
    loadWarshipSpecs(warshipSpecs);
    loadAircraftSpecs(aircraftSpecs);

    // The requested scene equals the current one, so the first frame opens the main menu.
    // previousScene -1 makes that opening start music 0.
    requestedScene = 1;
    currentScene = 1;
    previousScene = -1;
}

// Only an allocation failure is caught. Any other exception would hit noexcept and end the
// program.
bool Application::writeSettingsAtEnd() noexcept {
    try {
        writeSystemSettings(settings);
        return true;
    } catch (const std::bad_alloc&) {
        return false;  // the old file stays whole
    }
}

// Teardown runs in reverse dependency order. The device gives up its resources first, then sheets
// and screens are released, the mouse is cleared from the snapshot before it is freed, and the
// graphics device goes last among the owned objects.
Application::~Application() {
    // Short of memory, the write is made again once the teardown has given its memory back.
    const bool settingsWritten = writeSettingsAtEnd();
    if (graphics) graphics->onLostDevice();
    systemMessageSheet.reset();
    buttonSheet.reset();
    dialogSheet.reset();
    numberSheet1.reset();
    numberSheet0.reset();
    results.reset();
    victoryConditions.reset();
    briefing.reset();
    scenarioSelect.reset();
    settingsScreen.reset();
    saveScreen.reset();
    loadScreen.reset();
    debugLog.reset();
    campaignMap.reset();
    mainMenu.reset();
    sound.reset();
    setSnapshotMouse(nullptr);
    mouse.reset();
    releaseWideBorderSheet();
    graphics.reset();
    // A cursor that fell back to the arrow is the system's cursor and is not destroyed.
    if (handCursor != arrowCursor) platform_.destroyCursor(handCursor);
    if (crossCursor != arrowCursor) platform_.destroyCursor(crossCursor);
    aircraftSpecs.clear();
    warshipSpecs.clear();
    characters.clear();
    // Retried only when the first attempt ran out of memory. Clearing the tables above has by then
    // freed memory.
    if (!settingsWritten) writeSettingsAtEnd();
    // Nothing may reach this application through the shared pointers any more.
    if (theApp == this) {
        theApp = nullptr;
        theGraphics = nullptr;
        theSound = nullptr;
        theDebugLog = nullptr;
    }
}

void Application::handleDeviceState() {
    if (!graphics) return;
    // Lost waits 50 ms and lets the frame go on. NotReset releases the render targets and tries a
    // reset. After a successful reset, the briefing and results targets are reloaded only when
    // scene 6 or 9 is the one showing.
    switch (graphics->testCooperativeLevel()) {
    case plat::DeviceState::Ok:
        break;
    case plat::DeviceState::Lost:
        platform_.sleepMs(50);
        break;
    case plat::DeviceState::NotReset:
        // The script player, map and results screen release their render targets here, and
        // the current scene's object loads them again after a reset that worked.
        briefing->scriptPlayer.onDeviceLost();
        results->deviceLostHook();
        graphics->onLostDevice();
        if (graphics->resetDevice()) {
            if (currentScene == 6) briefing->scriptPlayer.onDeviceReset();
            if (currentScene == 9) results->deviceResetHook();
        }
        break;
    }
}

void Application::playBgm(int index) {
    if (sound) sound->playBgm(index);
}

void Application::openScene(int scene) {
    switch (scene) {
    case 1:
        mainMenu->open();
        // Music 0 restarts when the menu is reached from save, scenario select, the map, results
        // or at start-up. From load or settings the music keeps playing.
        if (previousScene == 3 || previousScene == 5 || previousScene == 8 || previousScene == 9 || previousScene == -1) playBgm(0);
        break;
    case 2: loadScreen->open(); break;
    case 3: saveScreen->open(); break;
    case 4: settingsScreen->open(); break;
    case 5:
        scenarioSelect->open();
        // Only coming from the main menu starts music 1, so returning from the briefing keeps the
        // current music.
        if (previousScene == 1) playBgm(1);
        break;
    case 6: briefing->open(); break;
    case 7: victoryConditions->open(); break;
    case 8:
        campaignMap->open();
        // A stage begun or a game loaded from the title: the music of the time of day.
        if (previousScene == 7 || previousScene == 2) playTimeOfDayBgm();
        break;
    case 9:
        results->open();
        playBgm(6);
        break;
    default: break;
    }
}

void Application::updateScene(int scene) {
    switch (scene) {
    case 1: mainMenu->update(); break;
    case 2: loadScreen->update(); break;
    case 3: saveScreen->update(); break;
    case 4: settingsScreen->update(); break;
    case 5: scenarioSelect->update(); break;
    case 6: briefing->update(); break;
    case 7: victoryConditions->update(); break;
    case 8: campaignMap->update(); break;
    case 9: results->update(); break;
    default: break;
    }
}

void Application::drawScene(int scene) {
    switch (scene) {
    case 1: mainMenu->draw(); break;
    case 2: loadScreen->draw(); break;
    case 3: saveScreen->draw(); break;
    case 4: settingsScreen->draw(); break;
    case 5: scenarioSelect->draw(); break;
    case 6: briefing->draw(); break;
    case 7: victoryConditions->draw(); break;
    case 8: campaignMap->draw(); break;
    case 9: results->draw(); break;
    default: break;
    }
}

// A switch works over two frames. Say scene 1 sets requestedScene to 5 during its update. After
// the draw, previousScene becomes 1 and currentScene becomes 5. On the next frame the two match,
// so scene 5 is opened before its first update, and the request is then cleared to -1.
void Application::runFrame() {
    if (windowDestroyed_) return;
    handleDeviceState();
    if (mouse) mouse->poll();

    const int scene = currentScene;
    // Scene 10 quits, and the flag makes every later call return at once.
    if (scene == 10) {
        // The loop deletes the application once it sees the window gone; nothing here may
        // touch it after this.
        windowDestroyed_ = true;
        platform_.destroyWindow();
        return;
    }
    if (requestedScene >= 0 && requestedScene == currentScene) openScene(scene);
    updateScene(scene);
    drawScene(scene);

    if (requestedScene >= 0 && requestedScene == currentScene) requestedScene = -1;
    if (requestedScene >= 0) {
        previousScene = currentScene;
        currentScene = requestedScene;
    }
}

// With no mouse the position reads as 0, 0.
void Application::getMouseClientPos(int32_t& x, int32_t& y) const {
    x = mouse ? mouse->clientX() : 0;
    y = mouse ? mouse->clientY() : 0;
}
bool Application::isLeftButtonDown() const { return mouse && mouse->leftDown(); }
bool Application::isRightButtonDown() const { return mouse && mouse->rightDown(); }
int32_t Application::getWheel() const { return mouse ? mouse->wheelValue() : 0; }

void Application::reloadMapImages() {
    if (campaignMap) campaignMap->reloadMapImages();
}
void Application::clearEventQueues() {
    if (campaignMap) campaignMap->clearEventQueues();
}
// Both land tests answer false while there is no map.
bool Application::isLand(int32_t x, int32_t y) const { return campaignMap && campaignMap->isLand(x, y); }
bool Application::segmentCrossesLand(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    return campaignMap && campaignMap->segmentCrossesLand(x0, y0, x1, y1);
}

void Application::resetCampaignProgress() { campaignProgress.reset(); }
int32_t Application::getFrameCounter() const { return campaignProgress.frameCounter; }
int32_t Application::getElapsedMinutes() const { return campaignProgress.elapsedMinutes; }
int32_t Application::getDateEventHold() const { return campaignProgress.dateEventHold; }
int32_t Application::getAreaHoldCount() const { return campaignProgress.areaHoldCount; }
uint8_t Application::getObjectiveAchieved() const { return campaignProgress.objectiveAchieved; }
void Application::getPlayTime(int16_t& hours, int16_t& minutes, int16_t& seconds) const {
    hours = campaignProgress.playTime[0];
    minutes = campaignProgress.playTime[1];
    seconds = campaignProgress.playTime[2];
}
// Passes the log, which may be null, to the global tally.
int32_t Application::tallyDamagePoints() const { return ::tallyDamagePoints(debugLog.get()); }
void Application::setFrameCounter(int32_t value) { campaignProgress.frameCounter = value; }
void Application::setElapsedMinutes(int32_t value) { campaignProgress.elapsedMinutes = value; }
void Application::setPlayTime(int16_t hours, int16_t minutes, int16_t seconds) {
    campaignProgress.playTime[0] = hours;
    campaignProgress.playTime[1] = minutes;
    campaignProgress.playTime[2] = seconds;
}
void Application::setDamagePoints(int32_t value) { campaignProgress.damagePoints = value; }
void Application::setDateEventHold(int32_t value) { campaignProgress.dateEventHold = value; }
void Application::setAreaHoldCount(int32_t value) { campaignProgress.areaHoldCount = value; }
void Application::setObjectiveAchieved(uint8_t value) { campaignProgress.objectiveAchieved = value; }
