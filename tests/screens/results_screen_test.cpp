#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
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

template <class Pred>
int framesUntil(GameHarness& game, Pred done, int cap) {
    int n = 0;
    while (!done() && n < cap) {
        game.frame();
        ++n;
    }
    return n;
}

// A started game, settings in their sample state, about to show the results of stage `stage`.
void enterResults(GameHarness& game, int stage, int level, int fromScene = 8) {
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
        EXPECT_GT(screen.pageY[0], 500);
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

        EXPECT_EQ(framesAfterClick(game, screen), 29);
        EXPECT_EQ(screen.state, 2);
        EXPECT_EQ(sound.currentJingle(), 5);
        EXPECT_TRUE(sound.mixer()->isPlaying(sound.jingleBuffer(5)));
        const uint8_t bestBefore = app.settings.stageBestLevel[1];

        EXPECT_EQ(framesAfterClick(game, screen), 59);
        EXPECT_EQ(screen.state, 3);
        EXPECT_EQ(app.settings.stageBestLevel[1], 6) << int(bestBefore);
        EXPECT_EQ(sound.currentJingle(), 5);
        game.frame();  // the question's first update stops the jingle
        EXPECT_EQ(sound.currentJingle(), -1);

        clickButton(game, answer == 0 ? systemMessageBox.yesButton : systemMessageBox.noButton);
        EXPECT_EQ(app.currentScene, answer == 0 ? 3 : 1) << answer;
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
    GameHarness game;
    enterResults(game, 9, 6);  // the sample has no result text for stage 9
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
        return game.platform().pixel(64 + 128 * j + 64, 253 + 100) == want;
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
        game.frames(20 * (c.stamps + 1) + 6);  // every stamp, the shaking over
        EXPECT_EQ(p.pixel(400, 100), halfColour(c.lastFile, c.half));
        for (int j = 0; j < c.stamps; ++j)
            EXPECT_EQ(p.pixel(c.firstX + 128 * j + 64, 253 + 64), cellColour(c.stampFile, c.firstCell + j)) << "stamp " << j;
        // Nothing past the last stamp.
        if (c.firstX + 128 * c.stamps + 64 < 896) {
            EXPECT_EQ(p.pixel(c.firstX + 128 * c.stamps + 64, 253 + 64), halfColour(c.lastFile, c.half));
        }
    }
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
