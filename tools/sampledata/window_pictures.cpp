// Pictures of the message window and the log window: the message frame, the log page's sheet
// with its close button, the two scroll strips, and the large faces of the sample characters.
#include <string>

#include "app/button_layout.h"
#include "panels/message_text.h"
#include "sampledata/master_ids.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

// A button row's state cells stacked downward.
void columnCells(sample::Picture& p, int row, const std::string& name, int cells) {
    const ButtonLayout* l = buttonLayoutAt(row);
    for (int c = 0; c < cells; ++c) p.button(l->sourceX, l->sourceY + c * l->height, l->width, l->height, c, name);
}

}  // namespace

SAMPLE_DATA(windowPictures) {
    // The 800 x 142 frame in two strips: 512 wide on top, the right 288 below it.
    sample::Picture whole(800, 142);
    whole.panel(0, 0, 800, 142, 0xFF1E3048u);  // a shade off the windows behind it
    sample::Picture frame(512, 512, 0x00000000u);
    frame.blit(whole, 0, 0, 512, 142, 0, 0);
    frame.blit(whole, 512, 0, 288, 142, 0, 142);
    frame.save(out, "GRP\\MesWaku0.mvg");

    // Frame tiles, the close button's cells, the title and the page label.
    sample::Picture back(512, 512, 0xFF000000u);
    back.frameTiles(0, 0, 64);
    columnCells(back, 129, "閉じる", 3);
    back.plate(0, 272, 256, 48, "通信記録");
    back.fillRect(0, 320, 168, 32, sample::Picture::kWindowBody);  // the page digits go between the labels
    back.bevel(0, 320, 168, 32, sample::Picture::kFrameDark, sample::Picture::kFrameLight);
    back.label(14, 328, "頁");  // the page digits come at 40 and 88
    back.label(74, 328, "／");
    back.save(out, "GRP\\LogB0.mvg", false);

    sample::Picture scroll(1024, 256, 0x00000000u);
    columnCells(scroll, 130, "新しい記録へ ▲", 4);
    columnCells(scroll, 131, "古い記録へ ▼", 4);
    scroll.save(out, "GRP\\LogScro.mvg");

    for (const int c : sample::character::kNamed) {
        // The figure alone on transparency: the face stands over the window's frame and, in
        // the log, over the entry above it.
        sample::Picture face(256, 256, 0x00000000u);
        sample::officerPortrait(face, 0, 0, 160, sample::kindColour(c));
        face.save(out, largeFacePictureName(c));
    }
}
