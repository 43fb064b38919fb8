#pragma once
// Scene 9, after a stage has ended with a clear level 1 to 6: the replay of the fleets' tracks
// and battles, the result text scrolling up, the result picture with its stamped caption and
// jingle, and the offer to save the war report. Leaving the picture records the stage in the
// settings (in memory; the settings file is written later).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen_base.h"
#include "screens/result_text.h"

class SpriteSheet;
struct BattleRecord;
struct SystemSettings;

// Frames of shaking left on the result picture.
extern int32_t resultShakeFrames;

// The caption stamps of a clear level; none for a level outside 1 to 6.
struct ResultStamps {
    int count = 0;
    int firstCell = 0;
    int firstX = 0;
};
ResultStamps resultStampsFor(int clearLevel);

// "GRP\Lasmap%03d.mvg", "GRP\last%03d.mvg" and "GRP\result%03d.mvg" for the stage and level.
std::string resultMapPictureName(int scenario, int stage);
std::string resultLastPictureName(int scenario, int clearLevel);
std::string resultStampPictureName(int scenario, int clearLevel);

// What a stage that ended at `clearLevel` opens and records; a stage outside 1 to 12 or a
// level outside 1 to 6 changes nothing.
void recordStageResult(SystemSettings& settings, int stage, int clearLevel);

class ResultsScreen : public ScreenBase {
public:
    explicit ResultsScreen(Application* application);
    ~ResultsScreen() override;

    void open();
    void update();
    void draw();
    int32_t loadResultMessage(int scenario, int stage, int clearLevelIndex);

    // Around a device reset: the render targets go before it and come back after it.
    void deviceLostHook();
    void deviceResetHook();

    int32_t originX = 0, originY = 0;
    int32_t state = -1;
    int32_t fadeCount = 0;
    int32_t battleCountdown = 0;
    int32_t replayStep = 0;
    int32_t nextBattleIndex = 0;
    uint8_t replayFinished = 0;
    std::vector<ResultMessageLine> resultText;
    int32_t resultLineCount = -1;
    int32_t nextLineIndex = 0;
    int32_t pageY[2] = {};
    int32_t scrollFrames = 0;
    int32_t stampFrames = 0;
    const BattleRecord* shownBattle = nullptr;

    std::unique_ptr<SpriteSheet> mapSheet, trackSymbolSheet, lastPictureSheet, stampSheet;
    SpriteSheet* markSheet = nullptr;
    std::unique_ptr<SpriteSheet> infoFrameSheet, fadeOutSheet, textFrameSheet;
    std::unique_ptr<SpriteSheet> trackTexture;
    std::unique_ptr<SpriteSheet> textPages[2][2];
    std::unique_ptr<SpriteSheet> whiteSheet;

private:
    bool advanceReplay();
    void drawTrackSegments(int fromStep, int toStep);
    void typesetResultPage(int page);
    void moveOn();
    void scrollResultText();

    void drawReplay();
    void drawBattleInfo(const BattleRecord& battle);
    void drawResultText();
    void drawResultPicture();
    void drawWhiteScreen(int percent);
    void drawResultPictureLayer(int x, int y, int percent);

    // Text waits for the sprite batch to end, so that later sprites still cover it.
    void queueText(int x, int y, std::string_view text, int r, int g, int b);
    void flushTexts();
    struct PendingText {
        int x, y;
        std::string text;
        int r, g, b;
    };
    std::vector<PendingText> texts_;
    int pageFirstLine_[2] = {-1, -1};  // the first line each page was typeset from
};
