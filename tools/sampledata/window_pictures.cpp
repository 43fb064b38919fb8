// Pictures of the message window and the log window: the message frame, the log page's sheet
// with its close button, the two scroll strips, and the large faces of the sample characters.
#include <string>

#include "app/button_layout.h"
#include "panels/message_text.h"
#include "sampledata/master_ids.h"
#include "sampledata/picture.h"

namespace {

const char* const kStateNames[4] = {"通常", "選択", "押下", "無効"};

// A button row's state cells stacked downward.
void columnCells(sample::Picture& p, int row, const std::string& name, int kind, int cells) {
    const ButtonLayout* l = buttonLayoutAt(row);
    for (int c = 0; c < cells; ++c)
        p.cell(l->sourceX, l->sourceY + c * l->height, l->width, l->height, sample::kindColour(kind + c), name + " " + kStateNames[c]);
}

}  // namespace

SAMPLE_DATA(windowPictures) {
    // The 800 x 142 frame in two strips: 512 wide on top, the right 288 below it.
    sample::Picture frame(512, 512, 0x00000000u);
    for (int strip = 0; strip < 2; ++strip) {
        const int w = strip == 0 ? 512 : 288, top = strip * 142;
        frame.fillRect(0, top, w, 142, 0xFF182838u);
        frame.frame(0, top, w, 142, 0xFFA0C0E0u, 3);
        frame.label(8, top + 120, strip == 0 ? "伝令枠 左" : "伝令枠 右", 0xFF8090A0u);
    }
    frame.save(out, "GRP\\MesWaku0.mvg");

    // Frame tiles, the close button's cells, the title and the page label.
    sample::Picture back(512, 512, 0xFF000000u);
    const char* const tiles[9] = {"左上", "上", "右上", "左", "中", "右", "左下", "下", "右下"};
    for (int i = 0; i < 9; ++i) back.cell(i < 8 ? i * 64 : 0, i < 8 ? 0 : 64, 64, 64, 0xFF283848u, tiles[i]);
    columnCells(back, 129, "閉じる", 0, 3);
    back.cell(0, 272, 256, 48, 0xFF806020u, "通信記録");
    back.cell(0, 320, 168, 32, 0xFF405060u, "頁　　／");
    back.save(out, "GRP\\LogB0.mvg", false);

    sample::Picture scroll(1024, 256, 0x00000000u);
    columnCells(scroll, 130, "新しい記録へ ▲", 2, 4);
    columnCells(scroll, 131, "古い記録へ ▼", 6, 4);
    scroll.save(out, "GRP\\LogScro.mvg");

    for (const int c : sample::character::kNamed) {
        sample::Picture face(256, 256, 0x00000000u);
        face.cell(0, 0, 160, 160, sample::kindColour(c), "顔 " + std::to_string(c));
        face.save(out, largeFacePictureName(c));
    }
}
