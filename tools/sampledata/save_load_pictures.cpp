// Pictures of the load and save screens: the screen picture, the page strips, the result mark
// and scenario 1's stage pictures for the slot cells. Button cells lie side by side.
#include <string>

#include "app/button_layout.h"
#include "sampledata/picture.h"

namespace {

const char* const kStateNames[3] = {"通常", "選択", "押下"};
const char* const kStageNumerals[12] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};

// The cells of a button row, one per state, from its layout's source corner.
void buttonCells(sample::Picture& p, int layoutRow, const char* name, int kind) {
    const ButtonLayout* l = buttonLayoutAt(layoutRow);
    for (int c = 0; c < 3; ++c)
        p.cell(l->sourceX + c * l->width, l->sourceY, l->width, l->height, sample::kindColour(kind + c),
               std::string(name) + " (" + kStateNames[c] + ")");
}

}  // namespace

SAMPLE_DATA(saveLoadScreens) {
    // Both screens share these; their button rows have the same source corners.
    sample::Picture screen(1024, 512, 0x00000000u);
    const char* const tiles[9] = {"左上", "上", "右上", "左", "中", "右", "左下", "下", "右下"};
    for (int i = 0; i < 8; ++i) screen.cell(i * 64, 0, 64, 64, 0xFF203040u, tiles[i]);
    screen.cell(0, 64, 64, 64, 0xFF203040u, tiles[8]);  // the ninth tile wraps to the next row
    buttonCells(screen, 117, "戻る", 0);
    screen.cell(0, 320, 256, 48, 0xFF806020u, "セーブ・ロード");
    // The dimming cell lies over every cell but the chosen one: half-transparent black.
    screen.fillRect(0, 368, 288, 128, 0x80000000u);
    screen.frame(0, 368, 288, 128, 0x80FFFFFFu);
    screen.label(8, 376, "減光", 0xC0FFFFFFu, 10);
    screen.cell(288, 368, 168, 32, 0xFF304860u, "");
    screen.label(288 + 72, 368 + 8, "/", 0xFFFFFFFFu, 16);
    screen.label(288 + 8, 368 + 8, "頁", 0xFFFFFFFFu, 16);
    screen.save(out, "GRP\\SaveB0.mvg");

    sample::Picture strips(4096, 256, 0x00000000u);
    buttonCells(strips, 118, "▲ 前のページ", 3);
    buttonCells(strips, 119, "▼ 次のページ", 6);
    strips.save(out, "GRP\\SaveScro.mvg");

    sample::Picture mark(128, 128, 0x00000000u);
    mark.fillRect(8, 8, 64, 64, 0xFFC02020u);
    mark.frame(0, 0, 80, 80, 0xFFFFE080u, 4);
    mark.centredLabel(0, 0, 80, 80, "終了", 0xFFFFE080u);
    mark.save(out, "GRP\\SaveResult.mvg");

    // Stage s (0-based) at ((s / 7) * 288, (s mod 7) * 128); the empty slot below the first column.
    sample::Picture stages(1024, 1024, 0x00000000u);
    for (int s = 0; s < 12; ++s) {
        const int x = s / 7 * 288, y = s % 7 * 128;
        stages.fillRect(x, y, 288, 128, sample::kindColour(s));
        stages.frame(x, y, 288, 128, 0xFFFFFFFFu);
        // Between the saving time along the top and the game time along the bottom.
        stages.label(x + 8, y + 40, std::string("第") + kStageNumerals[s] + "幕", 0xFFFFFFFFu, 25);
    }
    stages.cell(0, 896, 288, 128, 0xFF303030u, "空き");
    stages.save(out, "GRP\\SaveSlot01.mvg");
}
