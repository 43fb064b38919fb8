#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/button_layout.h"
#include "app/graphics_device.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"
#include "campaign/map_modes.h"
#include "platform/audio/mixer.h"
#include "platform/sjis.h"
#include "screens/results_screen.h"
#include "state/game_state.h"
#include "state/map_state.h"
#include "support/game_harness.h"
#include "support/image_files.h"
#include "support/stage_player.h"
#include "support/text_probe.h"

using testing_support::GameHarness;

namespace {

ResultMessageLine lineOf(const std::string& bytes) {
    ResultMessageLine line{};
    std::memcpy(line.text, bytes.data(), std::min(bytes.size(), sizeof line.text));
    return line;
}

void putFleet(int step, int side, int fleet, int x, int y) {
    TrackEntry& e = unitTrackLog.data().entries[step][side][fleet];
    e.icon = 1;
    e.x = static_cast<uint16_t>(x);
    e.y = static_cast<uint16_t>(y);
    std::strcpy(e.name, "F");
}

void putBattle(int step) {
    UnitTrackData& d = unitTrackLog.data();
    BattleRecord& b = d.battles[static_cast<int32_t>(d.battleCount)];
    b = BattleRecord{};
    b.step = static_cast<uint16_t>(step);
    b.x = 100;
    b.y = 100;
    b.result = 1;
    b.sides[1].notFleet = -1;
    d.battleCount = d.battleCount + 1;
}

// A battle of two fleets at step `step` where side 0's fleet 0 waits, which has log entries
// through the next step so that the replay runs on.
BattleRecord& putFleetBattle(int step, int x, int y) {
    for (int s = 0; s <= step + 1; ++s) putFleet(s, 0, 0, x, y);
    putBattle(step);
    BattleRecord& b = unitTrackLog.data().battles[unitTrackLog.data().battleCount - 1];
    b.x = static_cast<uint16_t>(x);
    b.y = static_cast<uint16_t>(y);
    b.sides[0].notFleet = 0;
    b.sides[1].notFleet = 0;
    return b;
}

template <class Pred>
int framesUntil(GameHarness& game, Pred done, int cap) {
    int n = 0;
    while (!done() && n < cap) {
        game.frame();
        ++n;
    }
    return n;
}

// Before the start: the 1152 by 896 window, or the sample's own.
void useWindow(GameHarness& game, bool large) {
    if (!large) return;
    std::string bytes = game.folder().readFile("MVSystem.dat");
    SystemSettings s;
    std::memcpy(&s, bytes.data(), sizeof s);
    s.windowMode = 1;
    game.folder().writeFile("MVSystem.dat", std::string(reinterpret_cast<const char*>(&s), sizeof s));
}

// A started game, settings in their sample state (or the large window), about to show the
// results of stage `stage`.
void enterResults(GameHarness& game, int stage, int level, int fromScene = 8, bool large = false) {
    useWindow(game, large);
    ASSERT_TRUE(game.start());
    game.frame();
    auto& app = game.app();
    app.settings.scenarioNumber = 1;
    scenarioRecord.stageNumber = static_cast<int16_t>(stage);
    app.clearLevel = level;
    app.requestedScene = fromScene;
    game.frame();
    app.requestedScene = 9;
    game.frames(2);
    ASSERT_EQ(app.currentScene, 9);
}

// Clicks, then counts the frames after the release until the state moves on: the release frame
// starts the transition and counts its first frame.
int framesAfterClick(GameHarness& game, const ResultsScreen& screen) {
    const int before = screen.state;
    game.click(400, 400);
    return framesUntil(game, [&] { return screen.state != before; }, 200);
}

using testing_support::clickButton;

// Runs the frames of a fade while the state stays, with `probe` (frames left) before each, and a
// click when `clickAt` frames are left, which must change nothing; returns the frames run.
template <class Probe>
int runFade(GameHarness& game, const ResultsScreen& screen, int clickAt, Probe probe) {
    const int state = screen.state;
    int frames = 0;
    while (screen.state == state && frames < 100) {
        probe(screen.fadeCount);
        if (screen.fadeCount == clickAt) {
            game.click(400, 400);
            frames += 2;
        } else {
            game.frame();
            ++frames;
        }
    }
    return frames;
}

// The battle window's pictures in colours of their own: the frame tiles and flags of
// Dialog00, the class labels and damage marks of Number00.
uint32_t infoFrameColour(int x, int y) {
    if (y < 16) return 0x100000u * static_cast<uint32_t>(x / 16 + 1) + 0x33u;
    if (y >= 360 && y < 372) return 0x001000u * static_cast<uint32_t>(x / 16 + 1) + 0x770000u;
    return 0x0A0A0Au;
}
uint32_t markColour(int x, int y) {
    if (y < 16) return 0x300000u * static_cast<uint32_t>(x / 56 + 1) + 0x0055u;
    if (y >= 152 && y < 168) return 0x003000u * static_cast<uint32_t>(x / 32 + 1) + 0x99u;
    return 0x050505u;
}

class ResultsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        unitTrackLog.clear();
        resultShakeFrames = 0;  // as in a fresh process
    }
    void TearDown() override { unitTrackLog.clear(); }
};

}  // namespace

TEST(ResultText, FileNamesAndPicturesFollowScenarioStageAndLevel) {
    EXPECT_EQ(resultMessageFileName(1, 2, 6), "DAT\\SCEN\\ResultMsg1026.dat");
    EXPECT_EQ(resultMessageFileName(2, 12, 1), "DAT\\SCEN\\ResultMsg2121.dat");
    EXPECT_EQ(resultLastPictureName(1, 6), "GRP\\last102.mvg");
    EXPECT_EQ(resultLastPictureName(1, 1), "GRP\\last100.mvg");
    EXPECT_EQ(resultStampPictureName(1, 6), "GRP\\result102.mvg");
    EXPECT_EQ(resultStampPictureName(1, 3), "GRP\\result101.mvg");
    EXPECT_EQ(resultMapPictureName(1, 2), "GRP\\Lasmap102.mvg");
}

TEST(ResultText, WholeRecordsOnlyAndTheSplitAtByte32) {
    for (size_t size : {0u, 51u, 52u, 103u, 104u}) {
        const std::vector<uint8_t> bytes(size, 'a');
        EXPECT_EQ(parseResultMessage(bytes).size(), size / 52) << size;
    }
    const ResultMessageLine forty = lineOf(std::string(40, 'x'));
    EXPECT_EQ(resultLineLeft(forty).size(), 32u);
    EXPECT_EQ(resultLineRight(forty).size(), 8u);
    const ResultMessageLine full = lineOf(std::string(52, 'y'));  // no zero: ends at the record's end
    EXPECT_EQ(resultLineRight(full).size(), 20u);
    const ResultMessageLine shortLine = lineOf("abc");
    EXPECT_EQ(resultLineLeft(shortLine), "abc");
    EXPECT_TRUE(resultLineRight(shortLine).empty());
    // A two-byte character across byte 32 is cut in two, as the file lays it out.
    const std::string odd = std::string(31, 'z') + plat::sj("艦");
    EXPECT_EQ(resultLineLeft(lineOf(odd)).size(), 32u);
    EXPECT_EQ(resultLineRight(lineOf(odd)).size(), 1u);
}

TEST(ResultText, MissingFileIsMinusOneAndShortFileHasNoLines) {
    testing_support::TempFolder folder(testing_support::TempFolder::Content::Empty);
    EXPECT_EQ(readResultMessageFile("DAT\\SCEN\\ResultMsg1011.dat").count, -1);
    folder.writeFile("DAT/SCEN/ResultMsg1011.dat", std::string(30, 'a'));
    const ResultMessageRead read = readResultMessageFile("DAT\\SCEN\\ResultMsg1011.dat");
    EXPECT_EQ(read.count, 0);
    EXPECT_TRUE(read.lines.empty());
}

TEST(ResultsStage, RecordsPlayedBestLevelAndOpensStages) {
    struct Case {
        int stage, level;
        uint8_t state4, best4, state6;
        uint8_t wantState4, wantBest4, wantState6;
    };
    const Case cases[] = {
        {4, 5, 1, 3, 0, 2, 5, 1},  // opens stage 6, played, best raised
        {4, 4, 1, 0, 0, 2, 4, 0},  // level 4 opens nothing
        {4, 3, 2, 6, 1, 2, 6, 1},  // played stays played, best 6 is not lowered
        {4, 6, 1, 0, 2, 2, 6, 2},  // an open-and-played stage 6 is left as it is
    };
    for (const Case& c : cases) {
        SystemSettings s{};
        s.stageState[3] = c.state4;
        s.stageBestLevel[3] = c.best4;
        s.stageState[5] = c.state6;
        recordStageResult(s, c.stage, c.level);
        EXPECT_EQ(s.stageState[3], c.wantState4) << c.level;
        EXPECT_EQ(s.stageBestLevel[3], c.wantBest4) << c.level;
        EXPECT_EQ(s.stageState[5], c.wantState6) << c.level;
    }
    SystemSettings s{};
    recordStageResult(s, 5, 5);
    EXPECT_EQ(s.stageState[6], 1);
    // Stages and levels out of range change nothing and never index past the tables.
    SystemSettings untouched{};
    untouched.stageState[3] = 1;
    for (int stage : {0, 13, -1}) recordStageResult(untouched, stage, 6);
    for (int level : {0, 7, -1}) recordStageResult(untouched, 4, level);
    untouched.stageState[3] = 0;
    const SystemSettings none{};
    EXPECT_EQ(std::memcmp(&untouched, &none, sizeof untouched), 0);
    EXPECT_EQ(resultStampsFor(0).count, 0);
    EXPECT_EQ(resultStampsFor(7).count, 0);
    EXPECT_EQ(resultStampsFor(6).count, 6);
    EXPECT_EQ(resultStampsFor(6).firstCell, 10);
    EXPECT_EQ(resultStampsFor(6).firstX, 64);
}

TEST_F(ResultsScreenTest, WholeRunFromReplayToTheSaveOffer) {
    for (int answer : {0, 1}) {
        unitTrackLog.clear();
        for (int step = 0; step <= 3; ++step) putFleet(step, 0, 0, 50 + 10 * step, 60);
        putFleet(0, 1, 2, 300, 300);
        putFleet(1, 1, 2, 300, 300);  // stays in place: no segment
        putBattle(2);
        putBattle(2);

        GameHarness game;
        enterResults(game, 2, 6);
        auto& app = game.app();
        auto& screen = *app.results;
        SoundManager& sound = *app.sound;
        EXPECT_EQ(sound.musicIndex(), 6);
        EXPECT_EQ(screen.resultLineCount, 12);
        EXPECT_EQ(screen.state, 0);

        // Step 2 holds the replay for its two battles, 180 frames each.
        ASSERT_LT(framesUntil(game, [&] { return screen.nextBattleIndex == 1; }, 20), 20);
        EXPECT_EQ(screen.replayStep, 2);
        // Its window (one column: side 1 was no fleet) shows from the battle's 31st frame.
        auto windowShown = [&] {
            const int x = 100 + 200 + 17 * 16 + 3, y = 100 + 72 + 16 + 13;  // a right-edge tile
            return game.platform().pixel(x, y) == (screen.infoFrameSheet->texture()->texel(80 + 3, 13) & 0xFFFFFFu);
        };
        game.frames(30);
        EXPECT_FALSE(windowShown());
        game.frame();
        EXPECT_TRUE(windowShown());
        // 180 frames shown, then the next frame takes the next battle or step.
        EXPECT_EQ(framesUntil(game, [&] { return screen.nextBattleIndex == 2; }, 400), 181 - 31);
        EXPECT_EQ(screen.replayStep, 2);
        EXPECT_EQ(framesUntil(game, [&] { return screen.replayStep == 3; }, 400), 181);
        // The side-0 track from step 0 to 2 is drawn in blue into the track texture.
        const TexturePtr& tracks = screen.trackTexture->texture();
        ASSERT_TRUE(tracks);
        EXPECT_EQ(tracks->texel(55, 60), 0xFF0000FFu);
        EXPECT_EQ(tracks->texel(300, 300) >> 24, 0u);

        // The next frame finds no entry at step 4: the replay ends and the fade of 30 frames
        // starts, counted down from that same frame.
        EXPECT_EQ(framesUntil(game, [&] { return screen.state == 1; }, 100), 30);
        // The pages start at 512 and 992, and that frame's draw moved them up by one.
        EXPECT_EQ(screen.pageY[0], 511);
        EXPECT_EQ(screen.pageY[1], 991);
        // Page 0 holds lines 0 to 9: a right half only where a line runs past byte 32 (line 3).
        auto inked = [](const SpriteSheet& sheet, int line) {
            for (int y = line * 48; y < line * 48 + 48; ++y)
                for (int x = 0; x < 512; ++x)
                    if (sheet.texture()->texel(x, y) >> 24) return true;
            return false;
        };
        EXPECT_TRUE(inked(*screen.textPages[0][0], 0));
        EXPECT_FALSE(inked(*screen.textPages[0][1], 0));
        EXPECT_TRUE(inked(*screen.textPages[0][1], 3));
        EXPECT_TRUE(inked(*screen.textPages[1][0], 1));  // line 11 on page 1
        EXPECT_FALSE(inked(*screen.textPages[1][0], 2));
        EXPECT_EQ(screen.nextLineIndex, -1);

        sound.startCallLog();
        EXPECT_EQ(framesAfterClick(game, screen), 29);
        EXPECT_EQ(screen.state, 2);
        // The stage's music stops before the jingle.
        EXPECT_EQ(sound.takeCalls(), (std::vector<SoundCall>{{SoundCall::StopBgm, -1}, {SoundCall::PlayJingle, 5}}));
        EXPECT_EQ(sound.currentJingle(), 5);
        EXPECT_TRUE(sound.mixer()->isPlaying(sound.jingleBuffer(5)));
        const uint8_t bestBefore = app.settings.stageBestLevel[1];

        EXPECT_EQ(framesAfterClick(game, screen), 59);
        EXPECT_EQ(screen.state, 3);
        EXPECT_EQ(app.settings.stageBestLevel[1], 6) << int(bestBefore);
        EXPECT_EQ(systemMessageBox.lineCount, 1);
        EXPECT_EQ(std::string(systemMessageBox.lines[0]), plat::sj("戦果報告を保存しますか？"));
        EXPECT_EQ(sound.currentJingle(), 5);
        game.frame();  // the question's first update stops the jingle
        EXPECT_EQ(sound.currentJingle(), -1);

        for (int click : {SoundManager::kClickOk, SoundManager::kClickCancel}) sound.rewindButtonSound(click);
        clickButton(game, answer == 0 ? systemMessageBox.yesButton : systemMessageBox.noButton);
        EXPECT_EQ(app.currentScene, answer == 0 ? 3 : 1) << answer;
        // Yes sounds OK, no cancel.
        EXPECT_EQ(sound.mixer()->isPlaying(sound.clickBuffer(SoundManager::kClickOk)), answer == 0);
        EXPECT_EQ(sound.mixer()->isPlaying(sound.clickBuffer(SoundManager::kClickCancel)), answer == 1);
    }
}

// A map drag still marked as running when the results open is ended, with the arrow cursor.
TEST_F(ResultsScreenTest, ADragLeftRunningIsEndedWithTheArrowCursor) {
    for (uint8_t* mark : {&mapDragging, &miniMapDragging}) {
        GameHarness game;
        enterResults(game, 1, 1);
        auto& p = game.platform();
        p.setCursor(p.systemCursor(plat::SystemCursor::Wait));
        ASSERT_NE(p.currentCursor(), game.app().arrowCursor);
        *mark = 1;
        game.frame();
        EXPECT_EQ(mapDragging, 0);
        EXPECT_EQ(miniMapDragging, 0);
        EXPECT_EQ(p.currentCursor(), game.app().arrowCursor);
    }
}

TEST_F(ResultsScreenTest, ALoadedWarReportIsNotOfferedForSaving) {
    // Loaded from the title's load screen, or from the map's load mode, which stays the map's
    // mode while the results show.
    for (const int from : {2, 8}) {
        GameHarness game;
        enterResults(game, 1, 3, from);
        if (from == 8) mapMode = kModeLoad;
        auto& app = game.app();
        auto& screen = *app.results;
        // An empty log ends the replay at its first advance, in the frame that opened the
        // screen, and that frame counted the first of the fade's 30.
        EXPECT_EQ(framesUntil(game, [&] { return screen.state == 1; }, 40), 29);
        EXPECT_EQ(framesAfterClick(game, screen), 29);
        EXPECT_EQ(screen.state, 2);
        EXPECT_EQ(framesAfterClick(game, screen), 59);
        EXPECT_EQ(screen.state, -1);
        EXPECT_EQ(app.currentScene, 1);
        EXPECT_EQ(app.settings.stageBestLevel[0], 3);
        EXPECT_EQ(app.sound->currentJingle(), -1);
    }
}

TEST_F(ResultsScreenTest, MissingTextMovesOnByItselfAndStampsArriveEveryTwentyFrames) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "1152 x 896" : "896 x 640");
        resultShakeFrames = 0;
        GameHarness game;
        enterResults(game, 9, 6, 8, large);  // the sample has no result text for stage 9
        const int o = large ? 128 : 0;
        auto& screen = *game.app().results;
        EXPECT_EQ(screen.resultLineCount, -1);
        ASSERT_LT(framesUntil(game, [&] { return screen.state == 1; }, 40), 40);
        // No text counts as -1 lines: the draw of the frame that entered state 1 scrolled once, the
        // 464th scroll (-1 x 48 + 512) starts the fade, and the next 30 updates count it down.
        const int scrolled = framesUntil(game, [&] { return screen.state == 2; }, 600);
        EXPECT_EQ(scrolled, 463 + 30);

        // Six stamps from cell 10 at x 64, 128 apart, one each 20 frames.
        auto stampShown = [&](int j) {
            const int c = 10 + j;
            const uint32_t want = screen.stampSheet->texture()->texel((c % 4) * 128 + 64, (c / 4) * 128 + 100) & 0xFFFFFFu;
            return game.platform().pixel(o + 64 + 128 * j + 64, o + 253 + 100) == want;
        };
        // Frame 0 is the one that entered state 2. Stamp j shows from frame 20 (j + 1) + 1; frames
        // 20, 40, ..., 120 each start 5 frames of shaking, none after the sixth stamp.
        for (int frame = 1; frame <= 150; ++frame) {
            game.frame();
            const int stamps = std::min(std::max(frame - 1, 0) / 20, 6);
            for (int j = 0; j < 6; ++j) ASSERT_EQ(stampShown(j), j < stamps) << "frame " << frame << " stamp " << j;
            const int sinceStamp = frame % 20;
            const int shake = frame >= 20 && frame <= 125 && sinceStamp <= 5 ? 5 - sinceStamp : 0;
            ASSERT_EQ(resultShakeFrames, shake) << "frame " << frame;
        }
    }
}

// Twenty-five lines fill page 0, then page 1, then page 0 again with lines 20 to 24: the page is
// cleared before it is typeset again, so its last five rows show none of lines 5 to 9.
TEST_F(ResultsScreenTest, APageTypesetAgainShowsOnlyItsNewLines) {
    GameHarness game;
    std::string text;
    for (int i = 0; i < 25; ++i) {
        const ResultMessageLine line = lineOf(plat::sj("報告") + std::to_string(i));
        text.append(line.text, sizeof line.text);
    }
    game.folder().writeFile("DAT/SCEN/ResultMsg1026.dat", text);
    enterResults(game, 2, 6);
    auto& screen = *game.app().results;
    ASSERT_EQ(screen.resultLineCount, 25);
    ASSERT_LT(framesUntil(game, [&] { return screen.nextLineIndex == -1; }, 3000), 3000);
    // Page 0 went past -480 and came back 480 below page 1, which then moved up as every frame.
    EXPECT_EQ(screen.pageY[0], 479);
    EXPECT_EQ(screen.pageY[1], -2);
    auto inked = [](const SpriteSheet& sheet, int row) {
        for (int y = row * 48; y < row * 48 + 48; ++y)
            for (int x = 0; x < 512; ++x)
                if (sheet.texture()->texel(x, y) >> 24) return true;
        return false;
    };
    for (int row = 0; row < 10; ++row) EXPECT_EQ(inked(*screen.textPages[0][0], row), row < 5) << "row " << row;
    for (int row = 0; row < 10; ++row) EXPECT_TRUE(inked(*screen.textPages[1][0], row)) << "row " << row;
}

TEST_F(ResultsScreenTest, TheLevelPicksTheResultPictureItsHalfAndItsStamps) {
    // Every result picture and stamp sheet of scenario 1 in colours of their own: the two halves
    // of last100 to last102, and each cell of result101 and result102.
    auto halfColour = [](int file, int half) { return 0x200000u + static_cast<uint32_t>(file) * 0x300000u + (half ? 0xC000u : 0x4000u) + 0x10u; };
    auto cellColour = [](int file, int cell) { return static_cast<uint32_t>(file) * 0x400000u + static_cast<uint32_t>(cell) * 0x1000u + 0x80u; };
    struct Case {
        int level, lastFile, half, stampFile, stamps, firstCell, firstX;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 5, 0, 128}, {2, 0, 1, 1, 5, 5, 128},  {3, 1, 0, 1, 4, 10, 192},
        {4, 1, 1, 2, 5, 0, 128}, {5, 2, 0, 2, 5, 5, 128}, {6, 2, 1, 2, 6, 10, 64},
    };
    GameHarness game;
    for (int file = 0; file < 3; ++file) {
        std::vector<uint32_t> pixels(896 * 1024);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | halfColour(file, i >= 896 * 512);
        game.folder().writeFile("GRP/last10" + std::to_string(file) + ".mvg",
                                testing_support::asString(testing_support::bmpFile(pixels, 896, 1024)));
    }
    for (int file = 1; file < 3; ++file) {
        std::vector<uint32_t> pixels(512 * 512);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) pixels[static_cast<size_t>(y * 512 + x)] = 0xFF000000u | cellColour(file, y / 128 * 4 + x / 128);
        game.folder().writeFile("GRP/result10" + std::to_string(file) + ".mvg",
                                testing_support::asString(testing_support::bmpFile(pixels, 512, 512)));
    }
    auto title = [](int x, int y) { return 0x800000u | static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y); };
    game.folder().writeFile("GRP/SenkaB0.mvg", testing_support::patternPng(1024, 1024, title));
    enterResults(game, 9, 1);  // no text for stage 9
    auto& app = game.app();
    auto& screen = *app.results;
    auto& p = game.platform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        app.clearLevel = c.level;
        app.requestedScene = 9;  // opens the screen again
        game.frame();
        framesAfterClick(game, screen);
        framesAfterClick(game, screen);
        ASSERT_EQ(screen.state, 2);
        // Jingle clear level - 1.
        EXPECT_EQ(app.sound->currentJingle(), c.level - 1);
        EXPECT_TRUE(app.sound->mixer()->isPlaying(app.sound->jingleBuffer(c.level - 1)));
        game.frames(20 * (c.stamps + 1) + 6);  // every stamp, the shaking over
        EXPECT_EQ(p.pixel(400, 100), halfColour(c.lastFile, c.half));
        for (int j = 0; j < c.stamps; ++j)
            for (const int y : {253, 253 + 64, 253 + 127})
                EXPECT_EQ(p.pixel(c.firstX + 128 * j + 64, y), cellColour(c.stampFile, c.firstCell + j)) << "stamp " << j << " y " << y;
        for (const int y : {252, 253 + 128}) EXPECT_EQ(p.pixel(c.firstX + 64, y), halfColour(c.lastFile, c.half)) << y;
        // The title plate: 256 by 48 from (0, 128) of the screen's picture.
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{250, 47}})
            EXPECT_EQ(p.pixel(320 + x, 8 + y), title(x, 128 + y)) << x << "," << y;
        // Nothing past the last stamp.
        if (c.firstX + 128 * c.stamps + 64 < 896) {
            EXPECT_EQ(p.pixel(c.firstX + 128 * c.stamps + 64, 253 + 64), halfColour(c.lastFile, c.half));
        }
    }
}

// The replay's marks by side, the fleet names until step 60, the tracks in each side's colour
// and each battle's mark by its result.
TEST_F(ResultsScreenTest, ReplayDrawsEachSidesMarksNamesAndTracks) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "1152 x 896" : "896 x 640");
        unitTrackLog.clear();
        for (int step = 0; step <= 61; ++step) {
            putFleet(step, 0, 0, 40 + 2 * step, 60);
            putFleet(step, 1, 3, 300, 100 + 3 * step);
        }
        std::strcpy(unitTrackLog.data().entries[0][1][3].name, "B");
        for (int step = 1; step <= 61; ++step) std::strcpy(unitTrackLog.data().entries[step][1][3].name, "B");
        const struct {
            int result, x, y;
        } battles[] = {{0, 100, 400}, {1, 180, 400}, {2, 260, 400}};
        for (const auto& b : battles) {
            putBattle(1);
            BattleRecord& r = unitTrackLog.data().battles[unitTrackLog.data().battleCount - 1];
            r.result = static_cast<int16_t>(b.result);
            r.x = static_cast<uint16_t>(b.x);
            r.y = static_cast<uint16_t>(b.y);
            r.sides[0].notFleet = -1;  // no window to cover the map
        }
        GameHarness game;
        // The stage's map and the screen's frame and title strip in colours of their own.
        constexpr uint32_t stageMap = 0x2468AC, frame = 0x135790, title = 0x97531F;
        game.folder().writeFile("GRP/Lasmap101.mvg", testing_support::patternPng(1024, 512, [](int, int) { return stageMap; }));
        game.folder().writeFile("GRP/SenkaB0.mvg",
                                testing_support::patternPng(512, 512, [](int, int y) { return y < 128 ? frame : y < 176 ? title : 0u; }));
        // Fleet marks: a colour per 8 by 8 cell.
        auto symbolCell = [](int x, int y) { return 0x800000u | static_cast<uint32_t>(x / 8) << 8 | static_cast<uint32_t>(y / 8); };
        game.folder().writeFile("GRP/KanKodo0.mvg", testing_support::patternPng(256, 256, symbolCell));
        // A see-through fade, so that the marks under it keep their colours.
        game.folder().writeFile("GRP/fadeout00.mvg",
                                testing_support::asString(testing_support::pngFile(std::vector<uint32_t>(1024 * 1024, 0u), 1024, 1024)));
        enterResults(game, 1, 1, 8, large);
        auto& app = game.app();
        auto& screen = *app.results;
        auto& p = game.platform();
        const int o = large ? 128 : 0;
        ASSERT_EQ(screen.originX, o);
        const int ax = o + 192, ay = o + 64;  // the map area
        const auto& marks = *app.numberSheet0->texture();
        auto symbol = [&](int sourceX) { return symbolCell(sourceX + 4, 80 + 3); };

        ASSERT_LT(framesUntil(game, [&] { return screen.replayStep == 2; }, 700), 700);
        EXPECT_EQ(p.pixel(o + 100, o + 64 + 300), stageMap);
        EXPECT_EQ(p.pixel(o + 890, o + 64 + 505), stageMap);
        EXPECT_EQ(p.pixel(o + 10, o + 10), frame);
        EXPECT_EQ(p.pixel(o + 320 + 250, o + 8 + 44), title);
        // The three battles of step 1 were shown in turn, each leaving its mark.
        for (const auto& b : battles)
            EXPECT_EQ(p.pixel(ax + b.x + 2, ay + b.y + 3), marks.texel((b.result + 6) * 16 + 10, 152 + 11) & 0xFFFFFFu) << b.result;
        EXPECT_EQ(p.pixel(ax + 44 - 4 + 4, ay + 60 - 4 + 3), symbol(16));
        EXPECT_EQ(p.pixel(ax + 300 - 4 + 4, ay + 106 - 4 + 3), symbol(40));
        const TexturePtr& tracks = screen.trackTexture->texture();
        EXPECT_EQ(tracks->texel(41, 60), 0xFF0000FFu);
        EXPECT_EQ(tracks->texel(300, 104), 0xFFFF0000u);
        // The tracks lie over the map area.
        ASSERT_EQ(tracks->texel(300, 101), 0xFFFF0000u);
        EXPECT_EQ(p.pixel(ax + 300, ay + 101), 0xFF0000u);
        EXPECT_TRUE(testing_support::showsText(*app.graphics, ax + 44 + 8, ay + 60 + 8, "F", 16, 0x00FFFF));
        EXPECT_TRUE(testing_support::showsText(*app.graphics, ax + 300 + 8, ay + 106 + 8, "B", 16, 0xFF0000));

        // The names go at step 60; the marks stay.
        ASSERT_LT(framesUntil(game, [&] { return screen.replayStep == 59; }, 100), 100);
        EXPECT_TRUE(testing_support::showsText(*app.graphics, ax + 300 + 8, ay + 277 + 8, "B", 16, 0xFF0000));
        game.frame();
        ASSERT_EQ(screen.replayStep, 60);
        EXPECT_EQ(p.pixel(ax + 300 - 4 + 4, ay + 280 - 4 + 3), symbol(40));
        EXPECT_FALSE(testing_support::showsText(*app.graphics, ax + 300 + 8, ay + 280 + 8, "B", 16, 0xFF0000));
        EXPECT_FALSE(testing_support::showsText(*app.graphics, ax + 160 + 8, ay + 60 + 8, "F", 16, 0x00FFFF));

        // Step 62 has no entries: the replay ends, and step 61's marks stay through the fade.
        ASSERT_LT(framesUntil(game, [&] { return screen.replayFinished != 0; }, 100), 100);
        ASSERT_EQ(screen.state, 0);
        ASSERT_GT(screen.fadeCount, 0);
        EXPECT_EQ(p.pixel(ax + 162 - 4 + 4, ay + 60 - 4 + 3), symbol(16));
        EXPECT_EQ(p.pixel(ax + 300 - 4 + 4, ay + 283 - 4 + 3), symbol(40));
    }
}

// The battle window: a column per fleet side, moved in to end at the play area's right and
// bottom edges; the flags by nation; a row per listed ship of a labelled class with damage 2
// or more; the two notes in their colours.
TEST_F(ResultsScreenTest, BattleWindowListsEachFleetSide) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "1152 x 896" : "896 x 640");
        unitTrackLog.clear();
        BattleRecord& b = putFleetBattle(1, 600, 480);
        b.sides[0].nation = 1;
        b.sides[0].annihilated = 1;
        std::strcpy(b.sides[0].name, "KA");
        b.sides[0].ships[0] = {1, 3, {}};  // carrier, heavily damaged: listed
        b.sides[0].ships[1] = {2, 3, {}};  // class 4: no label
        b.sides[0].ships[2] = {3, 1, {}};  // class 3, damage 1: too light
        b.sides[1].nation = 2;
        std::strcpy(b.sides[1].name, "KB");
        const auto dialog = infoFrameColour;
        const auto marks = markColour;
        GameHarness game;
        game.folder().writeFile("GRP/Dialog00.mvg", testing_support::patternPng(512, 512, dialog));
        game.folder().writeFile("GRP/Number00.mvg", testing_support::patternPng(512, 512, marks));
        useWindow(game, large);
        ASSERT_TRUE(game.start());
        game.frame();
        auto& app = game.app();
        ASSERT_GE(app.warshipSpecs.size(), 4u);
        const int16_t classes[4] = {0, 0, 4, 3};
        for (int id = 1; id <= 3; ++id) app.warshipSpecs[static_cast<size_t>(id)].shipClass = classes[id];
        std::strcpy(app.warshipSpecs[1].name, "SHIP");
        app.settings.scenarioNumber = 1;
        scenarioRecord.stageNumber = 1;
        app.clearLevel = 1;
        app.requestedScene = 9;
        game.frames(2);
        auto& screen = *app.results;
        const int o = large ? 128 : 0;
        ASSERT_EQ(screen.originX, o);
        ASSERT_LT(framesUntil(game, [&] { return screen.shownBattle && screen.battleCountdown < 150; }, 100), 100);
        game.frame();
        auto& p = game.platform();
        // Two columns of 288 from 800 end past 896, (3 + 4) rows of 16 from 552 past 640.
        const int x0 = o + 896 - 576, x1 = x0 + 288, y = o + 640 - 112;
        for (const int x : {x0, x1}) {
            EXPECT_EQ(p.pixel(x + 3, y + 3), dialog(0, 0)) << x;                 // top-left
            EXPECT_EQ(p.pixel(x + 287 - 3, y + 3), dialog(32, 0)) << x;          // top-right
            EXPECT_EQ(p.pixel(x + 3, y + 111 - 3), dialog(96, 0)) << x;          // bottom-left
            EXPECT_EQ(p.pixel(x + 287 - 3, y + 111 - 3), dialog(128, 0)) << x;   // bottom-right
        }
        // Each side's flag, 16 by 12 from y 360 of its nation's column: its top and bottom rows.
        for (const int row : {0, 6, 11}) {
            EXPECT_EQ(p.pixel(x0 + 56 + 8, y + 10 + row), dialog(16, 360 + row)) << row;
            EXPECT_EQ(p.pixel(x1 + 56 + 8, y + 10 + row), dialog(32, 360 + row)) << row;
        }
        // The carrier's row: its label, then its damage mark over the label's right part.
        EXPECT_EQ(p.pixel(x0 + 8 + 4, y + 32 + 8), marks(0, 0));
        EXPECT_EQ(p.pixel(x0 + 24 + 16, y + 32 + 8), marks(32, 152));  // damage 3
        // No second row: the centre tile there.
        EXPECT_EQ(p.pixel(x0 + 20, y + 48 + 4), dialog(64, 0));
        EXPECT_EQ(p.pixel(x0 + 20, y + 64 + 4), dialog(64, 0));
        // Each look at a text draws over the frame: the frame is drawn again before each.
        auto shows = [&](int x, int y, const std::string& text, uint32_t rgb) {
            screen.draw();
            return testing_support::showsText(*app.graphics, x, y, text, 16, rgb);
        };
        EXPECT_TRUE(shows(x0 + 80, y + 32, "SHIP", 0xCDCDCD));
        EXPECT_TRUE(shows(x0 + 80, y + 8, "KA", 0xFFFFFF));
        EXPECT_TRUE(shows(x1 + 80, y + 8, "KB", 0xFFFFFF));
        // Annihilated: below the three listed entries, not below the one row drawn.
        EXPECT_TRUE(shows(x0 + 16, y + 32 + 48, plat::sj("－－－－－－－全滅－－－－－－－"), 0xCD0000));
        EXPECT_TRUE(shows(x1 + 16, y + 32, plat::sj("－－－－大型艦の損害なし－－－－"), 0xCDCDCD));
        EXPECT_FALSE(shows(x0 + 16, y + 32, plat::sj("－－－－大型艦の損害なし－－－－"), 0xCDCDCD));
        EXPECT_FALSE(shows(x1 + 16, y + 32, plat::sj("－－－－－－－全滅－－－－－－－"), 0xCD0000));
        // A side annihilated with no ship listed has its note alone.
        unitTrackLog.data().battles[0].sides[1].annihilated = 1;
        EXPECT_TRUE(shows(x1 + 16, y + 32, plat::sj("－－－－－－－全滅－－－－－－－"), 0xCD0000));
        screen.draw();
        int grey = 0;
        for (int py = y + 32; py < y + 48; ++py)
            for (int px = x1 + 16; px < x1 + 16 + 256; ++px) grey += p.pixel(px, py) == 0xCDCDCDu;
        EXPECT_EQ(grey, 0);
    }
}

// The window's clock is the start time plus five minutes a step, hour and minute in two digits
// each; a side lists five ships at most, so a full side makes the window nine rows high.
TEST_F(ResultsScreenTest, BattleWindowShowsTheStepsTimeAndFiveShipsAtMost) {
    BattleRecord& b = putFleetBattle(3, 50, 100);
    b.sides[1].nation = 1;  // the word past side 0's last entry is not 0
    const int damages[5] = {2, 3, 4, 2, 3};
    for (int i = 0; i < 5; ++i) b.sides[0].ships[i] = {i + 1, static_cast<uint8_t>(damages[i]), {}};
    // Font 2's digits (8 by 16 from row 48) and the colon cell in colours of their own.
    auto digitColour = [](int d) { return 0xC80000u | static_cast<uint32_t>(10 * d + 5) << 8 | 0xFAu; };
    constexpr uint32_t colon = 0x3C6E1Eu;
    auto numbers = [&](int x, int y) -> uint32_t {
        if (y < 48 || y >= 64) return 0x010101u;
        if (x < 80) return digitColour(x / 8);
        return x >= 104 && x < 112 ? colon : 0x010101u;
    };
    const auto dialog = infoFrameColour;
    const auto marks = markColour;
    GameHarness game;
    game.folder().writeFile("GRP/Number01.mvg", testing_support::patternPng(256, 256, numbers));
    game.folder().writeFile("GRP/Dialog00.mvg", testing_support::patternPng(512, 512, dialog));
    game.folder().writeFile("GRP/Number00.mvg", testing_support::patternPng(512, 512, marks));
    ASSERT_TRUE(game.start());
    game.frame();
    auto& app = game.app();
    ASSERT_GE(app.warshipSpecs.size(), 6u);
    const int16_t classes[5] = {0, 1, 2, 3, 0};  // labels 0, 1, 1, 2, 0
    const int labels[5] = {0, 1, 1, 2, 0};
    for (int i = 0; i < 5; ++i) app.warshipSpecs[static_cast<size_t>(i + 1)].shipClass = classes[i];
    app.settings.scenarioNumber = 1;
    scenarioRecord.stageNumber = 1;
    scenarioRecord.startTime.hour = 9;
    scenarioRecord.startTime.minute = 47;  // step 3: 10:02
    app.clearLevel = 1;
    app.requestedScene = 9;
    game.frames(2);
    auto& screen = *app.results;
    ASSERT_LT(framesUntil(game, [&] { return screen.shownBattle && screen.battleCountdown < 150; }, 100), 100);
    ASSERT_EQ(screen.replayStep, 3);
    game.frame();
    auto& p = game.platform();
    constexpr int x0 = 50 + 200, y = 100 + 72;
    for (const int x : {x0, x0 + 288}) {
        SCOPED_TRACE(x);
        const uint32_t clock[5] = {digitColour(1), digitColour(0), colon, digitColour(0), digitColour(2)};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(p.pixel(x + 8 + 8 * i + 4, y + 8 + 8), clock[i]) << i;
        EXPECT_EQ(p.pixel(x + 24, y + 8 + 8), colon);  // the colon's 8 columns from x + 24
        EXPECT_EQ(p.pixel(x + 31, y + 8 + 8), colon);
        // Nine rows: the bottom tiles in row 8, nothing of the window below.
        EXPECT_EQ(p.pixel(x + 3, y + 128 + 3), dialog(96, 0));
        EXPECT_EQ(p.pixel(x + 100, y + 128 + 3), dialog(112, 0));
        EXPECT_NE(p.pixel(x + 3, y + 144 + 3), dialog(48, 0));
        EXPECT_NE(p.pixel(x + 3, y + 144 + 3), dialog(96, 0));
    }
    // The hour keeps its leading zero too: 0:50 and three steps is 01:05.
    scenarioRecord.startTime.hour = 0;
    scenarioRecord.startTime.minute = 50;
    screen.draw();
    const uint32_t early[5] = {digitColour(0), digitColour(1), colon, digitColour(0), digitColour(5)};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.pixel(x0 + 8 + 8 * i + 4, y + 8 + 8), early[i]) << i;
    // A row per ship: its class label and its damage mark.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.pixel(x0 + 8 + 4, y + 32 + 16 * i + 8), marks(labels[i] * 56, 0)) << i;
        EXPECT_EQ(p.pixel(x0 + 24 + 16, y + 32 + 16 * i + 8), marks((4 - damages[i]) * 32, 152)) << i;
    }
}

// The end of the replay fades its picture over the map, percent (30 - frames left) x 100 / 30,
// at the screen's origin in either window; a click meanwhile changes nothing.
TEST_F(ResultsScreenTest, TheReplayFadesOutOverThirtyFrames) {
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "1152 x 896" : "896 x 640");
        GameHarness game;
        game.folder().writeFile("GRP/Lasmap101.mvg", testing_support::patternPng(1024, 512, [](int, int) { return 0u; }));
        game.folder().writeFile("GRP/fadeout00.mvg", testing_support::patternPng(1024, 1024, [](int, int) { return 0xFFFFFFu; }));
        enterResults(game, 1, 1, 8, large);  // an empty log: the fade began in the opening frame
        auto& screen = *game.app().results;
        const int o = large ? 128 : 0;
        // Frames left, and the fade picture's share of the pixel: 3 %, 33 %, 50 %, 96 % of 255.
        const std::map<int, int> shares = {{29, 7}, {20, 84}, {15, 127}, {1, 244}};
        const int frames = runFade(game, screen, 25, [&](int left) {
            if (const auto it = shares.find(left); it != shares.end()) {
                for (const int x : {100, 800})
                    EXPECT_NEAR(static_cast<int>(game.platform().pixel(o + x, o + 64 + 300) & 0xFF), it->second, 1) << it->first << " x " << x;
            }
        });
        EXPECT_EQ(frames, 29);
    }
}

// The frame picture lies over the scrolling text, over the whole 896 by 640 area.
TEST_F(ResultsScreenTest, TheScrollingTextLiesUnderItsFramePicture) {
    GameHarness game;
    auto region = [](int x, int y) { return 0x400000u | static_cast<uint32_t>(x / 64) << 8 | static_cast<uint32_t>(y / 64); };
    game.folder().writeFile("GRP/fadeout01.mvg", testing_support::patternPng(1024, 1024, region));
    enterResults(game, 1, 1);
    auto& screen = *game.app().results;
    ASSERT_LT(framesUntil(game, [&] { return screen.state == 1; }, 40), 40);
    game.frames(60);
    for (const auto& [x, y] : {std::pair{5, 5}, {70, 100}, {600, 300}, {890, 635}}) EXPECT_EQ(game.platform().pixel(x, y), region(x, y)) << x << "," << y;
}

// Leaving the result picture fades white in over it, percent (60 - frames left) x 100 / 60.
TEST_F(ResultsScreenTest, TheResultPictureTurnsWhiteOverSixtyFrames) {
    GameHarness game;
    game.folder().writeFile("GRP/last100.mvg", testing_support::patternPng(1024, 1024, [](int, int) { return 0u; }));
    game.folder().writeFile("GRP/TEX_white_512.mvg", testing_support::patternPng(512, 512, [](int, int) { return 0xFFFFFFu; }));
    auto title = [](int x, int y) { return 0x800000u | static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y); };
    game.folder().writeFile("GRP/SenkaB0.mvg", testing_support::patternPng(1024, 1024, title));
    enterResults(game, 9, 1);  // no text for stage 9
    auto& screen = *game.app().results;
    framesAfterClick(game, screen);
    framesAfterClick(game, screen);
    ASSERT_EQ(screen.state, 2);
    game.frames(3);
    game.click(400, 400);
    // Frames left, and the white's share of the pixel: 1 %, 50 %, 98 % of 255.
    const std::map<int, int> shares = {{59, 2}, {30, 127}, {1, 249}};
    const int frames = runFade(game, screen, 40, [&](int left) {
        if (const auto it = shares.find(left); it != shares.end())
            EXPECT_NEAR(static_cast<int>(game.platform().pixel(400, 100) & 0xFF), it->second, 1) << it->first;
    });
    EXPECT_EQ(frames, 59);
}

TEST_F(ResultsScreenTest, RenderTargetsGoBeforeADeviceResetAndComeBackAfter) {
    for (int step = 0; step <= 40; ++step) putFleet(step, 0, 0, 20 + 6 * step, 200);
    GameHarness game;
    enterResults(game, 1, 1);
    auto& app = game.app();
    auto& screen = *app.results;
    game.frames(10);
    ASSERT_EQ(screen.state, 0);
    ASSERT_EQ(screen.trackTexture->texture()->texel(23, 200), 0xFF0000FFu);

    game.platform().setDeviceState(plat::DeviceState::NotReset);
    game.frame();
    game.platform().setDeviceState(plat::DeviceState::Ok);
    game.frame();
    ASSERT_TRUE(screen.trackTexture->texture());
    for (auto& page : screen.textPages)
        for (auto& half : page) EXPECT_TRUE(half->texture());
    // The tracks drawn so far are back, and the replay goes on drawing into the new texture.
    EXPECT_EQ(screen.trackTexture->texture()->texel(23, 200), 0xFF0000FFu);
    game.frames(5);
    EXPECT_EQ(screen.trackTexture->texture()->texel(20 + 6 * screen.replayStep - 3, 200), 0xFF0000FFu);
    EXPECT_EQ(app.graphics->liveDefaultPoolTextures(), 5);
}
