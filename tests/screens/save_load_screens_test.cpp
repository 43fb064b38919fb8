#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "app/system_message_box.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "campaign/map_modes.h"
#include "campaign/map_test_support.h"
#include "state/game_state.h"
#include "state/map_scroll.h"
#include "state/map_state.h"
#include "state/save_files.h"
#include "state/stage_start.h"
#include "support/game_harness.h"
#include "support/image_files.h"
#include "support/sheet_probe.h"
#include "support/text_probe.h"

using testing_support::GameHarness;

namespace {

constexpr int kCellX[3] = {8, 304, 600}, kCellY[3] = {112, 256, 400};
constexpr int kYesX = 360, kNoX = 536, kConfirmY = 351;
constexpr int kReturnX = 448, kReturnY = 608;
constexpr int kStripX = 448, kBackY = 80, kForwardY = 560;
constexpr uint32_t kEmptyCell = 0x3A4450u;  // the empty slot picture's face

int cellX(int cell) { return kCellX[cell % 3]; }
int cellY(int cell) { return kCellY[cell / 3]; }
// A point of the cell's stage picture that nothing else is drawn over.
int plainX(int cell) { return cellX(cell) + 250; }
int plainY(int cell) { return cellY(cell) + 60; }
uint32_t stageColour(int stage) { return sample::kindColour(stage - 1) & 0xFFFFFFu; }

std::string savePath(int slot) { return "SAV/" + saveBaseName(1, slot) + ".sav"; }

// A game on the headless platform with stage 1 of the sample scenario in play.
class SlotGame {
public:
    explicit SlotGame(int16_t mode = 0) {
        std::string bytes = game.folder().readFile("MVSystem.dat");
        SystemSettings s;
        std::memcpy(&s, bytes.data(), sizeof s);
        s.windowMode = mode;
        game.folder().writeFile("MVSystem.dat", std::string(reinterpret_cast<const char*>(&s), sizeof s));
        started = game.start();
        game.frame();
        startScenarioStage(app(), 1);
    }
    // Switches to `scene` as if `from` had asked for it, and runs its first frame.
    void enter(int scene, int from = 1) {
        app().currentScene = from;
        app().requestedScene = scene;
        game.frames(2);
    }
    // Moves onto (x, y) for a frame, so that buttons there hover, then clicks.
    void clickAt(int x, int y) {
        game.moveTo(x, y);
        game.frame();
        game.click(x, y);
    }
    void pickCell(int cell) { clickAt(cellX(cell) + 144, cellY(cell) + 64); }
    void confirm() { clickAt(kYesX, kConfirmY); }
    void clickMessageBoxOk() {
        const Button& ok = systemMessageBox.okButton;
        clickAt(ok.originX + ok.x + ok.layout->width / 2, ok.originY + ok.y + ok.layout->height / 2);
    }
    // The system message box is open with these two lines and its OK button, and drawn.
    void expectMessageBox(const char* line1, const char* line2) {
        ASSERT_GE(systemMessageBox.boxX, 0) << "the box is open";
        EXPECT_STREQ(systemMessageBox.lines[0], plat::sj(line1).c_str());
        EXPECT_STREQ(systemMessageBox.lines[1], plat::sj(line2).c_str());
        EXPECT_EQ(systemMessageBox.buttonSet, 1);
        SpriteSheet* boxSheet = app().systemMessageSheet.get();
        EXPECT_EQ(pixel(systemMessageBox.boxX + 3, systemMessageBox.boxY + 3), boxSheet->texture()->texel(3, 3) & 0xFFFFFFu);
    }
    // Saves the game in play into a slot of scenario 1, made at clear level `level`.
    bool saveInto(int slot, int level = 0) {
        return saveGame(saveBaseName(1, slot), SaveStamp{level, game.platform().localTime()}, nullptr);
    }
    bool clickPlaying(int click) { return app().sound->mixer()->isPlaying(app().sound->clickBuffer(click)); }
    uint32_t pixel(int x, int y) { return game.platform().pixel(x, y); }
    Application& app() { return game.app(); }

    GameHarness game;
    bool started = false;
};

// Gives the digit sheet a colour of its own for every texel, all opaque, so that each digit of
// each font can be told from any other by what the frame shows.
void useProbedDigits(SlotGame& g) {
    g.game.folder().writeFile("GRP/Number01.mvg", testing_support::patternPng(1024, 1024, [](int x, int y) {
        return 0x800000u | static_cast<uint32_t>(x) << 11 | static_cast<uint32_t>(y);
    }));
    g.app().numberSheet1->reloadImage("GRP\\Number01.mvg", kUsageNone, kPoolManaged);
}

// Whether the frame shows the digit sheet's cell of `d` where `d` puts it.
testing_support::SheetProbe digitProbe(SlotGame& g, const SpriteDraw& d) {
    return testing_support::probeSheet(g.game.platform(), *g.app().numberSheet1, d.sourceX, d.sourceY, d.width, d.height, d.x, d.y);
}

template <class T>
std::vector<uint8_t> bytesOf(const T& value) {
    auto b = reinterpret_cast<const uint8_t*>(&value);
    return {b, b + sizeof value};
}

}  // namespace

TEST(SlotScreens, SavingIntoACellWritesItsFileAndShowsItsHead) {
    SlotGame g;
    ASSERT_TRUE(g.started);
    g.game.platform().setLocalTime({2027, 3, 4, 5, 6, 7, 0});
    g.enter(3);
    auto& screen = *g.app().saveScreen;
    for (int i = 0; i < 3; ++i) g.clickAt(kStripX, kForwardY);
    ASSERT_EQ(screen.page, 3);
    g.pickCell(5);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    ASSERT_EQ(screen.confirmOpen, 1);
    EXPECT_EQ(screen.selectedSlot, 5);
    EXPECT_FALSE(g.game.folder().exists(savePath(33)));
    g.game.platform().forgetCursorsSet();
    g.confirm();
    EXPECT_EQ(screen.confirmOpen, 0);
    EXPECT_EQ(g.app().currentScene, 3);  // the screen stays
    // The wait cursor shows while the file is written, the arrow after it.
    EXPECT_EQ(g.game.platform().cursorsSet(), (std::vector<plat::CursorId>{g.app().waitCursor, g.app().arrowCursor}));

    // Cell 5 of page 3 is slot 33; the head read back describes the game saved.
    ASSERT_TRUE(g.game.folder().exists(savePath(33)));
    SaveHeader fromFile;
    ASSERT_TRUE(readSaveHeaderFile(saveBaseName(1, 33), fromFile));
    EXPECT_EQ(bytesOf(fromFile), bytesOf(screen.headers[5]));
    EXPECT_EQ(screen.headers[5].scenario.stageNumber, 1);
    EXPECT_EQ(screen.headers[5].savedAt[0], 2027);
    EXPECT_EQ(screen.headers[5].savedAt[4], 6);
    EXPECT_EQ(bytesOf(screen.headers[5].gameTime), bytesOf(gameTime));

    g.game.moveTo(plainX(5), plainY(5));
    g.game.frame();
    EXPECT_EQ(g.pixel(plainX(5), plainY(5)), stageColour(1));
}

TEST(SlotScreens, SavingAgainReplacesTheSlotsFile) {
    SlotGame g;
    g.enter(3);
    g.pickCell(0);
    g.confirm();
    ASSERT_TRUE(g.game.folder().exists(savePath(1)));
    EXPECT_EQ(g.app().saveScreen->headers[0].clearLevel, 0);
    g.app().clearLevel = 3;
    g.pickCell(0);
    g.confirm();
    EXPECT_EQ(g.app().saveScreen->headers[0].clearLevel, 3);
}

// Folders that refuse a save, for every user, root included: a file-size limit (no room), a
// folder of the kernel's (no permission), a slot that links to a FIFO (no regular file, which
// stays) and a regular file where the folder should be.
TEST(SlotScreens, AFailedSaveIsToldWithItsReasonAndThePlayGoesOnWithTheSlotKept) {
    namespace fs = std::filesystem;
    enum class Refusal { SizeLimit, KernelFolder, LinkToFifo, FileForFolder };
    const struct {
        Refusal refusal;
        const char* reason;
    } cases[] = {
        {Refusal::SizeLimit, "保存先の空き容量が足りません。"},
        {Refusal::KernelFolder, "保存先に書き込む権限がありません。"},
        {Refusal::LinkToFifo, "保存先が通常のファイルではありません。"},
        {Refusal::FileForFolder, "保存先に書き込めませんでした。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        if (c.refusal == Refusal::KernelFolder && !fs::is_directory("/sys")) continue;
        SlotGame g;
        ASSERT_TRUE(g.started);
        g.enter(3);
        auto& screen = *g.app().saveScreen;
        std::string earlier;
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        void (*sizeHandler)(int) = SIG_DFL;
        switch (c.refusal) {
        case Refusal::SizeLimit: {
            // A slot saved earlier, at another level than the save that fails.
            ASSERT_TRUE(g.saveInto(1, 2));
            earlier = g.game.folder().readFile(savePath(1));
            sizeHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = limit;
            small.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_FSIZE, &small);
            break;
        }
        case Refusal::KernelFolder: fs::create_directory_symlink("/sys", g.game.folder().path() / "SAV"); break;
        case Refusal::LinkToFifo:
            fs::create_directory(g.game.folder().path() / "SAV");
            ASSERT_EQ(::mkfifo((g.game.folder().path() / "fifo").c_str(), 0600), 0);
            fs::create_symlink("../fifo", g.game.folder().path() / savePath(1));
            break;
        case Refusal::FileForFolder: g.game.folder().writeFile("SAV", "not a folder"); break;
        }
        g.pickCell(0);
        g.confirm();
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, sizeHandler);

        g.expectMessageBox("セーブに失敗しました。", c.reason);
        if (c.refusal == Refusal::LinkToFifo) {
            EXPECT_EQ(fs::status(g.game.folder().path() / "fifo").type(), fs::file_type::fifo);
        }
        if (c.refusal == Refusal::SizeLimit) {
            EXPECT_EQ(g.game.folder().readFile(savePath(1)), earlier);
            EXPECT_EQ(screen.headers[0].clearLevel, 2) << "the cell shows the earlier save";
        }
        // The box holds the screen until OK.
        g.pickCell(1);
        EXPECT_EQ(screen.confirmOpen, 0);
        g.app().sound->rewindButtonSound(SoundManager::kClickOk);  // the confirmation's click played it
        g.clickMessageBoxOk();
        EXPECT_EQ(systemMessageBox.boxX, -1);
        EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
        // The player goes on: with room again the save goes through, and the screen is left.
        if (c.refusal == Refusal::LinkToFifo) fs::remove(g.game.folder().path() / savePath(1));
        if (c.refusal != Refusal::SizeLimit) fs::remove(g.game.folder().path() / "SAV");
        g.pickCell(0);
        g.confirm();
        EXPECT_EQ(systemMessageBox.boxX, -1);
        EXPECT_EQ(screen.headers[0].scenario.stageNumber, 1);
        g.clickAt(kReturnX, kReturnY);
        g.game.frame();
        EXPECT_EQ(g.app().currentScene, 1);
    }
}

TEST(SlotScreens, EachCellShowsItsStagesPictureAndTheMarkOfAFinishedStage) {
    // Stages of both columns of the picture sheet, every clear level and none; an empty slot
    // shows no mark whatever its level.
    struct Head {
        int stage, level;
    };
    const Head heads[9] = {{1, 0}, {2, 3}, {7, 4}, {8, 1}, {12, 6}, {0, 2}, {9, 5}, {6, 2}, {3, 0}};
    // The mark's picture: a colour per 8 by 8 cell.
    auto markColour = [](int x, int y) { return 0x2A0000u | static_cast<uint32_t>(x / 8) << 8 | static_cast<uint32_t>(y / 8); };
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "1152 x 896" : "896 x 640");
        SlotGame g(mode);
        g.game.folder().writeFile("GRP/SaveResult.mvg", testing_support::patternPng(128, 128, markColour));
        g.enter(3);
        auto& screen = *g.app().saveScreen;
        const int o = mode == 1 ? 128 : 0;
        for (int cell = 0; cell < 9; ++cell) {
            screen.headers[cell] = {};
            screen.headers[cell].scenario.stageNumber = static_cast<int16_t>(heads[cell].stage);
            screen.headers[cell].clearLevel = static_cast<int16_t>(heads[cell].level);
        }
        for (int cell = 0; cell < 9; ++cell) {
            // Beside the act title (the empty picture's label lies there), and two corners of
            // the mark.
            const Head h = heads[cell];
            const int stageX = o + cellX(cell) + (h.stage == 0 ? 250 : 160), stageY = o + cellY(cell) + 70;
            g.game.moveTo(stageX, stageY);  // undims the cell
            g.game.frame();
            EXPECT_EQ(g.pixel(stageX, stageY), h.stage == 0 ? kEmptyCell : stageColour(h.stage)) << cell;
            for (const auto& [mx, my] : {std::pair{3, 4}, {76, 77}})
                EXPECT_EQ(g.pixel(o + cellX(cell) + 200 + mx, o + cellY(cell) + 24 + my) == markColour(mx, my),
                          h.stage != 0 && h.level > 0)
                    << cell << ": " << mx << "," << my;
        }
    }
}

// A cell's head: the real date and time of saving on top in digit font 5, the game's date and
// time at the bottom in fonts 0 and 1 with the month and day in kanji numerals. Small values show
// where a year is not padded and the rest are.
TEST(SlotScreens, ACellShowsWhenItWasSavedAndItsGameTime) {
    for (int16_t mode : {0, 1}) {
        SCOPED_TRACE(mode == 1 ? "1152 x 896" : "896 x 640");
        SlotGame g(mode);
        useProbedDigits(g);
        g.enter(3);
        auto& screen = *g.app().saveScreen;
        SaveHeader& h = screen.headers[4];
        h = {};
        h.scenario.stageNumber = 2;
        const int16_t savedAt[6] = {987, 3, 4, 5, 6, 0};
        for (int i = 0; i < 6; ++i) h.savedAt[i] = savedAt[i];
        h.gameTime.year = 942;
        h.gameTime.month = 6;
        h.gameTime.day = 7;
        h.gameTime.hour = 8;
        h.gameTime.minute = 9;
        const int o = mode == 1 ? 128 : 0, cx = o + 304, cy = o + 256;
        g.game.moveTo(cx + 144, cy + 64);  // undims the cell
        g.game.frame();
        auto shows = [&](const std::vector<SpriteDraw>& draws) {
            for (const SpriteDraw& d : draws)
                if (!digitProbe(g, d).shows()) return false;
            return !draws.empty();
        };
        // The years are not padded: no zero stands before them.
        for (const SpriteDraw& zero : {layoutNumber(5, cx + 32, cy, 987, 4, true).front(), layoutNumber(0, cx + 8, cy + 100, 942, 4, true).front()})
            EXPECT_FALSE(digitProbe(g, zero).shows()) << zero.x;
        EXPECT_TRUE(shows(layoutNumber(5, cx + 32, cy, 987, 4, false)));
        for (int i = 1; i < 5; ++i) EXPECT_TRUE(shows(layoutNumber(5, cx + 64 + 40 * i, cy, savedAt[i], 2, true))) << i;
        EXPECT_TRUE(shows(layoutNumber(0, cx + 8, cy + 100, 942, 4, false)));
        EXPECT_TRUE(shows(layoutKanjiNumeral(0, cx + 72, cy + 100, 6)));
        EXPECT_TRUE(shows(layoutKanjiNumeral(0, cx + 136, cy + 100, 7)));
        EXPECT_TRUE(shows(layoutNumber(1, cx + 208, cy + 100, 8, 2, true)));
        EXPECT_TRUE(shows(layoutNumber(1, cx + 248, cy + 100, 9, 2, true)));
    }
}

// Both screens take their page strips from one picture: back from its top, forward from 128
// down, the hovered strip from the next cell across.
TEST(SlotScreens, PageStripsComeFromTheirPictureInEachState) {
    auto stripColour = [](int x, int y) { return 0x3C0000u | static_cast<uint32_t>(x / 32) << 8 | static_cast<uint32_t>(y / 16); };
    for (const int scene : {2, 3}) {
        SCOPED_TRACE(scene);
        SlotGame g;
        g.game.folder().writeFile("GRP/SaveScro.mvg", testing_support::patternPng(2048, 256, stripColour));
        g.enter(scene);
        const struct {
            int y, sourceY;
        } strips[] = {{64, 0}, {544, 128}};
        auto expectStrip = [&](int y, int sourceX, int sourceY) {
            for (const auto& [dx, dy] : {std::pair{4, 2}, {440, 17}, {875, 29}})
                EXPECT_EQ(g.pixel(8 + dx, y + dy), stripColour(sourceX + dx, sourceY + dy)) << y << ": " << dx << "," << dy;
        };
        g.game.moveTo(700, 20);
        g.game.frame();
        for (const auto& s : strips) expectStrip(s.y, 0, s.sourceY);
        for (const auto& s : strips) {
            g.game.moveTo(448, s.y + 16);
            g.game.frame();
            expectStrip(s.y, 880, s.sourceY);
        }
    }
}

TEST(SlotScreens, HoverUndimsOneCellAndTheConfirmationKeepsTheChosenOne) {
    SlotGame g;
    g.enter(3);
    for (int cell : {0, 1}) {
        g.game.moveTo(plainX(cell), plainY(cell));
        g.game.frame();
        EXPECT_EQ(g.pixel(plainX(cell), plainY(cell)), kEmptyCell) << cell;
        EXPECT_NE(g.pixel(plainX(1 - cell), plainY(1 - cell)), kEmptyCell) << cell;
    }
    g.pickCell(8);
    // The yes button lies over cell 4; the chosen cell stays undimmed.
    g.game.moveTo(kYesX, kConfirmY);
    g.game.frame();
    EXPECT_EQ(g.app().saveScreen->selectedSlot, 8);
    EXPECT_EQ(g.pixel(plainX(8), plainY(8)), kEmptyCell);
    EXPECT_NE(g.pixel(plainX(4), plainY(4)), kEmptyCell);
}

// Each screen asks in its own words, at its own place on the strip.
TEST(SlotScreens, TheConfirmationAsksInEachScreensWords) {
    const struct {
        int scene, textX;
        const char* text;
    } cases[] = {{2, 192 + 72, "選択したデータをロードします。よろしいですか？"}, {3, 192 + 48, "選択した場所にデータをセーブします。よろしいですか？"}};
    for (const auto& c : cases) {
        SlotGame g;
        ASSERT_TRUE(g.saveInto(1));  // the load screen picks only a cell with a save
        g.enter(c.scene);
        g.pickCell(0);
        g.game.frame();
        // The strip's ends, beyond the text and the buttons.
        for (const int x : {0, 511}) {
            const uint32_t texel = g.app().buttonSheet->texture()->texel(x, 72 + 16);
            if (texel >> 24 == 0xFF) {
                EXPECT_EQ(g.pixel(192 + x, 296 + 16), texel & 0xFFFFFFu) << c.scene << " x " << x;
            }
        }
        EXPECT_TRUE(testing_support::showsText(*g.app().graphics, c.textX, 296 + 8, plat::sj(c.text), 16, 0xFFFFFF)) << c.scene;
    }
}

TEST(SlotScreens, NoClosesTheConfirmationAndNothingElseReactsWhileItIsOpen) {
    SlotGame g;
    g.enter(3);
    auto& screen = *g.app().saveScreen;
    g.pickCell(0);
    ASSERT_EQ(screen.confirmOpen, 1);
    g.clickAt(kStripX, kForwardY);  // page buttons are not updated
    g.clickAt(kReturnX, kReturnY);  // nor is the return button
    g.game.platform().turnWheel(-1);
    g.game.frame();
    EXPECT_EQ(screen.page, 0);
    EXPECT_EQ(g.app().requestedScene, -1);
    g.clickAt(kNoX, kConfirmY);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickCancel));
    EXPECT_EQ(screen.confirmOpen, 0);
    EXPECT_FALSE(g.game.folder().exists(savePath(1)));
}

TEST(SlotScreens, PagesWrapByButtonsAndWheelAndTheirHeadsAreRead) {
    SlotGame g;
    ASSERT_TRUE(g.saveInto(90));  // page 9, cell 8
    useProbedDigits(g);
    g.enter(2);
    auto& screen = *g.app().loadScreen;
    g.game.moveTo(700, 20);
    g.game.frame();
    EXPECT_EQ(screen.headers[8].scenario.stageNumber, 0);

    g.game.platform().turnWheel(1);  // up from page 0
    g.game.frame();
    EXPECT_EQ(screen.page, 9);
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickOk));  // the wheel is silent
    EXPECT_EQ(screen.headers[8].scenario.stageNumber, 1);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().arrowCursor);
    // The counter shows 10 / 10: the same two digits twice.
    for (int dy = 0; dy < 24; ++dy)
        for (int dx = 0; dx < 32; ++dx) ASSERT_EQ(g.pixel(726 + dx, 28 + dy), g.pixel(776 + dx, 28 + dy)) << dx << "," << dy;

    g.game.platform().turnWheel(-1);  // down from page 9
    g.game.frame();
    EXPECT_EQ(screen.page, 0);
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_EQ(screen.headers[8].scenario.stageNumber, 0);
    bool differs = false;  // " 1" against "10"
    for (int dy = 0; dy < 24; ++dy)
        for (int dx = 0; dx < 32; ++dx) differs |= g.pixel(726 + dx, 28 + dy) != g.pixel(776 + dx, 28 + dy);
    EXPECT_TRUE(differs);
    // Page 1 is not padded to "01".
    EXPECT_FALSE(digitProbe(g, layoutNumber(5, 726, 28, 1, 2, true).front()).shows());
    for (const SpriteDraw& d : layoutNumber(5, 726, 28, 1, 2, false)) EXPECT_TRUE(digitProbe(g, d).shows());
    for (const SpriteDraw& d : layoutNumber(5, 776, 28, 10, 2, false)) EXPECT_TRUE(digitProbe(g, d).shows());
    g.clickAt(kStripX, kBackY);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_EQ(screen.page, 9);
    g.app().sound->rewindButtonSound(SoundManager::kClickOk);
    g.clickAt(kStripX, kForwardY);
    EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
    EXPECT_EQ(screen.page, 0);

    // Over its strip the wheel does not page.
    g.game.moveTo(kStripX, kBackY);
    g.game.frame();
    g.game.platform().turnWheel(1);
    g.game.frame();
    EXPECT_EQ(screen.page, 0);
    g.game.moveTo(kStripX, kForwardY);
    g.game.frame();
    g.game.platform().turnWheel(-1);
    g.game.frame();
    EXPECT_EQ(screen.page, 0);

    // The page is kept for the next opening, and its heads read again.
    g.clickAt(kStripX, kBackY);
    g.clickAt(kReturnX, kReturnY);
    g.game.frame();
    ASSERT_EQ(g.app().currentScene, 1);
    screen.headers[8] = {};
    g.enter(2);
    EXPECT_EQ(screen.page, 9);
    EXPECT_EQ(screen.headers[8].scenario.stageNumber, 1);
}

// Opened on the map, either screen's return goes back to the free map and the scene stays.
TEST(SlotScreens, OnTheMapReturnGoesBackToTheFreeMap) {
    for (const int mode : {kModeLoad, kModeSave}) {
        SCOPED_TRACE(mode);
        map_test::MapGame g;
        ASSERT_TRUE(g.started);
        SaveSlotScreen& screen = mode == kModeLoad ? static_cast<SaveSlotScreen&>(*g.app().loadScreen) : *g.app().saveScreen;
        screen.open();
        mapMode = mode;
        g.restAt(kReturnX, kReturnY);
        g.game.click(kReturnX, kReturnY);
        EXPECT_EQ(mapMode, kModeFreeMap);
        g.game.frame();
        EXPECT_EQ(g.app().currentScene, 8);
    }
}

// A save of stage 2 loaded on the map of stage 1 brings its own map pictures.
TEST(SlotScreens, ALoadOnTheMapShowsTheLoadedStagesMap) {
    map_test::MapGame g;
    ASSERT_TRUE(g.started);
    startScenarioStage(g.app(), 2);
    ASSERT_TRUE(saveGame(saveBaseName(1, 1), SaveStamp{0, g.game.platform().localTime()}, nullptr));
    startScenarioStage(g.app(), 1);
    g.game.folder().writeFile("MAP/SCEN_102/AllMap102.mvg", testing_support::patternPng(512, 512, [](int, int) { return 0x2468ACu; }));
    g.app().loadScreen->open();
    mapMode = kModeLoad;
    g.restAt(cellX(0) + 144, cellY(0) + 64);
    g.game.click(cellX(0) + 144, cellY(0) + 64);
    g.restAt(kYesX, kConfirmY);
    g.game.click(kYesX, kConfirmY);
    ASSERT_EQ(mapMode, kModeFreeMap);
    EXPECT_EQ(scenarioRecord.stageNumber, 2);
    EXPECT_EQ(g.map().mapImages.overviewSheet->texture()->texel(10, 10), 0xFF2468ACu);
}

// A save made at another zoom or window size loads into a view the map can show.
TEST(SlotScreens, ALoadedViewIsClampedToTheZoomAndWindowInUse) {
    for (const int16_t window : {0, 1}) {
        for (const uint8_t zoom : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "window " << window << " zoom " << int(zoom));
            SlotGame g(window);
            mapScrollX = mapScrollY = 20000;
            ASSERT_TRUE(g.saveInto(1));
            g.app().settings.mapZoom = zoom;
            clampMapScroll(g.app());
            const int32_t wantX = mapScrollX, wantY = mapScrollY;
            ASSERT_LT(wantX, 20000);
            mapScrollX = mapScrollY = 0;
            g.enter(2);
            const int o = window == 1 ? 128 : 0;
            g.clickAt(o + cellX(0) + 144, o + cellY(0) + 64);
            g.clickAt(o + kYesX, o + kConfirmY);
            EXPECT_EQ(mapScrollX, wantX);
            EXPECT_EQ(mapScrollY, wantY);
        }
    }
}

// The page counter's plate: 168 by 32 from (288, 368) of the screen picture, at (688, 24).
TEST(SlotScreens, ThePageCounterStandsOnItsPlate) {
    auto picture = [](int x, int y) { return 0x400000u | static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y); };
    SlotGame g;
    g.game.folder().writeFile("GRP/SaveB0.mvg", testing_support::patternPng(1024, 1024, picture));
    g.enter(3);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{30, 31}, std::pair{167, 31}, std::pair{150, 2}})
        EXPECT_EQ(g.pixel(688 + x, 24 + y), picture(288 + x, 368 + y)) << x << "," << y;
}

TEST(SlotScreens, LoadingReplacesTheStateAndGoesToTheMapOrTheResults) {
    struct Case {
        int clearLevel, scene;
    };
    for (const Case c : {Case{0, 8}, Case{4, 9}, Case{6, 9}, Case{7, 8}}) {
        SlotGame g;
        ASSERT_TRUE(g.saveInto(1, c.clearLevel));
        const auto savedFleets = bytesOf(fleets);
        const auto savedTime = bytesOf(gameTime);
        std::memset(static_cast<void*>(fleets), 0, sizeof fleets);
        gameTime.day = 27;
        clockRunning = 1;
        mapDragging = 1;

        g.clickAt(600, 340);  // the title menu's load button
        g.game.frame();
        ASSERT_EQ(g.app().currentScene, 2);
        g.pickCell(0);
        g.game.platform().forgetCursorsSet();
        g.confirm();
        EXPECT_EQ(g.game.platform().cursorsSet(), (std::vector<plat::CursorId>{g.app().waitCursor, g.app().arrowCursor}));
        EXPECT_EQ(g.app().clearLevel, c.clearLevel);
        EXPECT_EQ(bytesOf(fleets), savedFleets);
        EXPECT_EQ(bytesOf(gameTime), savedTime);
        EXPECT_EQ(clockRunning, 0);
        EXPECT_EQ(mapDragging, 0);
        g.game.frame();
        EXPECT_EQ(g.app().currentScene, c.scene) << "clear level " << c.clearLevel;
    }
}

TEST(SlotScreens, DamagedAndForeignFilesShowAsEmptyAndAFailedLoadStays) {
    SlotGame g;
    ASSERT_TRUE(g.saveInto(1));
    auto& folder = g.game.folder();
    const std::string whole = folder.readFile(savePath(1));
    auto withVersion = [&](const char* v) { return std::string(v, 5) + whole.substr(5); };
    folder.writeFile(savePath(2), withVersion("1.50"));
    folder.writeFile(savePath(3), withVersion("2.00"));
    folder.writeFile(savePath(4), whole.substr(0, 100));
    folder.writeFile(savePath(5), whole);
    folder.writeFile(savePath(6), "");
    folder.writeFile(savePath(7), whole.substr(0, sizeof(SaveHeader)));  // a head and nothing after it, which no load takes
    g.enter(2);
    auto& screen = *g.app().loadScreen;
    const int stages[9] = {1, 1, 0, 0, 1, 0, 0, 0, 0};
    for (int cell = 0; cell < 9; ++cell) {
        EXPECT_EQ(screen.headers[cell].scenario.stageNumber, stages[cell]) << cell;
        EXPECT_EQ(screen.slotAt(cellX(cell) + 144, cellY(cell) + 64), stages[cell] ? cell : -1) << cell;
    }
    g.game.moveTo(700, 20);
    g.game.frame();
    EXPECT_EQ(g.pixel(plainX(2), plainY(2)), g.pixel(plainX(8), plainY(8)));  // both the dimmed empty picture
    EXPECT_NE(g.pixel(plainX(1), plainY(1)), g.pixel(plainX(8), plainY(8)));

    // An empty cell cannot be picked.
    g.pickCell(2);
    EXPECT_EQ(screen.confirmOpen, 0);
    EXPECT_FALSE(g.clickPlaying(SoundManager::kClickOk));

    // A save cut short after the cells were read fails to load: nothing changes but the cell.
    folder.writeFile(savePath(5), whole.substr(0, sizeof(SaveHeader)));
    fleets[0][0].active = 77;
    g.pickCell(4);
    ASSERT_EQ(screen.confirmOpen, 1);
    g.confirm();
    g.game.frame();
    EXPECT_EQ(g.app().currentScene, 2);
    EXPECT_EQ(fleets[0][0].active, 77);
    EXPECT_EQ(screen.headers[4].scenario.stageNumber, 0);
    EXPECT_EQ(screen.slotAt(cellX(4) + 144, cellY(4) + 64), -1);
    EXPECT_EQ(g.game.platform().currentCursor(), g.app().arrowCursor);
    g.clickMessageBoxOk();

    // The older version loads.
    g.pickCell(1);
    g.confirm();
    g.game.frame();
    EXPECT_EQ(g.app().currentScene, 8);
    EXPECT_NE(fleets[0][0].active, 77);
}

// A slot whose head was read but whose load fails: a damaged body, or a file gone since.
TEST(SlotScreens, AFailedLoadIsToldWithItsReasonAndTheGameStaysAsItWas) {
    enum class Fault { HeadOnly, Removed };
    const struct {
        Fault fault;
        const char* reason;
    } cases[] = {{Fault::HeadOnly, "データが壊れています。"}, {Fault::Removed, "データを読み込めませんでした。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        SlotGame g;
        ASSERT_TRUE(g.started);
        ASSERT_TRUE(g.saveInto(1));
        ASSERT_TRUE(g.saveInto(2));
        g.enter(2);
        auto& screen = *g.app().loadScreen;
        // Damaged after the screen read the cells: a cut file read at entry shows as empty.
        if (c.fault == Fault::HeadOnly)
            g.game.folder().writeFile(savePath(2), g.game.folder().readFile(savePath(2)).substr(0, sizeof(SaveHeader)));
        if (c.fault == Fault::Removed) std::filesystem::remove(g.game.folder().path() / savePath(2));
        fleets[0][0].active = 77;
        g.pickCell(1);
        ASSERT_EQ(screen.confirmOpen, 1);
        g.confirm();
        g.expectMessageBox("ロードに失敗しました。", c.reason);
        EXPECT_EQ(fleets[0][0].active, 77);
        EXPECT_EQ(screen.headers[1].scenario.stageNumber, 0);

        // The box holds the screen until OK; then the screen is as before.
        g.pickCell(0);
        EXPECT_EQ(screen.confirmOpen, 0);
        g.app().sound->rewindButtonSound(SoundManager::kClickOk);  // the confirmation's click played it
        g.clickMessageBoxOk();
        EXPECT_EQ(systemMessageBox.boxX, -1);
        EXPECT_TRUE(g.clickPlaying(SoundManager::kClickOk));
        EXPECT_EQ(g.app().currentScene, 2);
        g.pickCell(0);
        g.confirm();
        g.game.frame();
        EXPECT_EQ(g.app().currentScene, 8);
        EXPECT_NE(fleets[0][0].active, 77);
    }
}

TEST(SlotScreens, ReturnGoesBackAndTheSaveScreenAfterTheResultsToTheTitle) {
    struct Case {
        int scene, from, back;
    };
    for (const Case c : {Case{2, 1, 1}, Case{3, 9, 1}, Case{3, 8, 8}}) {
        SlotGame g;
        g.enter(c.scene, c.from);
        g.clickAt(kReturnX, kReturnY);
        EXPECT_TRUE(g.clickPlaying(SoundManager::kClickCancel));
        g.game.frame();
        EXPECT_EQ(g.app().currentScene, c.back) << c.scene << " from " << c.from;
    }
}

TEST(SlotScreens, TheLargeWindowMovesCellsAndHitTestByItsOrigin) {
    SlotGame g(1);
    ASSERT_TRUE(g.saveInto(2));
    g.enter(2);
    auto& load = *g.app().loadScreen;
    auto& save = *g.app().saveScreen;
    const int o = 128;
    EXPECT_EQ(load.originX, o);
    save.originX = save.originY = o;
    save.readSaveSlotHeaders();
    struct Case {
        int x, y, save, load;  // before the origin
    };
    const Case cases[] = {
        {8, 112, 0, -1},        {8 + 288, 112 + 128, 0, -1}, {8 + 289, 112, -1, -1},       {304, 112, 1, 1},
        {304 + 288, 240, 1, 1}, {300, 200, -1, -1},          {304, 111, -1, -1},           {600 + 288, 400 + 128, 8, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load.slotAt(o + c.x, o + c.y), c.load) << c.x << "," << c.y;
        EXPECT_EQ(save.slotAt(o + c.x, o + c.y), c.save) << c.x << "," << c.y;
    }
    g.game.moveTo(o + plainX(1), o + plainY(1));
    g.game.frame();
    EXPECT_EQ(load.selectedSlot, 1);
    EXPECT_EQ(g.pixel(o + plainX(1), o + plainY(1)), stageColour(1));
}
