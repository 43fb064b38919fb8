// The campaign map's own pictures: the frame sheet with its bars, plates, buttons, weather and
// minimap marks; the stage names; unit icons by nation, type and heading; base icons, hover and
// selection marks; menus, the search-order picture, help strips, night tile, search circle and
// the shade outside the search ranges.
#include <cmath>
#include <string>
#include <vector>

#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A button's three cells (normal, hover, pressed) side by side from (x, y).
void buttonCells(sample::Picture& p, int x, int y, int w, int h, uint32_t fill, const std::string& text) {
    sample::buttonStates(p, x, y, w, h, fill, text, 3);
}

// A bar or plate: a shaded strip with a light top edge and a dark bottom one.
void plate(sample::Picture& p, int x, int y, int w, int h, uint32_t face) {
    sample::verticalGradient(p, x, y, w, h, sample::shade(face, 1.3), sample::shade(face, 0.8));
    p.fillRect(x, y, w, 1, sample::shade(face, 1.8));
    p.fillRect(x, y + h - 1, w, 1, sample::shade(face, 0.4));
}

// The weather marks, clear to stormy.
void weatherMark(sample::Picture& p, int x, int y, int kind) {
    p.fillRect(x, y, 24, 24, 0xFF2A3850u);
    p.frame(x, y, 24, 24, 0xFF101820u);
    const uint32_t sun = 0xFFFFD040u, cloud = kind >= 4 ? 0xFF707880u : 0xFFE0E4E8u;
    if (kind <= 1) sample::fillDisc(p, x + (kind == 0 ? 12 : 9), y + (kind == 0 ? 12 : 9), kind == 0 ? 7 : 6, sun);
    if (kind >= 1) {
        const double cy = kind >= 3 ? y + 10 : y + 14;
        sample::fillDisc(p, x + 9, cy + 1, 4.5, cloud);
        sample::fillDisc(p, x + 14, cy - 1, 5.5, cloud);
        sample::fillDisc(p, x + 18, cy + 2, 3.5, cloud);
        p.fillRect(x + 6, static_cast<int>(cy) + 2, 14, 3, cloud);
    }
    if (kind == 3)
        for (int d = 0; d < 3; ++d) sample::line(p, {x + 8.0 + 4 * d, y + 16.0}, {x + 6.0 + 4 * d, y + 21.0}, 1.5, 0xFF60A0FFu);
    if (kind == 4) sample::fillPolygon(p, {{x + 13.0, y + 13.0}, {x + 9.0, y + 19.0}, {x + 12.0, y + 19.0}, {x + 10.0, y + 23.0}, {x + 16.0, y + 17.0}, {x + 13.0, y + 17.0}, {x + 15.0, y + 13.0}}, sun);
}

void frameSheet(sample::DataWriter& out) {
    sample::Picture p(1024, 1024, kClear);
    plate(p, 0, 0, 32, 40, 0xFF303848u);
    plate(p, 32, 0, 32, 40, 0xFF383048u);
    p.fillRect(0, 40, 8, 8, 0x80000000u);
    p.fillRect(8, 40, 8, 8, 0x80000000u);
    plate(p, 0, 48, 352, 32, 0xFF404860u);
    p.frame(0, 48, 352, 32, 0xFF202838u);
    // The right plate with the date's and clock's places marked; the numbers go over it.
    plate(p, 0, 80, 464, 32, 0xFF485060u);
    p.frame(0, 80, 464, 32, 0xFF202838u);
    p.label(144, 84, "年"), p.label(200, 84, "月"), p.label(272, 84, "日"), p.label(330, 84, "時"), p.label(378, 84, "分");
    plate(p, 0, 112, 144, 32, 0xFF405040u);
    buttonCells(p, 0, 144, 80, 80, 0xFF806020u, "メニュー");
    buttonCells(p, 0, 224, 40, 24, 0xFF205080u, "▲");
    buttonCells(p, 120, 224, 40, 24, 0xFF205080u, "▼");
    // The side scroll buttons: arrowheads drawn, the font has none pointing sideways.
    buttonCells(p, 0, 248, 24, 40, 0xFF205080u, "");
    buttonCells(p, 72, 248, 24, 40, 0xFF205080u, "");
    for (int c = 0; c < 3; ++c) {
        const double shift = c == 2 ? 1 : 0, lx = 24.0 * c + shift, rx = 72 + 24.0 * c + shift, y = 248 + shift;
        sample::fillPolygon(p, {{lx + 7, y + 20}, {lx + 16, y + 12}, {lx + 16, y + 28}}, kWhite);
        sample::fillPolygon(p, {{rx + 17, y + 20}, {rx + 8, y + 12}, {rx + 8, y + 28}}, kWhite);
    }
    // The view outline's source: distinct corners and edges.
    p.fillRect(0, 296, 80, 48, kClear);
    p.frame(0, 296, 80, 48, 0xFFFFFF00u);
    for (int cx : {0, 79})
        for (int cy : {296, 343}) p.fillRect(cx, cy, 1, 1, 0xFFFF8000u);
    sample::bevelButton(p, 0, 344, 112, 24, 0xFF506070u, sample::Bevel::Flat, "1/2倍");
    sample::bevelButton(p, 112, 344, 112, 24, 0xFF607050u, sample::Bevel::Flat, "等倍");
    const uint32_t marks[5] = {0xFF4080FFu, 0xFF80FFFFu, 0xFFFF4040u, 0xFFFFA040u, kWhite};
    for (int i = 0; i < 5; ++i) p.fillRect(224 + 3 * i, 344, 3, 3, marks[i]);
    buttonCells(p, 0, 368, 128, 24, 0xFF406040u, "航跡 非表示");
    buttonCells(p, 384, 368, 128, 24, 0xFF40A040u, "航跡 表示");
    buttonCells(p, 0, 392, 128, 24, 0xFF604040u, "索敵 切");
    buttonCells(p, 384, 392, 128, 24, 0xFFA04040u, "索敵 入");
    buttonCells(p, 0, 416, 64, 24, 0xFF404080u, "1/2");
    buttonCells(p, 384, 416, 64, 24, 0xFF4040C0u, "等倍");
    buttonCells(p, 0, 440, 128, 24, 0xFF208060u, "時計 進行");
    buttonCells(p, 384, 440, 128, 24, 0xFF802060u, "時計 停止");
    // Steel blue: the chosen speed's lit cell stands out against any of them.
    buttonCells(p, 0, 464, 48, 24, 0xFF3C5470u, "低");
    buttonCells(p, 192, 464, 48, 24, 0xFF44607Eu, "中");
    buttonCells(p, 384, 464, 48, 24, 0xFF4C6C8Cu, "高");
    plate(p, 0, 488, 272, 32, 0xFF504040u);
    p.frame(0, 488, 272, 32, 0xFF281818u);
    for (int w = 0; w < 5; ++w) weatherMark(p, 24 * w, 520, w);
    p.save(out, "GRP\\main00.mvg");

    sample::Picture names(256, 512, kClear);
    for (int stage = 1; stage <= 12; ++stage)
        names.label(4, 24 * (stage - 1) + 4, sample::actTitle(stage), 0xFFF0E0B0u);
    names.save(out, "GRP\\main01.mvg");
}

// Side colours: each nation's plates and silhouettes.
constexpr uint32_t kNationColour[3] = {0xFFB83232u, 0xFF3C6CC8u, 0xFF3C9A5Au};

// Top views pointing east (+x), about 40 pixels long: carrier, battleship, cruiser, destroyer.
const std::vector<sample::Point>& hull(int type) {
    static const std::vector<sample::Point> kHulls[4] = {
        {{-19, -5}, {17, -5}, {20, -3}, {20, 3}, {17, 5}, {-19, 5}},
        {{-17, -5}, {8, -5}, {20, 0}, {8, 5}, {-17, 5}, {-19, 0}},
        {{-15, -3.5}, {8, -3.5}, {18, 0}, {8, 3.5}, {-15, 3.5}, {-17, 0}},
        {{-11, -2.5}, {6, -2.5}, {14, 0}, {6, 2.5}, {-11, 2.5}, {-12, 0}},
    };
    return kHulls[type];
}

// Fighter, attack aircraft, bomber (twin-engined) and reconnaissance aircraft, nose east.
const std::vector<sample::Point>& airframe(int role) {
    static const std::vector<sample::Point> kFrames[4] = {
        {{14, 0}, {10, -2}, {4, -2}, {2, -14}, {-2, -14}, {-3, -2}, {-10, -2}, {-12, -6}, {-14, -6}, {-13, 0},
         {-14, 6}, {-12, 6}, {-10, 2}, {-3, 2}, {-2, 14}, {2, 14}, {4, 2}, {10, 2}},
        {{16, 0}, {12, -2.5}, {5, -2.5}, {3, -17}, {-2, -17}, {-3, -2.5}, {-12, -2}, {-14, -7}, {-17, -7}, {-15, 0},
         {-17, 7}, {-14, 7}, {-12, 2}, {-3, 2.5}, {-2, 17}, {3, 17}, {5, 2.5}, {12, 2.5}},
        {{18, 0}, {14, -3}, {6, -3}, {6, -10}, {9, -10}, {9, -12}, {5, -12}, {4, -20}, {-1, -20}, {-3, -3},
         {-14, -2.5}, {-16, -8}, {-19, -8}, {-17, 0}, {-19, 8}, {-16, 8}, {-14, 2.5}, {-3, 3}, {-1, 20}, {4, 20},
         {5, 12}, {9, 12}, {9, 10}, {6, 10}, {6, 3}, {14, 3}},
        {{15, 0}, {11, -2}, {3, -2}, {1, -18}, {-2, -18}, {-3, -2}, {-12, -1.5}, {-13, -5}, {-15, -5}, {-14, 0},
         {-15, 5}, {-13, 5}, {-12, 1.5}, {-3, 2}, {-2, 18}, {1, 18}, {3, 2}, {11, 2}},
    };
    return kFrames[role];
}

double headingAngle(int heading) { return 3.14159265358979 - heading * 3.14159265358979 / 8.0; }

// A shape with a dark outline, so it reads on sea, land and night alike.
void outlined(sample::Picture& p, const std::vector<sample::Point>& shape, uint32_t fill, uint32_t edge) {
    for (double dy : {-1.2, 0.0, 1.2})
        for (double dx : {-1.2, 0.0, 1.2}) {
            std::vector<sample::Point> moved = shape;
            for (sample::Point& q : moved) q.x += dx, q.y += dy;
            sample::fillPolygon(p, moved, edge);
        }
    sample::fillPolygon(p, shape, fill);
}

// A fleet's 64 by 64 icon: a round plate in its side's colour with the flagship's silhouette
// along the heading (sector 0 west, 4 north, 8 east, 12 south).
void shipIcon(sample::Picture& p, int x, int y, uint32_t side, int type, int heading) {
    const double cx = x + 32, cy = y + 32, a = headingAngle(heading);
    sample::fillDisc(p, cx, cy, 23, 0xFF101010u);
    sample::fillDisc(p, cx, cy, 22, sample::shade(side, 0.75));
    sample::ring(p, cx, cy, 21, 2, sample::mix(side, kWhite, 0.45));
    // The wake behind the stern.
    sample::line(p, {cx - 21 * std::cos(a), cy + 21 * std::sin(a)}, {cx - 12 * std::cos(a), cy + 12 * std::sin(a)}, 3, 0xFFE8F0F8u);
    outlined(p, sample::placed(hull(type), cx, cy, a), 0xFFD8DCE0u, 0xFF202020u);
    if (type == 0)  // the carrier's island on the starboard side
        sample::fillPolygon(p, sample::placed({{2, 3}, {8, 3}, {8, 5}, {2, 5}}, cx, cy, a), 0xFF505860u);
    else  // turrets fore and aft
        for (double t : {type == 3 ? 6.0 : 9.0, type == 3 ? -6.0 : -10.0}) {
            const std::vector<sample::Point> turret = sample::placed({{t, 0}}, cx, cy, a);
            sample::fillDisc(p, turret[0].x, turret[0].y, type == 1 ? 2.5 : 1.8, 0xFF505860u);
        }
}

// An air group's icon: the aircraft's silhouette in its side's colour on transparency.
void airIcon(sample::Picture& p, int x, int y, uint32_t side, int role, int heading) {
    std::vector<sample::Point> frame = airframe(role);
    for (sample::Point& q : frame) q.x *= 1.3, q.y *= 1.3;
    outlined(p, sample::placed(frame, x + 32, y + 32, headingAngle(heading)), sample::mix(side, kWhite, 0.25), 0xFF101010u);
}

// A base: a square field 40 pixels a side in its side's colour with a runway and hangars.
void baseIcon(sample::Picture& p, int x, int y, uint32_t side) {
    p.fillRect(x + 12, y + 12, 40, 40, 0xFF101010u);
    p.fillRect(x + 13, y + 13, 38, 38, sample::shade(side, 0.7));
    p.frame(x + 13, y + 13, 38, 38, sample::mix(side, kWhite, 0.45), 2);
    sample::line(p, {x + 18.0, y + 45.0}, {x + 46.0, y + 19.0}, 6, 0xFF505458u);
    sample::line(p, {x + 18.0, y + 45.0}, {x + 46.0, y + 19.0}, 1, 0xFFE0E0E0u);
    p.fillRect(x + 18, y + 18, 11, 7, 0xFFC8C0A8u);
    p.fillRect(x + 35, y + 39, 11, 7, 0xFFC8C0A8u);
}

void unitIconSheets(sample::DataWriter& out) {
    const char* const nations[3] = {"JP", "US", "UK"};
    for (int n = 0; n < 3; ++n)
        for (bool air : {false, true}) {
            sample::Picture p(512, 512, kClear);
            for (int type = 0; type < 4; ++type)
                for (int h = 0; h < 16; ++h) {
                    const int x = 64 * (h % 8), y = 128 * type + 64 * (h / 8);
                    if (air)
                        airIcon(p, x, y, kNationColour[n], type, h);
                    else
                        shipIcon(p, x, y, kNationColour[n], type, h);
                }
            p.save(out, std::string(air ? "GRP\\UAir" : "GRP\\UShip") + nations[n] + ".mvg");
        }

    sample::Picture bases(128, 128, kClear);
    for (int n = 0; n < 3; ++n) baseIcon(bases, n == 1 ? 64 : 0, n == 2 ? 64 : 0, kNationColour[n]);
    // Destroyed, drawn over the icon: craters, smoke and a red cross, clear elsewhere.
    for (const sample::Point c : {sample::Point{84, 84}, sample::Point{100, 96}, sample::Point{92, 106}})
        sample::fillDisc(bases, c.x, c.y, 6, 0xC0202020u);
    sample::line(bases, {74, 74}, {118, 118}, 5, 0xFFE02020u);
    sample::line(bases, {118, 74}, {74, 118}, 5, 0xFFE02020u);
    bases.save(out, "GRP\\UBase.mvg");

    sample::Picture marks(128, 64, kClear);
    marks.frame(0, 0, 64, 64, 0xFFFFE040u, 3);
    marks.frame(3, 3, 58, 58, 0x80FFE040u);
    marks.frame(64, 0, 64, 64, 0xFF40FF90u, 3);
    for (int cx : {64, 112})
        for (int cy : {0, 48}) marks.frame(cx, cy, 16, 16, 0xFF40FF90u, 4);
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
        sample::buttonStates(p, 0, y, 112, 32, fill, text, 4);
    };
    sample::Picture menu(512, 512, kClear);
    const char* const menuItems[11] = {"航空隊", "索敵", "命令", "-", "情報", "閉じる", "命令", "編成", "兵装", "情報", "航空隊"};
    for (int i = 0; i < 11; ++i) menuCells(menu, 32 * i, 0xFF385070u, std::string(menuItems[i]) == "-" ? "" : menuItems[i]);
    menu.save(out, "GRP\\Menu02.mvg");
    sample::Picture sub(512, 256, kClear);
    const char* const subItems[8] = {"移動", "艦隊攻撃", "基地攻撃", "-", "攻撃", "直衛", "-", "帰還"};
    for (int i = 0; i < 8; ++i) menuCells(sub, 32 * i, 0xFF507038u, std::string(subItems[i]) == "-" ? "" : subItems[i]);
    sub.save(out, "GRP\\Menu03.mvg");

    sample::Picture titles(128, 128, kClear);
    const char* const titleNames[3] = {"艦隊", "航空隊", "基地"};
    for (int i = 0; i < 3; ++i) {
        plate(titles, 0, 22 * i, 112, 22, sample::shade(sample::kindColour(i), 0.8));
        titles.frame(0, 22 * i, 112, 22, 0xFF101010u);
        titles.centredLabel(0, 22 * i, 112, 22, titleNames[i], 0xFFFFF0C0u);
    }
    titles.save(out, "GRP\\MenuTitle.mvg");

    // The sixteen sector marks side by side, the circle under them.
    sample::Picture search(1024, 256, kClear);
    // Each sector's mark: an arrow pointing out of the circle along the sector's bearing.
    for (int s = 0; s < 16; ++s) {
        const std::vector<sample::Point> arrow = {{18, 0}, {4, -10}, {4, -4}, {-14, -4}, {-14, 4}, {4, 4}, {4, 10}};
        outlined(search, sample::placed(arrow, 48 * s + 24, 24, headingAngle(s)), 0xE0FFD040u, 0xC0302000u);
    }
    sample::ring(search, 60, 108, 59, 2, 0xFF80C0FFu);
    sample::ring(search, 60, 108, 40, 1, 0x8080C0FFu);
    for (int s = 0; s < 16; ++s) {
        const double a = headingAngle(s);
        sample::line(search, {60 + 52 * std::cos(a), 108 - 52 * std::sin(a)}, {60 + 58 * std::cos(a), 108 - 58 * std::sin(a)}, 1.5, 0xFF80C0FFu);
    }
    search.save(out, "GRP\\sakutek0.mvg");

    // The help strips: row 0 of the fleet sheet is the frame, the others the captions.
    sample::Picture fleetHelp(512, 256, kClear);
    // Opaque, so the date bar under the strip does not show through.
    fleetHelp.fillRect(0, 0, 512, 28, 0xFF101820u);
    fleetHelp.frame(0, 0, 512, 28, 0xFFC0C0C0u, 2);
    const char* const fleetCaptions[7] = {"ユニットを選んでください", "艦隊への命令を選んでください", "航空隊を選んでください",
                                          "索敵する方角を選んでください", "艦隊の移動先を指定してください",
                                          "攻撃する敵艦隊を指定してください", "攻撃する敵基地を指定してください"};
    for (int c = 0; c < 7; ++c) fleetHelp.centredLabel(0, 28 * (c + 1), 512, 28, fleetCaptions[c], 0xFFFFE080u);
    fleetHelp.save(out, "GRP\\supportMess4Flt.mvg");
    sample::Picture airHelp(512, 256, kClear);
    const char* const airCaptions[7] = {"航空隊への命令を選んでください", "航空隊の移動先を指定してください", "攻撃目標を指定してください",
                                        "直衛する味方を指定してください", "目標を指定してください", "再編成する航空隊を選んでください",
                                        "航続距離を超えています"};
    for (int c = 0; c < 7; ++c) airHelp.centredLabel(0, 28 * c, 512, 28, airCaptions[c], 0xFFA0E0FFu);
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
