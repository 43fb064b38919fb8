// Pictures of the victory-conditions screen (its background sheet and one picture per sample
// stage) and of the settings screen (background, buttons, explanations, the test button).
#include <string>

#include "app/button_layout.h"
#include "sampledata/picture.h"
#include "screens/victory_conditions_screen.h"

namespace {

// A button row's first three state cells, side by side or in a column.
void buttonCells(sample::Picture& p, int row, const std::string& name, bool column) {
    const ButtonLayout* l = buttonLayoutAt(row);
    for (int c = 0; c < 3; ++c) {
        const int x = l->sourceX + (column ? 0 : c * l->width), y = l->sourceY + (column ? c * l->height : 0);
        p.button(x, y, l->width, l->height, c, name);
    }
}

struct StageConditions {
    int stage;
    const char* lines[7];
};
// What wins each stage, what it may cost and still win, what loses, and its deadline, as the
// stage's objective and judgement thresholds give them. Losses are told in carriers' worth, since
// the tally counts every damaged ship (a carrier badly damaged is half of one sunk).
const StageConditions kStages[] = {
    {1, {"勝利条件", "第一機動部隊で鷺ノ島北方の海域を", "二時間確保すれば勝利。損害が空母一隻分",
         "までは勝利、二隻分で敗北。大破は沈没の半分。", "敵空母を沈め損害が軽ければ大勝利。",
         "確保できねば戦果と損害次第で辛勝から大敗。", "期限：六月四日 十九時"}},
    {2, {"勝利条件", "第十六任務部隊の空母を", "一隻でも撃沈すれば勝利。損害が味方空母",
         "一隻分までは勝利、二隻分で敗北。大破は半分。", "敵空母を二隻とも沈めれば大勝利。",
         "撃沈できねば戦果と損害次第で辛勝から大敗。", "期限：六月九日 十二時まで戦いは続く"}},
    {3, {"勝利条件", "第七戦隊でホープ島沖を二時間確保すれば", "勝利。砲撃は基地の西の海を選ぶこと。",
         "損害が空母一隻と巡洋艦分までは勝利、", "空母二隻分で敗北。大破は沈没の半分。",
         "敵空母撃沈で大勝利、確保できねば辛勝から大敗。", "期限：六月十四日 十八時"}},
};

}  // namespace

SAMPLE_DATA(victoryConditionsPictures) {
    // The whole 896 x 640 top-left is the screen's background; the cells lie inside it.
    sample::Picture base(1024, 1024, 0xFF000000u);
    base.gradient(0, 0, 896, 640, 0xFF1A2A40u, 0xFF0C1420u);
    base.frameTiles(0, 0, 64);
    buttonCells(base, 94, "開始", false);
    buttonCells(base, 95, "戻る", false);
    base.plate(0, 416, 256, 48, "勝利条件");
    base.save(out, "GRP\\VictorB0.mvg", false);

    for (const auto& s : kStages) {
        sample::Picture p(1024, 512, 0xFF000000u);
        p.panel(0, 0, 640, 384);
        p.fillRect(6, 6, 628, 372, 0xFF203048u);
        p.label(24, 24, s.lines[0], 0xFFFFE080u, 32);
        p.fillRect(24, 68, 592, 1, sample::Picture::kFrameGold);
        for (int i = 1; i < 7; ++i) p.label(24, 56 + 40 * i, s.lines[i], 0xFFFFFFFFu, 25);
        p.save(out, victoryPictureName(1, s.stage), false);
    }
}

SAMPLE_DATA(settingsPictures) {
    sample::Picture base(512, 512, 0xFF101820u);
    base.frameTiles(0, 0, 64);
    buttonCells(base, 132, "決定", true);
    base.plate(0, 272, 256, 48, "環境設定");
    // The scales: four speed steps of 54 and nine volume steps of 24, sunk; the lit marks go over
    // them. The screen draws the first step 16 pixels into the scale, so the ticks between steps
    // stand from there.
    for (int y : {320, 376}) {
        base.fillRect(0, y, 248, 56, 0xFF0C141Cu);
        base.bevel(0, y, 248, 56, sample::Picture::kFrameDark, sample::Picture::kFrameLight);
    }
    constexpr int kFirstStep = 16;
    for (int i = 1; i < 4; ++i) base.fillRect(kFirstStep + 54 * i, 320 + 44, 1, 10, 0xFF506070u);
    for (int i = 1; i < 9; ++i) base.fillRect(kFirstStep + 24 * i, 376 + 46, 1, 8, 0xFF506070u);
    base.gradient(0, 432, 54, 36, 0xFF70E090u, 0xFF208040u);
    base.bevel(0, 432, 54, 36, 0xFFB0FFC0u, 0xFF104020u);
    base.gradient(0, 468, 24, 36, 0xFF70B0FFu, 0xFF2050A0u);
    base.bevel(0, 468, 24, 36, 0xFFB0D8FFu, 0xFF102850u);
    base.save(out, "GRP\\KankyoB0.mvg", false);

    sample::Picture buttons(1024, 1024, 0x00000000u);
    const struct {
        int row;
        const char* name;
    } rows[] = {{133, "通常画面"}, {135, "大画面"}, {137, "遅く"}, {138, "速く"}, {139, "小さく"}, {140, "大きく"}};
    for (int i = 0; i < 6; ++i) buttonCells(buttons, rows[i].row, rows[i].name, true);
    const char* const captions[4] = {"画面の大きさ", "文字の速さ", "音楽の音量", "効果音の音量"};
    for (int i = 0; i < 4; ++i) buttons.plate(0, 672 + 56 * i, 256, 56, captions[i]);
    buttons.save(out, "GRP\\KankyoB1.mvg");

    // Pieces in pairs: a long one and its short continuation below it.
    const char* const explanations[8] = {"次に起動したときの画面の大きさです", "(再起動で有効)", "会話の文字が出る速さです",
                                         "(1～4)", "音楽の音量です", "(0～9)", "効果音と決定音の音量です", "(0～9)"};
    sample::Picture text(512, 256, 0x00000000u);
    for (int i = 0; i < 8; ++i) {
        text.fillRect(0, 28 * i, i % 2 ? 256 : 512, 28, sample::Picture::kWindowBody);
        text.label(8, 28 * i + 6, explanations[i], 0xFFE0E0E0u);
    }
    text.save(out, "GRP\\envExpString.mvg");

    sample::Picture test(512, 256, 0x00000000u);
    buttonCells(test, 76, "戻る", true);
    test.save(out, "GRP\\dmy\\dmy_btn.bmp");
}
