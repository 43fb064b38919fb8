#pragma once
// The one object that lives as long as the window: devices, scenes, shared sheets, cursors,
// settings and master data; it runs one frame at a time and switches scenes.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/stand_in_scene.h"
#include "app/system_settings.h"
#include "platform/platform.h"

class MouseInput;
class SoundManager;

class Application {
public:
    // `startupSettings` are the bytes the start-up check read; they stand if the second read fails.
    Application(plat::Platform& platform, int clientWidth, int clientHeight, const SystemSettings& startupSettings);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void runFrame();

    // Forwarding to the campaign map (stand-ins answer 0 until the map exists).
    void reloadMapImages() {}
    void resetCampaignProgress() {}
    void clearEventQueues() {}
    int32_t getFrameCounter() const { return 0; }
    int32_t getElapsedMinutes() const { return 0; }
    int32_t getDateEventHold() const { return 0; }
    int32_t getAreaHoldCount() const { return 0; }
    uint8_t getObjectiveAchieved() const { return 0; }
    bool isWindowed() const { return true; }
    void getMouseClientPos(int32_t& x, int32_t& y) const;
    bool isLeftButtonDown() const;
    bool isRightButtonDown() const;
    int32_t getWheel() const;

    plat::Platform& platform() { return platform_; }
    // The window was destroyed by the quit scene; the loop deletes the application next.
    bool windowDestroyed() const { return windowDestroyed_; }

    std::unique_ptr<MouseInput> mouse;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<MainMenuScreen> mainMenu;
    std::unique_ptr<CampaignMapScene> campaignMap;
    std::unique_ptr<LoadScreen> loadScreen;
    std::unique_ptr<SaveScreen> saveScreen;
    std::unique_ptr<SettingsScreen> settingsScreen;
    std::unique_ptr<ScenarioSelectScreen> scenarioSelect;
    std::unique_ptr<BriefingScreen> briefing;
    std::unique_ptr<VictoryConditionsScreen> victoryConditions;
    std::unique_ptr<ResultsScreen> results;

    int32_t clientWidth;
    int32_t clientHeight;
    SystemSettings settings;
    int32_t largeWindow = 0;
    int32_t currentScene = 1;
    int32_t requestedScene = 1;
    int32_t previousScene = -1;
    int32_t clearLevel = 0;
    uint8_t debugMode = 0;
    uint8_t battleVImageTest = 0;
    uint8_t warResultDispTest = 0;

    plat::CursorId arrowCursor = 0, handCursor = 0, waitCursor = 0, crossCursor = 0;

private:
    void openScene(int scene);
    void updateScene(int scene);
    void drawScene(int scene);
    void handleDeviceState();
    void playBgm(int index);

    plat::Platform& platform_;
    bool windowDestroyed_ = false;
};
