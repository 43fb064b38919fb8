// The campaign map's own pictures: the frame sheet with its bars, plates, buttons, weather and
// minimap marks; the stage names; unit icons by nation, type and heading; base icons, hover and
// selection marks; menus, the search-order picture, help strips, night tile, search circle and
// the shade outside the search ranges.
#include <cmath>
#include <string>

#include "sampledata/picture.h"

namespace {

constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A button's three cells (normal, hover, pressed) side by side from (x, y).
void buttonCells(sample::Picture& p, int x, int y, int w, int h, uint32_t fill, const std::string& text) {
    const char* const states[3] = {"", "+", "*"};
    for (int c = 0; c < 3; ++c) {
        const uint32_t shade = c == 0 ? fill : c == 1 ? (fill | 0x00303030u) : (fill & 0xFF7F7F7Fu);
        p.cell(x + c * w, y, w, h, shade, text + states[c]);
    }
}

void frameSheet(sample::DataWriter& out) {
    sample::Picture p(1024, 1024, kClear);
    p.cell(0, 0, 32, 40, 0xFF303848u, "上");
    p.cell(32, 0, 32, 40, 0xFF383048u, "下");
    p.fillRect(0, 40, 8, 8, 0x80000000u);
    p.fillRect(8, 40, 8, 8, 0x80000000u);
    p.cell(0, 48, 352, 32, 0xFF404860u, "題名板");
    // The right plate with the date's and clock's places marked; the numbers go over it.
    p.cell(0, 80, 464, 32, 0xFF485060u, "");
    p.label(144, 84, "年"), p.label(200, 84, "月"), p.label(272, 84, "日"), p.label(330, 84, "時"), p.label(378, 84, "分");
    p.cell(0, 112, 144, 32, 0xFF405040u, "ボタン台");
    buttonCells(p, 0, 144, 80, 80, 0xFF806020u, "メニュー");
    buttonCells(p, 0, 224, 40, 24, 0xFF205080u, "▲");
    buttonCells(p, 120, 224, 40, 24, 0xFF205080u, "▼");
    buttonCells(p, 0, 248, 24, 40, 0xFF205080u, "左");
    buttonCells(p, 72, 248, 24, 40, 0xFF205080u, "右");
    // The view outline's source: distinct corners and edges.
    p.fillRect(0, 296, 80, 48, kClear);
    p.frame(0, 296, 80, 48, 0xFFFFFF00u);
    for (int cx : {0, 79})
        for (int cy : {296, 343}) p.fillRect(cx, cy, 1, 1, 0xFFFF8000u);
    p.centredLabel(0, 296, 80, 48, "視界枠");
    p.cell(0, 344, 112, 24, 0xFF506070u, "1/2倍");
    p.cell(112, 344, 112, 24, 0xFF607050u, "等倍");
    const uint32_t marks[5] = {0xFF4080FFu, 0xFF80FFFFu, 0xFFFF4040u, 0xFFFFA040u, kWhite};
    for (int i = 0; i < 5; ++i) p.fillRect(224 + 3 * i, 344, 3, 3, marks[i]);
    p.label(224, 348, "印", kWhite, 10);
    buttonCells(p, 0, 368, 128, 24, 0xFF406040u, "航跡 非表示");
    buttonCells(p, 384, 368, 128, 24, 0xFF40A040u, "航跡 表示");
    buttonCells(p, 0, 392, 128, 24, 0xFF604040u, "索敵 切");
    buttonCells(p, 384, 392, 128, 24, 0xFFA04040u, "索敵 入");
    buttonCells(p, 0, 416, 64, 24, 0xFF404080u, "1/2");
    buttonCells(p, 384, 416, 64, 24, 0xFF4040C0u, "等倍");
    buttonCells(p, 0, 440, 128, 24, 0xFF208060u, "時計 進行");
    buttonCells(p, 384, 440, 128, 24, 0xFF802060u, "時計 停止");
    buttonCells(p, 0, 464, 48, 24, 0xFF606020u, "低");
    buttonCells(p, 192, 464, 48, 24, 0xFF808020u, "中");
    buttonCells(p, 384, 464, 48, 24, 0xFFA0A020u, "高");
    p.cell(0, 488, 272, 32, 0xFF504040u, "速度台");
    for (int w = 0; w < 5; ++w) p.cell(24 * w, 520, 24, 24, sample::kindColour(w), "天" + std::to_string(w));
    p.save(out, "GRP\\main00.mvg");

    sample::Picture names(256, 512, kClear);
    for (int stage = 1; stage <= 12; ++stage)
        names.cell(0, 24 * (stage - 1), 256, 24, 0xFF283848u, "ステージ " + std::to_string(stage) + " の名");
    names.save(out, "GRP\\main01.mvg");
}

// A 64 by 64 icon: a filled square in the middle and a line from the centre along the heading
// (sector 0 west, 4 north, 8 east, 12 south).
void icon(sample::Picture& p, int x, int y, uint32_t fill, int heading, const std::string& text) {
    p.fillRect(x + 12, y + 12, 40, 40, fill);
    p.frame(x + 12, y + 12, 40, 40, kWhite);
    const double angle = 3.14159265358979 - heading * 3.14159265358979 / 8.0;
    for (int r = 0; r < 30; ++r)
        p.fillRect(x + 32 + static_cast<int>(std::lround(r * std::cos(angle))) - 1,
                   y + 32 - static_cast<int>(std::lround(r * std::sin(angle))) - 1, 2, 2, kWhite);
    p.label(x + 14, y + 14, text, kWhite, 10);
}

void unitIconSheets(sample::DataWriter& out) {
    const char* const nations[3] = {"JP", "US", "UK"};
    const char* const shipTypes[4] = {"空母", "戦艦", "巡洋", "駆逐"};
    const char* const airRoles[4] = {"戦闘", "攻撃", "爆撃", "偵察"};
    for (int n = 0; n < 3; ++n)
        for (bool air : {false, true}) {
            sample::Picture p(512, 512, kClear);
            for (int type = 0; type < 4; ++type)
                for (int h = 0; h < 16; ++h)
                    icon(p, 64 * (h % 8), 128 * type + 64 * (h / 8), (sample::kindColour(type + (air ? 4 : 0)) & 0xFFBFBFBFu),
                         h, std::string(air ? airRoles[type] : shipTypes[type]) + std::to_string(h));
            p.save(out, std::string(air ? "GRP\\UAir" : "GRP\\UShip") + nations[n] + ".mvg");
        }

    sample::Picture bases(128, 128, kClear);
    const char* const baseNations[3] = {"日基地", "米基地", "英基地"};
    for (int n = 0; n < 3; ++n) icon(bases, n == 1 ? 64 : 0, n == 2 ? 64 : 0, sample::kindColour(n + 1), 4, baseNations[n]);
    // Destroyed: a red cross over the icon, clear elsewhere.
    for (int i = 8; i < 56; ++i) {
        bases.fillRect(64 + i - 1, 64 + i - 1, 3, 3, 0xFFFF2020u);
        bases.fillRect(64 + 63 - i - 1, 64 + i - 1, 3, 3, 0xFFFF2020u);
    }
    bases.label(66, 66, "壊滅", kWhite, 10);
    bases.save(out, "GRP\\UBase.mvg");

    sample::Picture marks(128, 64, kClear);
    marks.frame(0, 0, 64, 64, 0xFFFFFF00u, 3);
    marks.label(4, 4, "注目", 0xFFFFFF00u, 10);
    marks.frame(64, 0, 64, 64, 0xFF00FF80u, 3);
    marks.label(68, 4, "選択", 0xFF00FF80u, 10);
    marks.save(out, "GRP\\SelIcon.mvg");
}

void menuSheets(sample::DataWriter& out) {
    sample::Picture system(512, 256, kClear);
    const char* const systemItems[7] = {"勝利条件", "記録", "セーブ", "ロード", "環境設定", "タイトルへ", "戻る"};
    for (int i = 0; i < 7; ++i) buttonCells(system, 0, 32 * i, 128, 32, 0xFF304878u, systemItems[i]);
    system.save(out, "GRP\\Menu04.mvg");

    // Menu02 and Menu03: 112 by 32 entries, one row each at the source y the menus' layouts
    // take, in the cells normal, hover, pressed and disabled (greyed).
    auto menuCells = [](sample::Picture& p, int y, uint32_t fill, const std::string& text) {
        buttonCells(p, 0, y, 112, 32, fill, text);
        p.cell(3 * 112, y, 112, 32, 0xFF505050u, text + "×");
    };
    sample::Picture menu(512, 512, kClear);
    const char* const menuItems[11] = {"航空隊", "索敵", "命令", "-", "情報", "閉じる", "命令", "編成", "兵装", "情報", "航空隊"};
    for (int i = 0; i < 11; ++i) menuCells(menu, 32 * i, 0xFF385070u, std::string("メ") + std::to_string(i) + menuItems[i]);
    menu.save(out, "GRP\\Menu02.mvg");
    sample::Picture sub(512, 256, kClear);
    const char* const subItems[8] = {"移動", "艦隊攻撃", "基地攻撃", "-", "攻撃", "直掩", "-", "帰還"};
    for (int i = 0; i < 8; ++i) menuCells(sub, 32 * i, 0xFF507038u, std::string("副") + std::to_string(i) + subItems[i]);
    sub.save(out, "GRP\\Menu03.mvg");

    sample::Picture titles(128, 128, kClear);
    const char* const titleNames[3] = {"艦隊", "航空隊", "基地"};
    for (int i = 0; i < 3; ++i) titles.cell(0, 22 * i, 112, 22, sample::kindColour(i), titleNames[i]);
    titles.save(out, "GRP\\MenuTitle.mvg");

    // The sixteen sector marks side by side, the circle under them.
    sample::Picture search(1024, 256, kClear);
    for (int s = 0; s < 16; ++s) search.cell(48 * s, 0, 48, 48, 0x80406080u, "扇" + std::to_string(s));
    search.frame(0, 48, 120, 120, 0xFF80C0FFu, 2);
    search.centredLabel(0, 48, 120, 120, "索敵円");
    search.save(out, "GRP\\sakutek0.mvg");

    // The help strips: row 0 of the fleet sheet is the frame, the others the captions.
    sample::Picture fleetHelp(512, 256, kClear);
    fleetHelp.frame(0, 0, 512, 28, 0xFFC0C0C0u, 2);
    for (int c = 183; c <= 189; ++c) fleetHelp.centredLabel(0, 28 * (c - 182), 512, 28, "説明 " + std::to_string(c), 0xFFFFE080u);
    fleetHelp.save(out, "GRP\\supportMess4Flt.mvg");
    sample::Picture airHelp(512, 256, kClear);
    for (int c = 190; c <= 196; ++c) airHelp.centredLabel(0, 28 * (c - 190), 512, 28, "説明 " + std::to_string(c), 0xFFA0E0FFu);
    airHelp.save(out, "GRP\\supportMess4Air.mvg");
}

void shadingPictures(sample::DataWriter& out) {
    sample::Picture night(8, 8, 0x60000020u);
    night.save(out, "GRP\\NightMap.mvg");

    // An opaque disc of radius 50 in the 200-pixel cell: scaled to 2R it clears radius R / 2,
    // the unit's search range.
    sample::Picture circle(256, 256, kClear);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const double dx = x + 0.5 - 100.0, dy = y + 0.5 - 100.0;
            if (dx * dx + dy * dy <= 50.0 * 50.0) circle.fillRect(x, y, 1, 1, kWhite);
        }
    circle.label(4, 210, "索敵円 半径50 (200×200)");
    circle.save(out, "GRP\\circle.mvg");

    sample::Picture shade(512, 512, 0x80000000u);
    shade.save(out, "GRP\\TEX_black_512.mvg");
}

}  // namespace

SAMPLE_DATA(campaignMapPictures) {
    frameSheet(out);
    unitIconSheets(out);
    menuSheets(out);
    shadingPictures(out);
}
