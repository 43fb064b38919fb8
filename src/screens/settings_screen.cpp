/*
 * Edits the system settings on working copies. open copies window mode, message speed and both
 * volumes from theApp->settings, and the buttons and bars change only those copies. OK writes them
 * back, saves them with writeSystemSettings and requests the previous scene. Music and effect
 * volumes also go to the sound manager as they change. With the battle-view test switch set, open,
 * update and draw instead run a battle-view preview with a lone return button.
 */
#include "screens/settings_screen.h"

#include <algorithm>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/mouse_input.h"
#include "app/settings_file.h"
#include "app/sound_manager.h"
#include "app/sprite_sheet.h"
#include "battle/battle_view.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/sjis.h"

namespace {
// The bars: their left edge and length, and the top of each row's clickable band.
constexpr int kBarLeft = 472, kBarLength = 216;
// Each band's top row; the clickable band runs from there to 36 below, edges included.
constexpr int kSpeedBarTop = 240, kMusicBarTop = 364, kEffectBarTop = 488, kBarBandHeight = 36;
// The speed bar has 54-pixel segments, four to the bar; each volume bar has 24-pixel segments,
// nine to the bar.
constexpr int kSpeedSegment = 54, kVolumeSegment = 24;

struct ExplanationPiece {
    int x, y, width, sourceY;
};
// Eight explanation pieces, two per settings row: a 512-wide left part and a 256-wide right part,
// each 28 tall in the sheet and stacked 28 apart.
constexpr ExplanationPiece kExplanations[8] = {
    {64, 167, 512, 0},   {576, 167, 256, 28},  {64, 291, 512, 56},  {576, 291, 256, 84},
    {64, 415, 512, 112}, {576, 415, 256, 140}, {64, 539, 512, 168}, {576, 539, 256, 196},
};

// Every button here is a one-cell button in its Normal state, placed by the given origin.
void setUpButton(Button& button, SpriteSheet* sheet, int row, int x, int y) {
    initButton(&button, sheet, row, true);
    button.setState(Button::Normal);
    button.verticalCells = 1;
    button.setOrigin(x, y);
}

// A non-zero battleVImageTest turns this screen into the battle-view test for open, update and
// draw alike.
bool testMode() { return theApp->battleVImageTest != 0; }
}  // namespace

SettingsScreen::SettingsScreen(Application* application) : ScreenBase(application) {}

SettingsScreen::~SettingsScreen() {
    buttonSheet_.reset();
    explanationSheet_.reset();
    battleView.reset();
}

void SettingsScreen::open() {
    if (testMode()) {
        openTest();
        return;
    }
    loadSheet(sharedBackground, "GRP\\KankyoB0.mvg");
    loadSheet(buttonSheet_, "GRP\\KankyoB1.mvg");
    loadSheet(explanationSheet_, "GRP\\envExpString.mvg");
    originX = originY = theApp->largeWindow == 1 ? 128 : 0;

    setUpButton(okButton, sharedBackground, 132, originX, originY);
    // Minus and plus rows for window size, speed, music and effects, in the order of pairs below.
    const int rows[4][2] = {{133, 135}, {137, 138}, {139, 140}, {141, 142}};
    Button* pairs[4] = {windowSizeButtons, speedButtons, musicButtons, effectButtons};
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 2; ++i) setUpButton(pairs[p][i], buttonSheet_.get(), rows[p][i], originX, originY);

    // The working copies leave theApp->settings untouched until OK.
    const SystemSettings& s = theApp->settings;
    windowMode = s.windowMode;
    messageSpeed = s.messageSpeed;
    musicVolume = s.bgmVolume;
    effectVolume = s.effectVolume;
    // Any non-zero mode opens the large window, so it marks the large size.
    windowSizeButtons[windowMode != 0 ? 1 : 0].setState(Button::Selected);
}

void SettingsScreen::playClick() {
    if (theSound) theSound->playButtonSound(SoundManager::kClickOk);
}

// Maps a point to a 1-based segment, or to 0 when outside. The band includes its bottom edge but
// not the bar's right end. For the speed bar, x = left + 100 gives 100 / 54 + 1 = 2; for a volume
// bar it gives 100 / 24 + 1 = 5.
int SettingsScreen::barValue(int x, int y, int barTop, int segmentWidth) const {
    const int left = originX + kBarLeft, top = originY + barTop;
    if (x < left || x >= left + kBarLength || y < top || y > top + kBarBandHeight) return 0;
    return (x - left) / segmentWidth + 1;
}

void SettingsScreen::update() {
    if (testMode()) {
        updateTest();
        return;
    }
    updateMouseSnapshot();
    const bool click = leftWasDown && !leftDown;
    const bool moved = mouseMoved != 0;
    auto clicked = [&](Button& b) { return b.update(mouseX, mouseY, moved, click) && click; };

    if (clicked(okButton)) {
        playClick();
        SystemSettings& s = theApp->settings;
        // The copies are narrowed to int16_t for the stored record.
        s.windowMode = static_cast<int16_t>(windowMode);
        s.messageSpeed = static_cast<int16_t>(messageSpeed);
        s.bgmVolume = static_cast<int16_t>(musicVolume);
        s.effectVolume = static_cast<int16_t>(effectVolume);
        writeSystemSettings(s);
        theApp->requestedScene = theApp->previousScene;
    }
    // The two size buttons act as a pair: the clicked one becomes Selected, the other is reset,
    // and windowMode becomes 0 or 1.
    for (int i = 0; i < 2; ++i) {
        if (!clicked(windowSizeButtons[i])) continue;
        playClick();
        windowSizeButtons[i].setState(Button::Selected);
        windowSizeButtons[1 - i].setState(Button::Normal);
        windowMode = i;
    }

    // A click on a minus or plus steps the value within its range; a click on a bar sets it.
    auto stepper = [&](Button (&buttons)[2], int32_t& value, int low, int high, int barTop, int segment) {
        bool changed = false;
        if (clicked(buttons[0])) {
            playClick();
            // A minus or plus click counts as a change even at the limit, so the sound manager is
            // sent the unchanged value again.
            if (value > low) --value;
            changed = true;
        }
        if (clicked(buttons[1])) {
            playClick();
            if (value < high) ++value;
            changed = true;
        }
        if (click) {
            // A bar click takes the segment as it is, without clamping it to low and high.
            if (const int v = barValue(mouseX, mouseY, barTop, segment)) {
                playClick();
                value = v;
                changed = true;
            }
        }
        return changed;
    };
    // Speed has no live effect; it reaches the settings only on OK.
    stepper(speedButtons, messageSpeed, kSpeedMin, kSpeedMax, kSpeedBarTop, kSpeedSegment);
    if (stepper(musicButtons, musicVolume, kVolumeMin, kVolumeMax, kMusicBarTop, kVolumeSegment) && theSound)
        theSound->setBgmVolume(musicVolume);
    if (stepper(effectButtons, effectVolume, kVolumeMin, kVolumeMax, kEffectBarTop, kVolumeSegment) && theSound)
        theSound->setEffectVolume(effectVolume);
}

void SettingsScreen::draw() {
    if (!theGraphics) return;
    if (testMode()) {
        drawTest();
        return;
    }
    beginFrame();
    drawWideBorder();
    drawFrameBox(sharedBackground, originX, originY, 896, 640, 0, 0, 64, 64);
    SpriteSheet* bg = sharedBackground;
    if (bg) {
        bg->drawSprite(originX + 320, originY + 8, 0, 272, 256, 48);
        bg->drawSprite(originX + 456, originY + 230, 0, 320, 248, 56);
        bg->drawSprite(originX + 456, originY + 354, 0, 376, 248, 56);
        bg->drawSprite(originX + 456, originY + 478, 0, 376, 248, 56);
    }
    if (buttonSheet_)
        for (int i = 0; i < 4; ++i) buttonSheet_->drawSprite(originX + 32, originY + 106 + 124 * i, 0, 672 + 56 * i, 256, 58);
    if (bg) {
        // A value from a hand-edited file never draws past its bar.
        const int speedSegments = std::min<int32_t>(messageSpeed, kSpeedMax);
        for (int i = 0; i < speedSegments; ++i)
            bg->drawSprite(originX + kBarLeft + kSpeedSegment * i, originY + kSpeedBarTop, 0, 432, kSpeedSegment, 36);
        const struct {
            int32_t value;
            int top;
        } volumes[2] = {{musicVolume, kMusicBarTop}, {effectVolume, kEffectBarTop}};
        for (const auto& v : volumes)
            for (int i = 0; i < std::min<int32_t>(v.value, kVolumeMax); ++i)
                bg->drawSprite(originX + kBarLeft + kVolumeSegment * i, originY + v.top, 0, 468, kVolumeSegment, 36);
    }
    if (explanationSheet_)
        for (const auto& e : kExplanations)
            explanationSheet_->drawSprite(originX + e.x, originY + e.y, 0, e.sourceY, e.width, 28);
    okButton.draw(true);
    for (Button* pair : {windowSizeButtons, speedButtons, musicButtons, effectButtons})
        for (int i = 0; i < 2; ++i) pair[i].draw(true);
    endFrame();
}

// The battle-view test: a battle background with only a button back; the settings stay as
// they are for the whole run.
// The clip comes from two keys of the debug switch file beside the program.
void SettingsScreen::openTest() {
    // The battle view is made once and kept across openings; each opening restarts its clip.
    if (!battleView) battleView = std::make_unique<BattleView>(theApp);
    loadSheet(sharedBackground, "GRP\\battleBG_FF01.mvg");
    loadSheet(buttonSheet_, "GRP\\dmy\\dmy_btn.bmp");
    originX = originY = 0;
    setUpButton(okButton, buttonSheet_.get(), 76, 0, 0);
    // The switch file's name goes through plat::sj and is joined to the program folder; a missing
    // key reads as 0.
    const std::string switchFile = plat::joinGamePath(theApp->platform().programFolder(), plat::sj("★debugFile707.txt"));
    const int clipKind = plat::profileIntFromFile(switchFile, "System", "battleVImageKind", 0);
    const int clipNumber = plat::profileIntFromFile(switchFile, "System", "battleVImageNo", 0);
    battleView->startBattleView(clipKind, clipNumber);
}

void SettingsScreen::updateTest() {
    updateMouseSnapshot();
    const bool click = leftWasDown && !leftDown;
    // The test leaves without writing any settings.
    if (okButton.update(mouseX, mouseY, mouseMoved != 0, click) && click) {
        theApp->requestedScene = theApp->previousScene;
        // A loop the clip started would otherwise go on under the title.
        if (theSound) theSound->stopAllEffects();
    }
    // The clip advances every frame, including the one that requests leaving.
    if (battleView) battleView->tickBattleView();
}

void SettingsScreen::drawTest() {
    emptyHook();
    // The scene is set up here and the screen background drawn before the sprite batch opens for
    // the clip and the button.
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    drawScreenBackground();
    theGraphics->beginSprite();
    if (battleView) battleView->drawBattleView();
    okButton.draw(true);
    endFrame();
}
