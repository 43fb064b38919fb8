// Pictures of the victory-conditions screen (its background sheet and one picture per sample
// stage) and of the settings screen (background, buttons, explanations, the test button).
#include <string>

#include "app/button_layout.h"
#include "sampledata/picture.h"
#include "screens/victory_conditions_screen.h"

namespace {

const char* const kStateNames[3] = {"通常", "選択", "押下"};

// The nine 64-pixel frame tiles: eight in the top row, the ninth wrapped to the next.
void frameTiles(sample::Picture& p, uint32_t fill) {
    const char* const tiles[9] = {"左上", "上", "右上", "左", "中", "右", "左下", "下", "右下"};
    for (int i = 0; i < 9; ++i) p.cell(i < 8 ? i * 64 : 0, i < 8 ? 0 : 64, 64, 64, fill, tiles[i]);
}

// A button row's first three state cells, side by side or in a column.
void buttonCells(sample::Picture& p, int row, const std::string& name, int kind, bool column) {
    const ButtonLayout* l = buttonLayoutAt(row);
    for (int c = 0; c < 3; ++c) {
        const int x = l->sourceX + (column ? 0 : c * l->width), y = l->sourceY + (column ? c * l->height : 0);
        p.cell(x, y, l->width, l->height, sample::kindColour(kind + c), name + " " + kStateNames[c]);
    }
}

struct StageConditions {
    int stage;
    const char* lines[3];
};
// Stages 1 and 3 are won by holding an area, stage 2 by sinking the enemy's main force.
const StageConditions kStages[] = {
    {1, {"勝利条件", "第一艦隊で指定海域を二時間確保せよ", "期限：六月六日 十八時"}},
    {2, {"勝利条件", "敵第一艦隊の空母と戦艦を撃沈せよ", "期限：六月十一日 十八時"}},
    {3, {"勝利条件", "第七戦隊でホープ島沖を二時間確保せよ", "期限：六月十四日 十八時"}},
};

}  // namespace

SAMPLE_DATA(victoryConditionsPictures) {
    // The whole 896 x 640 top-left is the screen's background; the cells lie inside it.
    sample::Picture base(1024, 1024, 0xFF000000u);
    base.fillRect(0, 0, 896, 640, 0xFF142030u);
    base.label(96, 600, "勝利条件画面 背景 896×640", 0xFF8090A0u);
    frameTiles(base, 0xFF283848u);
    buttonCells(base, 94, "開始", 0, false);
    buttonCells(base, 95, "戻る", 3, false);
    base.cell(0, 416, 256, 48, 0xFF806020u, "勝利条件");
    base.save(out, "GRP\\VictorB0.mvg", false);

    for (const auto& s : kStages) {
        sample::Picture p(1024, 512, 0xFF000000u);
        p.fillRect(0, 0, 640, 384, 0xFF203048u);
        p.frame(0, 0, 640, 384, 0xFFE0C060u, 3);
        p.label(24, 24, s.lines[0], 0xFFFFE080u, 32);
        p.label(24, 96, s.lines[1], 0xFFFFFFFFu, 25);
        p.label(24, 144, s.lines[2], 0xFFFFFFFFu, 25);
        p.label(24, 344, "ステージ " + std::to_string(s.stage), 0xFFC0C0C0u);
        p.save(out, victoryPictureName(1, s.stage), false);
    }
}

SAMPLE_DATA(settingsPictures) {
    sample::Picture base(512, 512, 0xFF101820u);
    frameTiles(base, 0xFF303040u);
    buttonCells(base, 132, "決定", 0, true);
    base.cell(0, 272, 256, 48, 0xFF806020u, "環境設定");
    base.cell(0, 320, 248, 56, 0xFF202830u, "速度の目盛");
    base.cell(0, 376, 248, 56, 0xFF202830u, "音量の目盛");
    base.cell(0, 432, 54, 36, 0xFF40C060u, "速");
    base.cell(0, 468, 24, 36, 0xFF4080E0u, "音");
    base.save(out, "GRP\\KankyoB0.mvg", false);

    sample::Picture buttons(1024, 1024, 0x00000000u);
    const struct {
        int row;
        const char* name;
    } rows[] = {{133, "896×640"}, {135, "1152×896"}, {137, "遅く"}, {138, "速く"}, {139, "小さく"}, {140, "大きく"}};
    for (int i = 0; i < 6; ++i) buttonCells(buttons, rows[i].row, rows[i].name, i, true);
    const char* const captions[4] = {"画面の大きさ", "文字の速さ", "音楽の音量", "効果音の音量"};
    for (int i = 0; i < 4; ++i) buttons.cell(0, 672 + 56 * i, 256, 56, 0xFF405060u, captions[i]);
    buttons.save(out, "GRP\\KankyoB1.mvg");

    // Pieces in pairs: a long one and its short continuation below it.
    const char* const explanations[8] = {"次に起動したときの画面の大きさです", "(再起動で有効)", "会話の文字が出る速さです",
                                         "(1～4)", "音楽の音量です", "(0～9)", "効果音と決定音の音量です", "(0～9)"};
    sample::Picture text(512, 256, 0x00000000u);
    for (int i = 0; i < 8; ++i) {
        text.fillRect(0, 28 * i, i % 2 ? 256 : 512, 28, 0xFF182838u);
        text.label(8, 28 * i + 6, explanations[i], 0xFFE0E0E0u);
    }
    text.save(out, "GRP\\envExpString.mvg");

    sample::Picture test(512, 256, 0x00000000u);
    buttonCells(test, 76, "戻る (試験)", 0, true);
    test.save(out, "GRP\\dmy\\dmy_btn.bmp");
}
