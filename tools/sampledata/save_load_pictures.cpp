// Pictures of the load and save screens: the screen picture, the page strips, the result mark
// and scenario 1's stage pictures for the slot cells. Button cells lie side by side.
#include <string>

#include "app/button_layout.h"
#include "sampledata/picture.h"

namespace {

// The cells of a button row, one per state, from its layout's source corner.
void buttonCells(sample::Picture& p, int layoutRow, const char* name) {
    const ButtonLayout* l = buttonLayoutAt(layoutRow);
    for (int c = 0; c < 3; ++c) p.button(l->sourceX + c * l->width, l->sourceY, l->width, l->height, c, name);
}

}  // namespace

SAMPLE_DATA(saveLoadScreens) {
    // Both screens share these; their button rows have the same source corners.
    sample::Picture screen(1024, 512, 0x00000000u);
    screen.frameTiles(0, 0, 64);
    buttonCells(screen, 117, "戻る");
    screen.plate(0, 320, 256, 48, "セーブ・ロード");
    // The dimming cell lies over every cell but the chosen one: black at about a third, so a
    // dimmed slot's words still read.
    screen.fillRect(0, 368, 288, 128, 0x58000000u);
    screen.frame(0, 368, 288, 128, 0x80000000u);
    screen.fillRect(288, 368, 168, 32, sample::Picture::kWindowBody);
    screen.bevel(288, 368, 168, 32, sample::Picture::kFrameDark, sample::Picture::kFrameLight);
    screen.label(288 + 72, 368 + 8, "/", 0xFFFFFFFFu, 16);
    screen.label(288 + 8, 368 + 8, "頁", 0xFFFFFFFFu, 16);
    screen.save(out, "GRP\\SaveB0.mvg");

    sample::Picture strips(4096, 256, 0x00000000u);
    buttonCells(strips, 118, "▲ 前のページ");
    buttonCells(strips, 119, "▼ 次のページ");
    strips.save(out, "GRP\\SaveScro.mvg");

    sample::Picture mark(128, 128, 0x00000000u);
    // A seal stamped on a finished stage's slot: red letters and rim on pale paper, edged in
    // dark, so that it reads on every stage's cell colour, the red ones too.
    mark.fillRect(0, 0, 80, 80, 0xFF201010u);
    mark.fillRect(2, 2, 76, 76, 0xFFFFF0DCu);
    mark.frame(4, 4, 72, 72, 0xFFC02020u, 4);
    mark.frame(12, 12, 56, 56, 0xFFC02020u, 1);
    mark.centredLabel(0, 0, 80, 80, "終了", 0xFFC02020u);
    mark.save(out, "GRP\\SaveResult.mvg");

    // Stage s (0-based) at ((s / 7) * 288, (s mod 7) * 128); the empty slot below the first column.
    sample::Picture stages(1024, 1024, 0x00000000u);
    for (int s = 0; s < 12; ++s) {
        const int x = s / 7 * 288, y = s % 7 * 128;
        stages.fillRect(x, y, 288, 128, sample::kindColour(s));
        stages.bevel(x, y, 288, 128, sample::mix(sample::kindColour(s), 0xFFFFFFFFu, 120), sample::mix(sample::kindColour(s), 0xFF000000u, 120), 2);
        // Between the saving time along the top and the game time along the bottom.
        stages.label(x + 8, y + 40, sample::actTitle(s + 1), 0xFFFFFFFFu, 25);
    }
    stages.fillRect(0, 896, 288, 128, 0xFF3A4450u);
    stages.bevel(0, 896, 288, 128, 0xFF6A7480u, 0xFF1A2028u, 2);
    stages.label((288 - stages.textWidth("空き", 25)) / 2, 896 + (128 - 25) / 2, "空き", 0xFFE8E8E8u, 25);
    stages.save(out, "GRP\\SaveSlot01.mvg");
}
