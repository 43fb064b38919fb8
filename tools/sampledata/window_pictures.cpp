// Pictures of the message window and the log window: the message frame, the log page's sheet
// with its close button, the two scroll strips, and the large faces of the sample characters.
#include <string>

#include "app/button_layout.h"
#include "panels/message_text.h"
#include "sampledata/master_ids.h"
#include "sampledata/picture.h"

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
        sample::Picture face(256, 256, 0x00000000u);
        // An officer in his cap, in shades of the character's own colour.
        const uint32_t ground = sample::kindColour(c);
        face.fillRect(0, 0, 160, 160, ground);
        face.fillEllipse(80, 170, 70, 50, sample::mix(ground, 0xFF000000u, 150));   // shoulders
        face.fillRect(70, 100, 20, 24, 0xFFC09070u);                               // neck
        face.fillEllipse(80, 78, 30, 36, 0xFFE0B090u);                             // head
        face.fillRect(46, 38, 68, 18, 0xFFF0F0F0u);                                // cap
        face.fillRect(42, 54, 76, 6, 0xFF202020u);                                 // visor
        face.fillRect(74, 42, 12, 8, 0xFFE0C060u);                                 // badge
        face.fillRect(66, 76, 8, 3, 0xFF302010u);                                  // eyes
        face.fillRect(86, 76, 8, 3, 0xFF302010u);
        face.bevel(0, 0, 160, 160, sample::mix(ground, 0xFFFFFFFFu, 100), sample::mix(ground, 0xFF000000u, 100));
        face.note(4, 146, "顔 " + std::to_string(c));
        face.save(out, largeFacePictureName(c));
    }
}
