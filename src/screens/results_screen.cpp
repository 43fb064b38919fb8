/*
 * Runs the results screen as a state machine: 0 replays tracks, 1 scrolls the result text, 2 shows
 * the result picture with stamps, 3 asks whether to save, and -1 is leaving for the title. update
 * counts fadeCount down, and moveOn switches to the next state when it reaches 0. A click or the
 * end of a step starts that count. The track texture and four text page halves are render targets.
 * They are released and rebuilt around a device reset, and their contents are drawn again from the
 * replay step and each page's first line. Free functions derive picture names and stamps from the
 * scenario, stage and clear level, and record the outcome in the settings.
 */
#include "screens/results_screen.h"

#include <algorithm>
#include <cstdio>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"
#include "app/system_settings.h"
#include "campaign/map_modes.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/map_state.h"

// drawResultPicture sets and counts down this global, which shakes the picture.
int32_t resultShakeFrames = 0;

namespace {

// Each render target is made by loading this picture with render-target usage in the default pool.
constexpr const char* kClearPicture = "GRP\\TEX_clear_512.mvg";
// The text area runs from y 64 to 576, which is 512 high. A page of 10 lines at 48 pixels is 480
// high, and that is the spacing between the two pages.
constexpr int kTextTop = 64, kTextBottom = 576;
constexpr int kLinePitch = 48, kLinesPerPage = 10;

// An existing sheet is reloaded in place. Without a graphics device, a missing sheet stays null.
void loadRenderTarget(std::unique_ptr<SpriteSheet>& sheet) {
    if (sheet) {
        sheet->reloadImage(kClearPicture, kUsageRenderTarget, kPoolDefault);
    } else if (theGraphics) {
        sheet = std::make_unique<SpriteSheet>(theGraphics, kClearPicture, kUsageRenderTarget, kPoolDefault);
    }
}

// The snprintf call cuts any name longer than 39 characters.
std::string numberedPicture(const char* pattern, int number) {
    char name[40];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

int clearLevelOf() { return theApp ? theApp->clearLevel : 0; }
int scenarioOf() { return theApp ? theApp->settings.scenarioNumber : 0; }

}  // namespace

ResultStamps resultStampsFor(int clearLevel) {
    // Each entry holds the stamp count, the first cell and the first x, and the row is centred in
    // 896. Level 3 gives 4 stamps from cell 10 at x 192, 320, 448 and 576, spanning 192 to 704.
    static constexpr ResultStamps kStamps[6] = {{5, 0, 128}, {5, 5, 128}, {4, 10, 192}, {5, 0, 128}, {5, 5, 128}, {6, 10, 64}};
    return clearLevel >= 1 && clearLevel <= 6 ? kStamps[clearLevel - 1] : ResultStamps{};
}

std::string resultMapPictureName(int scenario, int stage) { return numberedPicture("GRP\\Lasmap%03d.mvg", scenario * 100 + stage); }
std::string resultLastPictureName(int scenario, int clearLevel) {
    // Each picture holds two levels stacked, so levels 1 and 2 use index 0, 3 and 4 use 1, and 5
    // and 6 use 2. Scenario 1 at level 4 gives "last101".
    return numberedPicture("GRP\\last%03d.mvg", scenario * 100 + (clearLevel - 1) / 2);
}
std::string resultStampPictureName(int scenario, int clearLevel) {
    // Levels 1 to 3 use file 1, and levels 4 to 6 use file 2. Scenario 1 at level 5 gives
    // "result102".
    return numberedPicture("GRP\\result%03d.mvg", scenario * 100 + (clearLevel - 1) / 3 + 1);
}

void recordStageResult(SystemSettings& settings, int stage, int clearLevel) {
    if (stage < 1 || stage > 12 || clearLevel < 1 || clearLevel > 6) return;
    // Level 5 or 6 on stage 4 sets entry 5 from 0 to 1, and the same levels on stage 5 set entry
    // 6. Entries that are not 0 stay as they are.
    if (clearLevel >= 5) {
        if (stage == 4 && settings.stageState[5] == 0) settings.stageState[5] = 1;
        if (stage == 5 && settings.stageState[6] == 0) settings.stageState[6] = 1;
    }
    const int i = stage - 1;
    // A stage state of 1 becomes 2. The best level only ever rises.
    if (settings.stageState[i] == 1) settings.stageState[i] = 2;
    if (settings.stageBestLevel[i] < clearLevel) settings.stageBestLevel[i] = static_cast<uint8_t>(clearLevel);
}

ResultsScreen::ResultsScreen(Application* application) : ScreenBase(application) {}

ResultsScreen::~ResultsScreen() = default;

void ResultsScreen::open() {
    state = 0;
    replayStep = nextBattleIndex = battleCountdown = 0;
    replayFinished = 0;
    shownBattle = nullptr;
    originX = originY = theApp->largeWindow == 1 ? 128 : 0;

    const int scenario = scenarioOf(), stage = scenarioRecord.stageNumber, level = clearLevelOf();
    loadSheet(sharedBackground, "GRP\\SenkaB0.mvg");
    loadSheet(mapSheet, resultMapPictureName(scenario, stage));
    loadSheet(trackSymbolSheet, "GRP\\KanKodo0.mvg");
    loadSheet(lastPictureSheet, resultLastPictureName(scenario, level));
    loadSheet(stampSheet, resultStampPictureName(scenario, level));
    // The mark sheet belongs to the application and is only borrowed here.
    markSheet = theApp->numberSheet0.get();
    loadSheet(infoFrameSheet, "GRP\\Dialog00.mvg");
    loadSheet(fadeOutSheet, "GRP\\fadeout00.mvg");
    loadSheet(textFrameSheet, "GRP\\fadeout01.mvg");

    // The question is set up now, but it is only updated and drawn in state 3.
    showMessageBox(plat::sj("戦果報告を保存しますか？").c_str(), nullptr, nullptr, 1, 0);

    loadRenderTarget(trackTexture);
    loadSheet(whiteSheet, "GRP\\TEX_white_512.mvg");
    for (auto& page : textPages)
        for (auto& half : page) loadRenderTarget(half);
    // -1 marks a page that was never typeset, so a device reset leaves it blank.
    pageFirstLine_[0] = pageFirstLine_[1] = -1;

    // The level is passed as an index and loadResultMessage adds 1 back. A missing file gives -1
    // lines, so typesetting ends at once.
    resultLineCount = loadResultMessage(scenario, stage, level - 1);
    nextLineIndex = scrollFrames = stampFrames = 0;
}

int32_t ResultsScreen::loadResultMessage(int scenario, int stage, int clearLevelIndex) {
    resultText.clear();
    ResultMessageRead read = readResultMessageFile(resultMessageFileName(scenario, stage, clearLevelIndex + 1));
    resultText = std::move(read.lines);
    return read.count;
}

void ResultsScreen::update() {
    updateMouseSnapshot();
    // Drags left over from an earlier screen are dropped and the arrow cursor is restored.
    if (miniMapDragging || mapDragging) {
        theApp->platform().setCursor(theApp->arrowCursor);
        miniMapDragging = mapDragging = 0;
    }
    const bool click = leftWasDown && !leftDown;
    if (state == 3) {
        const int answer = updateMessageBox(click);
        // Answer 0 goes to scene 3 with the OK sound, and answer 1 goes to the title. Any other
        // answer keeps waiting.
        if (answer == 0 || answer == 1) {
            if (theSound) theSound->playButtonSound(answer == 0 ? SoundManager::kClickOk : SoundManager::kClickCancel);
            theApp->requestedScene = answer == 0 ? 3 : 1;
        }
        // The jingle ends as soon as the question shows.
        if (theSound) theSound->stopJingle();
        return;
    }
    if (state < 0) return;  // the title menu has been asked for
    // When the replay ends, a 30-frame fade starts unless one is already running.
    if (state == 0 && advanceReplay() && fadeCount == 0) fadeCount = 30;
    // A click skips ahead. In state 2 it starts a 60-frame fade to white, and otherwise a 30-frame
    // one.
    if (click && fadeCount == 0) fadeCount = state == 2 ? 60 : 30;
    if (fadeCount > 0 && --fadeCount == 0) moveOn();
}

void ResultsScreen::moveOn() {
    switch (state) {
    case 0:
        for (int p = 0; p < 2; ++p)
            if (nextLineIndex != -1) typesetResultPage(p);
        // Positions are measured from the top of the text area. Page 0 starts just below it, and
        // page 1 starts 480 further down.
        pageY[0] = 512;
        pageY[1] = 992;
        state = 1;
        break;
    case 1:
        if (theSound) {
            theSound->stopBgm();
            // The jingle index is the clear level minus one.
            theSound->playJingle(clearLevelOf() - 1);
        }
        state = 2;
        break;
    case 2:
        // The result is recorded before the save question, so a declined save still keeps it.
        recordStageResult(theApp->settings, scenarioRecord.stageNumber, clearLevelOf());
        state = 3;
        // A war report that was just loaded, from the title or inside the map, is not offered
        // for saving.
        if (theApp->previousScene == 2 || mapMode == kModeLoad) {
            state = -1;
            theApp->requestedScene = 1;
            if (theSound) theSound->stopJingle();
        }
        break;
    default: break;
    }
}

void ResultsScreen::typesetResultPage(int page) {
    loadRenderTarget(textPages[page][0]);
    loadRenderTarget(textPages[page][1]);
    SpriteSheet* targets[2] = {textPages[page][0].get(), textPages[page][1].get()};
    pageFirstLine_[page] = nextLineIndex;
    for (int row = 0; row < kLinesPerPage; ++row) {
        if (nextLineIndex == -1) break;
        // Lines end at the smaller of the file count and the loaded records. A count of -1 ends at
        // the first row.
        if (nextLineIndex >= resultLineCount || nextLineIndex >= static_cast<int>(resultText.size())) {
            nextLineIndex = -1;
            break;
        }
        const ResultMessageLine& line = resultText[static_cast<size_t>(nextLineIndex)];
        const std::string_view halves[2] = {resultLineLeft(line), resultLineRight(line)};
        for (int h = 0; h < 2; ++h) {
            // Each half goes to its own target at y = row * 48. An empty half is not drawn.
            if (halves[h].empty() || !theGraphics || !targets[h] || !targets[h]->texture()) continue;
            theGraphics->setRenderTarget(targets[h]->texture());
            theGraphics->beginScene();
            theGraphics->setFrameRenderStates();
            theGraphics->drawText(0, row * kLinePitch, halves[h], 0, 32, 255, 255, 255);
            theGraphics->endScene();
            theGraphics->setRenderTarget(nullptr);
        }
        ++nextLineIndex;
    }
}

// Only the render targets are released, since they are the ones the reset invalidates.
void ResultsScreen::deviceLostHook() {
    if (trackTexture) trackTexture->releaseTexture();
    for (auto& page : textPages)
        for (auto& half : page)
            if (half) half->releaseTexture();
}

void ResultsScreen::deviceResetHook() {
    if (!trackTexture) return;  // never opened: the next open loads everything
    loadRenderTarget(trackTexture);
    // Put back what the lost textures held: the tracks so far and the typeset pages.
    if (replayStep > 0) drawTrackSegments(1, replayStep);
    // typesetResultPage advances nextLineIndex, so the value is saved and restored around the
    // redraw to let scrolling carry on where it was.
    const int next = nextLineIndex;
    for (int p = 0; p < 2; ++p) {
        loadRenderTarget(textPages[p][0]);
        loadRenderTarget(textPages[p][1]);
        if (pageFirstLine_[p] < 0) continue;
        nextLineIndex = pageFirstLine_[p];
        typesetResultPage(p);
    }
    nextLineIndex = next;
}

void ResultsScreen::queueText(int x, int y, std::string_view text, int r, int g, int b) {
    texts_.push_back({x, y, std::string(text), r, g, b});
}

void ResultsScreen::flushTexts() {
    if (!theGraphics) return;
    // The batch is closed while the queued texts are drawn and is then opened again.
    theGraphics->endSprite();
    for (const PendingText& t : texts_) theGraphics->drawText(t.x, t.y, t.text, 0, 16, t.r, t.g, t.b);
    texts_.clear();
    theGraphics->beginSprite();
}

void ResultsScreen::draw() {
    if (!theGraphics) return;
    emptyHook();
    beginFrame();
    drawWideBorder();
    drawFrameBox(sharedBackground, originX, originY, 896, 640, 0, 0, 64, 64);
    if (sharedBackground) sharedBackground->drawSprite(originX + 320, originY + 8, 0, 128, 256, 48);
    switch (state) {
    case 0: drawReplay(); break;
    case 1: drawResultText(); break;
    case 2: drawResultPicture(); break;
    // States 3 and -1 show a fully white screen behind the question.
    default: drawWhiteScreen(100); break;
    }
    flushTexts();
    theGraphics->endSprite();
    // The message box is drawn after the sprite batch ends, so it sits above everything else.
    if (state == 3) drawMessageBox();
    endFrame();
    // Scrolling runs after the frame has ended, because typesetting a new page begins its own
    // scene on another target.
    if (state == 1) scrollResultText();
}

void ResultsScreen::drawResultPictureLayer(int x, int y, int percent) {
    if (!lastPictureSheet) return;
    // Odd levels use the top half of the picture and even levels use the bottom half, so level 2
    // reads from y 512.
    const int sourceY = ((clearLevelOf() - 1) % 2 != 0) ? 512 : 0;
    lastPictureSheet->drawSpriteAlpha(originX + x, originY + y, 0, sourceY, 896, 512, percent);
}

void ResultsScreen::drawResultText() {
    for (int p = 0; p < 2; ++p) {
        // A page at 512 or below has not reached the text area yet.
        if (pageY[p] >= 512) continue;
        const int top = kTextTop + pageY[p];
        // The page is clipped to y 64 to 576. At pageY 100, rows 0 to 412 show from y 164. At
        // pageY -300, rows 300 to 512 show from y 64.
        const int visibleTop = std::max(top, kTextTop), visibleBottom = std::min(top + 512, kTextBottom);
        if (visibleBottom <= visibleTop) continue;
        for (int h = 0; h < 2; ++h) {
            if (textPages[p][h])
                textPages[p][h]->drawSprite(originX + (h == 0 ? 64 : 576), originY + visibleTop, 0, visibleTop - top, 512, visibleBottom - visibleTop);
        }
    }
    // The frame is drawn over the pages, so it covers their edges.
    if (textFrameSheet) textFrameSheet->drawSprite(originX, originY, 0, 0, 896, 640);
    // During the fade, the result picture is drawn over the text.
    if (fadeCount > 0) drawResultPictureLayer(0, 64, (30 - fadeCount) * 100 / 30);
}

void ResultsScreen::scrollResultText() {
    for (int p = 0; p < 2; ++p) {
        // A page moves up 1 pixel a frame until it has passed -480, meaning all its lines are
        // above the area. It is then filled with the next lines and placed 480 below the other
        // page.
        if (pageY[p] >= -480) {
            --pageY[p];
        } else if (nextLineIndex != -1) {
            typesetResultPage(p);
            pageY[p] = pageY[1 - p] + 480;
        }
    }
    ++scrollFrames;
    // The text ends after lines * 48 + 512 frames, so 25 lines take 1712 frames before the fade
    // starts.
    if (scrollFrames >= resultLineCount * kLinePitch + 512 && fadeCount == 0) fadeCount = 30;
}

void ResultsScreen::drawResultPicture() {
    int dx = 0, dy = 0;
    if (resultShakeFrames > 0) {
        --resultShakeFrames;
        // Each axis moves by -1, 0 or 1.
        dx = plat::gameRandom() % 3 - 1;
        dy = plat::gameRandom() % 3 - 1;
    }
    drawResultPictureLayer(dx, 64 + dy, 100);
    const ResultStamps stamps = resultStampsFor(clearLevelOf());
    // Stamp j appears once stampFrames reaches 20 * (j + 1) + 1. Frames 0 to 20 show none.
    const int shown = std::min((stampFrames - 1) / 20, stamps.count);
    for (int j = 0; j < shown && stampSheet; ++j) {
        const int c = stamps.firstCell + j;
        stampSheet->drawSprite(originX + stamps.firstX + 128 * j, originY + 253, (c % 4) * 128, (c / 4) * 128, 128, 128);
    }
    if (stampFrames < 20 * (stamps.count + 1)) {
        // Each stamp lands with 5 frames of shake. The counter stops at 20 * (count + 1), which is
        // 100 for 4 stamps.
        if (stampFrames >= 20 && stampFrames % 20 == 0) resultShakeFrames = 5;
        ++stampFrames;
    }
    // The 60-frame fade that a click starts turns the screen white.
    if (fadeCount > 0) drawWhiteScreen((60 - fadeCount) * 100 / 60);
}

void ResultsScreen::drawWhiteScreen(int percent) {
    if (!whiteSheet) return;
    // Six 512-pixel tiles cover 1536 by 1024.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) whiteSheet->drawSpriteAlpha(column * 512, row * 512, 0, 0, 512, 512, percent);
}
