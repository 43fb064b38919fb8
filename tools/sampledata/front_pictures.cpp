// Pictures of the title menu and the stage selection.
#include <cstdio>
#include <string>

#include "app/button_layout.h"
#include "sampledata/picture.h"

namespace {

const char* const kStateNames[5] = {"通常", "選択", "押下", "無効", "予備"};
const char* const kMenuNames[4] = {"新しく始める", "続きから", "設定", "終了"};
const char* const kStageNames[12] = {"第一幕 珊瑚の海", "第二幕 環礁の夜明け", "第三幕 ホープ島沖", "第四幕", "第五幕", "第六幕",
                                     "第七幕", "第八幕", "第九幕", "第十幕", "第十一幕", "第十二幕"};

void titlePicture(sample::Picture& p, int width, int height, const char* caption) {
    for (int y = 0; y < height; ++y) {
        const uint32_t blue = static_cast<uint32_t>(40 + 120 * y / height);
        p.fillRect(0, y, width, 1, 0xFF000000u | (blue / 3) << 16 | (blue / 2) << 8 | blue);
    }
    p.frame(0, 0, width, height, 0xFFE0C060u, 4);
    p.label(48, 64, "マレヴァント", 0xFFFFE080u, 32);
    p.label(48, 112, "太平洋空母戦記", 0xFFFFFFFFu, 25);
    p.label(48, height - 48, caption, 0xFFC0C0C0u, 16);
}

}  // namespace

SAMPLE_DATA(titleMenu) {
    sample::Picture small(1024, 1024);
    titlePicture(small, 896, 640, "タイトル画面 896×640");
    small.save(out, "GRP\\Menu00.mvg", false);

    sample::Picture large(1024, 1024);
    titlePicture(large, 1024, 896, "タイトル画面 1152×896 左");
    large.save(out, "GRP\\BigMenu00.mvg", false);
    // The right-hand strip: (0, 0) 128 x 512 above, (128, 0) 128 x 384 below.
    sample::Picture strip(256, 512, 0xFF182848u);
    strip.cell(0, 0, 128, 512, 0xFF203860u, "右上");
    strip.cell(128, 0, 128, 384, 0xFF304870u, "右下");
    strip.save(out, "GRP\\BigMenu01.mvg", false);

    // The four buttons' rows, their state cells side by side.
    sample::Picture buttons(2048, 256, 0x00000000u);
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 5; ++c)
            buttons.cell(c * 320, row * 56, 320, 56, sample::kindColour(row * 5 + c),
                         std::string(kMenuNames[row]) + " (" + kStateNames[c] + ")");
    buttons.save(out, "GRP\\Menu01.mvg");
}

SAMPLE_DATA(stageSelection) {
    // Frame tiles, title plate, marks and the back button's cells (in a column).
    sample::Picture base(1024, 512, 0xFF101820u);
    const char* const tiles[9] = {"左上", "上", "右上", "左", "中", "右", "左下", "下", "右下"};
    for (int i = 0; i < 8; ++i) base.cell(i * 64, 0, 64, 64, 0xFF283848u, tiles[i]);
    base.cell(0, 64, 64, 64, 0xFF283848u, tiles[8]);  // the ninth tile wraps to the next row
    const ButtonLayout* back = buttonLayoutAt(89);
    for (int c = 0; c < 3; ++c)
        base.cell(back->sourceX, back->sourceY + c * back->height, back->width, back->height, sample::kindColour(c),
                  std::string("戻る (") + kStateNames[c] + ")");
    base.cell(0, 272, 256, 48, 0xFF806020u, "シナリオ選択");
    base.cell(0, 320, 184, 24, 0xFF208040u, "未プレイ");
    base.cell(0, 344, 24, 24, 0xFFE0C000u, "★");
    base.save(out, "GRP\\ScNamB0.mvg", false);

    sample::Picture names(1024, 1024, 0x00000000u);
    for (int i = 0; i < 12; ++i) {
        const ButtonLayout* l = buttonLayoutAt(77 + i);
        for (int c = 0; c < 3; ++c) {
            // The name sits in the top half: the screen draws its marks over the bottom half.
            const int x = l->sourceX, y = l->sourceY + c * l->height;
            names.fillRect(x, y, l->width, l->height, sample::kindColour(i + c));
            names.frame(x, y, l->width, l->height, 0xFFFFFFFFu);
            names.label(x + 8, y + 6, std::string(kStageNames[i]) + " " + kStateNames[c]);
        }
    }
    names.cell(0, 960, 216, 64, 0xFF404040u, "封印中");
    names.save(out, "GRP\\scnam01.mvg");

    sample::Picture frame(512, 512, 0x00000000u);
    frame.fillRect(0, 0, 376, 408, 0xFF182030u);
    frame.frame(0, 0, 376, 408, 0xFF8090A0u, 3);
    frame.label(16, 16, "シナリオ説明", 0xFF8090A0u, 16);
    frame.save(out, "GRP\\ScNamB1.mvg");

    for (int i = 0; i < 12; ++i) {
        sample::Picture text(512, 512, 0x00000000u);
        text.fillRect(0, 0, 376, 408, 0xFF203048u);
        text.frame(0, 0, 376, 408, 0xFFE0C060u, 3);
        text.label(16, 16, kStageNames[i], 0xFFFFE080u, 25);
        text.label(16, 64, "敵艦隊を捕捉し撃滅せよ。", 0xFFFFFFFFu, 16);
        text.label(16, 88, "索敵を怠るな。", 0xFFFFFFFFu, 16);
        char name[32];
        std::snprintf(name, sizeof name, "GRP\\ScTxt%03d.mvg", 101 + i);
        text.save(out, name);
    }
}
