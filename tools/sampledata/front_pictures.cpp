// Pictures of the title menu and the stage selection.
#include <cstdio>
#include <string>

#include "app/button_layout.h"
#include "sampledata/picture.h"

namespace {

const char* const kMenuNames[4] = {"新しく始める", "続きから", "設定", "終了"};
const char* const kStageNames[12] = {"第一幕 珊瑚の海", "第二幕 環礁の夜明け", "第三幕 ホープ島沖", "第四幕", "第五幕", "第六幕",
                                     "第七幕", "第八幕", "第九幕", "第十幕", "第十一幕", "第十二幕"};
// What each sample stage asks, as its victory conditions say; the stages without data get a
// general line.
const char* const kStageDescriptions[3][3] = {
    {"鷺ノ島北方の海域を守り抜け。", "東から敵機動部隊が迫る。", "第一機動部隊で二時間確保せよ。"},
    {"敵主力、第十六任務部隊を叩け。", "空母を一隻でも沈めれば勝利。", "索敵で先に敵を見つけよ。"},
    {"夜明けのホープ島沖、敵は目前。", "第七戦隊で敵基地の沖を", "二時間確保すれば勝利。"},
};
const char* const kOtherStageDescription[3] = {"敵艦隊を捕捉し撃滅せよ。", "索敵を怠るな。", ""};

// A dawn sea: the sky brightening to the horizon, the sea darkening below, a carrier and its
// aircraft in silhouette, the game's name top left (the menu buttons lie on the right).
void titlePicture(sample::Picture& p, int width, int height) {
    const int horizon = height * 62 / 100;
    p.gradient(0, 0, width, horizon / 2, 0xFF0A1228u, 0xFF2A3460u);
    p.gradient(0, horizon / 2, width, horizon - horizon / 2, 0xFF2A3460u, 0xFFD08850u);
    p.gradient(0, horizon, width, height - horizon, 0xFF2A4468u, 0xFF08142Au);
    for (int r = 0; r < 24; ++r) {  // the sun's glow on the horizon and on the water
        const int half = 90 - r * 3;
        p.fillRect(width * 3 / 10 - half, horizon - r - 1, half * 2, 1, sample::mix(0xFFD08850u, 0xFFFFE0A0u, 255 - r * 10));
    }
    for (int r = 0; r < 40; r += 3) p.fillRect(width * 3 / 10 - 60 + r, horizon + 4 + r * 3, 120 - r * 2, 1, 0xFF8A7058u);
    p.carrier(width * 6 / 100, horizon + 22, width * 40 / 100, 0xFF060A12u);
    for (int i = 0; i < 5; ++i) p.aircraft(width * (8 + 7 * i) / 100, horizon - 90 - (i % 2) * 30 - i * 8, 26 - i * 2, 0xFF0A1020u);
    p.label(48, 64, "マレヴァント", 0xFFFFE080u, 32);
    p.label(48, 112, "太平洋空母戦記", 0xFFFFFFFFu, 25);
}

}  // namespace

SAMPLE_DATA(titleMenu) {
    sample::Picture small(1024, 1024);
    titlePicture(small, 896, 640);
    small.save(out, "GRP\\Menu00.mvg", false);

    // The large window's scene, cut into the left picture and the right-hand strip: (0, 0)
    // 128 x 512 above, (128, 0) 128 x 384 below.
    sample::Picture scene(1152, 896);
    titlePicture(scene, 1152, 896);
    sample::Picture large(1024, 1024);
    large.blit(scene, 0, 0, 1024, 896, 0, 0);
    large.save(out, "GRP\\BigMenu00.mvg", false);
    sample::Picture strip(256, 512);
    strip.blit(scene, 1024, 0, 128, 512, 0, 0);
    strip.blit(scene, 1024, 512, 128, 384, 128, 0);
    strip.save(out, "GRP\\BigMenu01.mvg", false);

    // The four buttons' rows, their state cells side by side.
    sample::Picture buttons(2048, 256, 0x00000000u);
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 5; ++c) buttons.button(c * 320, row * 56, 320, 56, c, kMenuNames[row]);
    buttons.save(out, "GRP\\Menu01.mvg");
}

SAMPLE_DATA(stageSelection) {
    // Frame tiles, title plate, marks and the back button's cells (in a column).
    sample::Picture base(1024, 512, 0xFF101820u);
    base.frameTiles(0, 0, 64);
    const ButtonLayout* back = buttonLayoutAt(89);
    for (int c = 0; c < 3; ++c) base.button(back->sourceX, back->sourceY + c * back->height, back->width, back->height, c, "戻る");
    base.plate(0, 272, 256, 48, "シナリオ選択");
    base.gradient(0, 320, 184, 24, 0xFF40A060u, 0xFF186030u);  // the not-yet-played badge
    base.frame(0, 320, 184, 24, 0xFF0A2010u);
    base.centredLabel(0, 320, 184, 24, "未プレイ");
    base.cell(0, 344, 24, 24, 0xFFE0C000u, "★");
    base.save(out, "GRP\\ScNamB0.mvg", false);

    sample::Picture names(1024, 1024, 0x00000000u);
    for (int i = 0; i < 12; ++i) {
        const ButtonLayout* l = buttonLayoutAt(77 + i);
        for (int c = 0; c < 3; ++c) {
            // The name sits in the top half: the screen draws its marks over the bottom half.
            const int x = l->sourceX, y = l->sourceY + c * l->height;
            names.buttonFace(x, y, l->width, l->height, c);
            names.buttonLabel(x, y, l->width, l->height, c, kStageNames[i], l->height / 2 + 4);
        }
    }
    names.fillRect(0, 960, 216, 64, 0xFF404040u);  // flat: a locked stage is not a button
    names.bevel(0, 960, 216, 64, 0xFF585858u, 0xFF202020u);
    names.centredLabel(0, 960, 216, 64, "封印中", 0xFF9A9A9Au);
    names.save(out, "GRP\\scnam01.mvg");

    sample::Picture frame(512, 512, 0x00000000u);
    frame.panel(0, 0, 376, 408);
    frame.save(out, "GRP\\ScNamB1.mvg");

    for (int i = 0; i < 12; ++i) {
        sample::Picture text(512, 512, 0x00000000u);
        text.panel(0, 0, 376, 408);
        text.fillRect(6, 6, 364, 396, 0xFF203048u);
        text.label(16, 16, kStageNames[i], 0xFFFFE080u, 25);
        text.fillRect(16, 48, 344, 1, sample::Picture::kFrameGold);
        const char* const* lines = i < 3 ? kStageDescriptions[i] : kOtherStageDescription;
        for (int k = 0; k < 3; ++k) text.label(16, 64 + 24 * k, lines[k], 0xFFFFFFFFu, 16);
        char name[32];
        std::snprintf(name, sizeof name, "GRP\\ScTxt%03d.mvg", 101 + i);
        text.save(out, name);
    }
}
