#pragma once
// The one object that lives as long as the window: devices, scenes, shared sheets, cursors,
// settings and master data; it runs one frame at a time and switches scenes.
#include <cstdint>
#include <memory>
#include <vector>

#include "campaign/campaign_map_scene.h"
#include "screens/briefing_screen.h"
#include "screens/load_screen.h"
#include "screens/main_menu_screen.h"
#include "screens/results_screen.h"
#include "screens/save_screen.h"
#include "screens/scenario_select_screen.h"
#include "screens/settings_screen.h"
#include "screens/victory_conditions_screen.h"
#include "app/system_settings.h"
#include "state/master_records.h"
#include "state/master_tables.h"
#include "platform/platform.h"

class DebugLog;
class GraphicsDevice;
class SpriteSheet;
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
    // Writes the settings as the end of the game does: whole or not at all, never throwing; false
    // when there was no memory for the write.
    bool writeSettingsAtEnd() noexcept;

    // Forwarding to the campaign map; its progress values live with the game state.
    void reloadMapImages();
    // Nothing while the map has never opened.
    void clearEventQueues();
    bool isLand(int32_t x, int32_t y) const;
    bool segmentCrossesLand(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;
    void resetCampaignProgress();
    int32_t getFrameCounter() const;
    int32_t getElapsedMinutes() const;
    int32_t getDateEventHold() const;
    int32_t getAreaHoldCount() const;
    uint8_t getObjectiveAchieved() const;
    void getPlayTime(int16_t& hours, int16_t& minutes, int16_t& seconds) const;
    int32_t tallyDamagePoints() const;
    void setFrameCounter(int32_t value);
    void setElapsedMinutes(int32_t value);
    void setPlayTime(int16_t hours, int16_t minutes, int16_t seconds);
    void setDamagePoints(int32_t value);
    void setDateEventHold(int32_t value);
    void setAreaHoldCount(int32_t value);
    void setObjectiveAchieved(uint8_t value);
    bool isWindowed() const { return true; }
    void getMouseClientPos(int32_t& x, int32_t& y) const;
    bool isLeftButtonDown() const;
    bool isRightButtonDown() const;
    int32_t getWheel() const;

    MasterTables masterTables() const { return {rates, warshipSpecs, aircraftSpecs}; }
    plat::Platform& platform() { return platform_; }
    // The window was destroyed by the quit scene; the loop deletes the application next.
    bool windowDestroyed() const { return windowDestroyed_; }
    // The graphics device could be created and set up.
    bool graphicsReady() const { return graphicsReady_; }

    std::unique_ptr<GraphicsDevice> graphics;
    std::unique_ptr<MouseInput> mouse;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<MainMenuScreen> mainMenu;
    std::unique_ptr<CampaignMapScene> campaignMap;
    std::unique_ptr<DebugLog> debugLog;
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
    RateTable rates{};
    std::vector<CharacterRecord> characters;
    std::vector<WarshipSpec> warshipSpecs;
    std::vector<AircraftSpec> aircraftSpecs;
    int32_t largeWindow = 0;
    int32_t currentScene = 1;
    int32_t requestedScene = 1;
    int32_t previousScene = -1;
    int32_t clearLevel = 0;
    uint8_t debugMode = 0;
    uint8_t battleVImageTest = 0;
    uint8_t warResultDispTest = 0;

    std::unique_ptr<SpriteSheet> numberSheet0, numberSheet1, dialogSheet, buttonSheet, systemMessageSheet;

    plat::CursorId arrowCursor = 0, handCursor = 0, waitCursor = 0, crossCursor = 0;

private:
    void openScene(int scene);
    void updateScene(int scene);
    void drawScene(int scene);
    void handleDeviceState();
    void playBgm(int index);

    plat::Platform& platform_;
    bool windowDestroyed_ = false;
    bool graphicsReady_ = false;
};
