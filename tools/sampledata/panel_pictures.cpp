// Pictures of the map's unit panels and their pop-ups: the four panels' backs, buttons, boxes and
// labels, the squadron and ship pop-ups, the quick-view and small-view pictures of every sample
// ship and aircraft type, the commanders' small faces, and the map tooltips' frames and base
// conditions.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "app/button_layout.h"
#include "sampledata/master_ids.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

using sample::kindColour;
using sample::Picture;

std::string numbered(const char* pattern, int n) {
    char path[96];
    std::snprintf(path, sizeof path, pattern, n);
    return path;
}

// A button row's first `cells` state cells, stacked downward or side by side.
void buttonStateCells(Picture& p, int layoutIndex, const std::string& name, int kind, int cells, bool vertical) {
    const ButtonLayout* l = buttonLayoutAt(layoutIndex);
    sample::buttonStates(p, l->sourceX, l->sourceY, l->width, l->height, sample::shade(kindColour(kind), 0.8), name, cells, vertical);
}

// A panel's back sheet: the nine frame tiles (the last one wraps to the second tile row), the
// buttons' cells and the title.
struct BackButton {
    int layout;
    const char* name;
};
void savePanelBack(sample::DataWriter& out, const char* path, std::initializer_list<BackButton> buttons, int titleY, const char* title) {
    Picture back(512, 512, 0xFF000000u);
    // Tile i is column i % 3, row i / 3 of the frame; each face differs by a shade too faint to
    // see, so a test can still tell which tile is drawn where.
    for (int i = 0; i < 9; ++i) {
        const int x = i < 8 ? i * 64 : 0, y = i < 8 ? 0 : 64, column = i % 3, row = i / 3;
        back.fillRect(x, y, 64, 64, 0xFF1C2C3Cu + static_cast<uint32_t>(i));
        const uint32_t edge = 0xFF8098B0u, shadow = 0xFF0C141Cu;
        if (row == 0) back.fillRect(x, y + 4, 64, 3, edge), back.fillRect(x, y, 64, 4, shadow);
        if (row == 2) back.fillRect(x, y + 57, 64, 3, edge), back.fillRect(x, y + 60, 64, 4, shadow);
        if (column == 0) back.fillRect(x + 4, y + (row == 0 ? 4 : 0), 3, row == 1 ? 64 : 60, edge), back.fillRect(x, y, 4, 64, shadow);
        if (column == 2) back.fillRect(x + 57, y + (row == 0 ? 4 : 0), 3, row == 1 ? 64 : 60, edge), back.fillRect(x + 60, y, 4, 64, shadow);
    }
    int kind = 0;
    for (const BackButton& b : buttons) {
        buttonStateCells(back, b.layout, b.name, kind, 3, true);
        kind += 3;
    }
    sample::bevelButton(back, 0, titleY, 256, 48, 0xFF705020u, sample::Bevel::Raised, title, 0xFFFFF0C0u);
    back.save(out, path, false);
}

// Rows of labelled cells of one size in column x.
void labelColumn(Picture& p, int x, int y, int w, int h, std::initializer_list<const char*> labels, int kind) {
    int row = 0;
    for (const char* text : labels) {
        p.cell(x, y + row * h, w, h, kindColour(kind + row), text);
        ++row;
    }
}

// A box background with the field names left of where the panel draws each figure.
struct FieldLabel {
    int x, y;
    const char* text;
};
void fieldLabels(Picture& p, int top, std::initializer_list<FieldLabel> labels) {
    for (const FieldLabel& l : labels) p.label(l.x, top + l.y, l.text, 0xFFB0C0D0u, 12);
}

// The formation background of each side (own above, enemy below) and the hover frame of one
// picture of the formation.
void saveFormationPictures(sample::DataWriter& out, const char* path, const char* framePath, int w, int h) {
    Picture formation(512, 512, 0xFF000000u);
    for (int half = 0; half < 2; ++half) {
        const int top = 256 * half;
        formation.fillRect(0, top, 512, 256, half == 0 ? 0xFF102850u : 0xFF401818u);
    }
    formation.save(out, path, false);
    Picture selection(w > 64 ? 128 : 64, h > 32 ? 64 : 32, 0x00000000u);
    selection.frame(0, 0, w, h, 0xFFFFE000u, 2);
    selection.save(out, framePath);
}

}  // namespace

SAMPLE_DATA(airGroupPanelPictures) {
    savePanelBack(out, "GRP\\KokShuB0.mvg", {{111, "決定"}, {112, "取消"}}, 416, "兵装転換");
    savePanelBack(out, "GRP\\KokuJoB0.mvg", {{103, "閉じる"}}, 272, "航空隊情報");
    savePanelBack(out, "GRP\\KokHenB0.mvg", {{104, "決定"}, {105, "取消"}}, 416, "航空隊再編成");

    Picture modes(256, 512, 0x00000000u);
    buttonStateCells(modes, 114, "兵装一", 0, 4, true);
    buttonStateCells(modes, 115, "兵装二", 4, 4, true);
    buttonStateCells(modes, 116, "兵装三", 8, 4, true);
    modes.save(out, "GRP\\KokShuB1.mvg");

    // Group A's half above, group B's below.
    Picture details(512, 512, 0xFF000000u);
    for (int half = 0; half < 2; ++half) {
        const int top = 256 * half;
        details.fillRect(0, top, 384, 256, half == 0 ? 0xFF1C2C3Cu : 0xFF2C1C3Cu);
        details.frame(0, top, 384, 256, 0xFF90A0B0u, 2);
        fieldLabels(details, top,
                    {{290, 58, "戦闘機"}, {290, 82, "艦爆"}, {290, 106, "艦攻"}, {290, 130, "陸攻"}, {290, 154, "偵察"},
                     {40, 163, "状態"}, {40, 187, "速度"}, {40, 210, "航続"}, {220, 180, "攻撃 防御"},
                     {200, 199, "対空"}, {200, 217, "対艦"}, {200, 235, "対地"}});
    }
    details.save(out, "GRP\\Kokhen01.mvg", false);

    saveFormationPictures(out, "GRP\\form_a.mvg", "GRP\\SelcQair.mvg", 96, 56);

    // Action_a, the mission and status labels, comes with the tooltips.

    Picture flags(64, 128, 0x00000000u);
    labelColumn(flags, 0, 0, 42, 32, {"日", "米", "英"}, 0);
    flags.save(out, "GRP\\Flag.mvg");

    Picture condition(128, 128, 0x00000000u);
    labelColumn(condition, 0, 0, 72, 20, {"発艦不能", "着艦不能", "発進不能", "着陸不能"}, 3);
    condition.save(out, "GRP\\airconditon.mvg");

    // Clear-selection cells, the transfer button, the two arrows and the selection mark.
    Picture arrows(512, 256, 0x00000000u);
    buttonStateCells(arrows, 109, "選択解除", 0, 4, false);
    buttonStateCells(arrows, 108, "移動", 4, 4, false);
    for (const int toRight : {1, 0}) {
        const int x = toRight ? 0 : 112;
        const double dir = toRight ? 1 : -1, cx = x + 56, cy = 92;
        arrows.cell(x, 64, 112, 56, toRight ? 0xFF208060u : 0xFF806020u, "");
        sample::fillPolygon(arrows, {{cx - 36 * dir, cy - 7}, {cx + 8 * dir, cy - 7}, {cx + 8 * dir, cy - 18}, {cx + 38 * dir, cy},
                                     {cx + 8 * dir, cy + 18}, {cx + 8 * dir, cy + 7}, {cx - 36 * dir, cy + 7}},
                            0xFFF0F0E0u);
    }
    arrows.cell(0, 120, 24, 24, 0xFFE0C000u, "選");
    arrows.save(out, "GRP\\kokhen02.mvg");
}

SAMPLE_DATA(fleetPanelPictures) {
    savePanelBack(out, "GRP\\KanJhoB0.mvg", {{96, "閉じる"}}, 272, "艦隊情報");

    Picture details(512, 512, 0xFF000000u);
    details.fillRect(0, 0, 384, 265, 0xFF1C2C3Cu);
    details.frame(0, 0, 384, 265, 0xFF90A0B0u, 2);
    details.frame(0, 80, 80, 80, 0xFF607080u);
    // The commander's name is drawn at size 16 from (144, 46), in a field that runs on to the
    // box's frame: its label stands before it, and nothing else in the picture lies in that row.
    // A name that would run past the frame stops the generator.
    constexpr int kNameX = 144, kNameSize = 16, kNameFieldEnd = 384 - 2;
    for (const sample::character::Name& c : sample::character::kNames)
        if (kNameX + details.textWidth(c.utf8, kNameSize) > kNameFieldEnd)
            throw std::length_error(std::string("commander name past the fleet panel's field: ") + c.utf8);
    // The first row of aircraft figures (from x 224 at y 71) lies just below the name: its
    // labels stand before it in a line, as the second row's (from x 280 at y 87) do.
    const char* const firstRow = "戦闘 艦爆 艦攻";
    fieldLabels(details, 0,
                {{88, 48, "司令官"}, {224 - 6 - details.textWidth(firstRow, 12), 72, firstRow}, {200, 90, "陸攻 偵察"}, {260, 111, "空母"},
                 {260, 127, "戦艦"}, {260, 143, "巡洋艦"}, {260, 159, "駆逐艦"}, {260, 175, "旗艦"}, {40, 177, "行動"},
                 {8, 201, "速度"}, {220, 196, "攻撃 防御"}, {200, 213, "対空"}, {200, 231, "対艦"}, {200, 249, "対地"}});
    details.save(out, "GRP\\KanJhoB1.mvg", false);

    saveFormationPictures(out, "GRP\\form_f.mvg", "GRP\\SelcQship.mvg", 48, 24);

    // Ship damage marks in column 0, squadron loss marks in column 48.
    Picture damage(128, 128, 0x00000000u);
    labelColumn(damage, 0, 0, 48, 32, {"小破", "中破", "大破", "沈没"}, 4);
    labelColumn(damage, 48, 0, 48, 32, {"損耗", "全滅"}, 8);
    damage.save(out, "GRP\\Damage.mvg");

    // Action_f, the fleet order labels, comes with the tooltips.

    for (int c = 0; c < sample::character::kCount; ++c) {
        Picture face(128, 128, 0x00000000u);
        face.cell(0, 0, 80, 80, sample::mix(kindColour(c), 0xFF000000u, 0.5), "");
        sample::officerPortrait(face, 0, 0, 80, kindColour(c));
        face.save(out, numbered("GRP\\face\\faceS_%03d.mvg", c));
    }
}

SAMPLE_DATA(unitPopupPictures) {
    // Each box in two strips of 432 x 224: the left half above, the right half below.
    auto popupFrame = [&](const char* path, const char* name, std::initializer_list<FieldLabel> labels) {
        Picture frame(512, 512, 0x00000000u);
        for (int strip = 0; strip < 2; ++strip) {
            const int top = 224 * strip;
            frame.fillRect(0, top, 432, 224, 0xFF182838u);
            frame.frame(0, top, 432, 224, 0xFFA0C0E0u, 2);
        }
        // The kind in the box's top right corner, clear of the fields and of the picture, which
        // covers x 176 to 688 from y 8 (the right half lies in the lower strip).
        frame.label(864 - 432 - 8 - frame.textWidth(name, 10), 224 + 4, name, 0xFF8090A0u, 10);
        // Labels are placed by box position; the right half's lie in the lower strip.
        for (const FieldLabel& l : labels) {
            const bool right = l.x >= 432;
            frame.label(right ? l.x - 432 : l.x, l.y + (right ? 224 : 0), l.text, 0xFFB0C0D0u, 12);
        }
        frame.save(out, path);
    };
    popupFrame("GRP\\KokPop01.mvg", "中隊",
               {{270, 10, "機数"}, {8, 147, "機種"}, {180, 147, "速度"}, {350, 146, "航続"}, {8, 174, "兵装"},
                {340, 174, "転換"}, {8, 201, "発着"}, {230, 201, "母艦"}, {700, 140, "攻撃 防御"}, {700, 161, "対空"},
                {700, 181, "対艦"}, {700, 201, "対地"}});
    popupFrame("GRP\\KanPop01.mvg", "艦",
               {{8, 147, "艦種"}, {180, 147, "速度"}, {130, 180, "戦闘"}, {330, 180, "艦爆"}, {530, 180, "艦攻"},
                {130, 200, "陸攻"}, {330, 200, "偵察"}, {700, 140, "攻撃 防御"}, {700, 161, "対空"}, {700, 181, "対艦"},
                {700, 201, "対地"}});

    Picture categories(128, 128, 0x00000000u);
    labelColumn(categories, 0, 0, 80, 16, {"戦闘機", "艦上爆撃機", "艦上攻撃機", "陸上攻撃機", "偵察機"}, 0);
    categories.save(out, "GRP\\Category_a.mvg");

    Picture arms(64, 64, 0x00000000u);
    labelColumn(arms, 0, 0, 48, 16, {"なし", "機銃", "爆弾", "魚雷"}, 5);
    arms.save(out, "GRP\\Arm.mvg");

    Picture variants(64, 64, 0x00000000u);
    labelColumn(variants, 0, 16, 48, 16, {"兵装一", "兵装二", "兵装三"}, 9);
    variants.save(out, "GRP\\ChangeArm.mvg");

    Picture landing(64, 32, 0x00000000u);
    labelColumn(landing, 0, 0, 48, 16, {"艦載", "陸上"}, 2);
    landing.save(out, "GRP\\LandingType.mvg");

    Picture homes(64, 128, 0x00000000u);
    labelColumn(homes, 0, 0, 64, 16, {"発艦不能", "着艦不能", "発進不能", "着陸不能", "母艦沈没", "基地壊滅"}, 3);
    homes.save(out, "GRP\\shipconditon.mvg");

    Picture classes(128, 128, 0x00000000u);
    labelColumn(classes, 0, 0, 80, 16, {"空母", "軽空母", "戦艦", "重巡洋艦", "軽巡洋艦", "駆逐艦", "特務艦"}, 0);
    classes.save(out, "GRP\\Category_f.mvg");

    Picture breaks(128, 128, 0x00000000u);
    labelColumn(breaks, 0, 0, 104, 24, {"小破", "中破", "大破", "沈没"}, 4);
    breaks.save(out, "GRP\\break0.mvg");

    Picture shipFlags(128, 64, 0x00000000u);
    labelColumn(shipFlags, 0, 0, 104, 24, {"発艦不能", "着艦不能"}, 7);
    shipFlags.save(out, "GRP\\break1.mvg");
}

namespace {

// A card in the type's colour (its corners and edges stay that colour, which tells types apart)
// with a dark silhouette over its middle.
void shipSide(Picture& p, double x, double y, double length, uint32_t ink) {
    const double u = length / 100.0;
    sample::fillPolygon(p, {{x, y + 12 * u}, {x + 100 * u, y + 10 * u}, {x + 95 * u, y + 20 * u}, {x + 5 * u, y + 20 * u}}, ink);
    sample::fillPolygon(p, {{x + 38 * u, y + 12 * u}, {x + 42 * u, y + 4 * u}, {x + 52 * u, y + 2 * u}, {x + 58 * u, y + 12 * u}}, ink);
    p.fillRect(static_cast<int>(x + 62 * u), static_cast<int>(y + 5 * u), std::max(1, static_cast<int>(6 * u)), static_cast<int>(7 * u) + 1, ink);
    for (double t : {18.0, 28.0, 74.0, 84.0})
        p.fillRect(static_cast<int>(x + t * u), static_cast<int>(y + 9 * u), std::max(1, static_cast<int>(7 * u)), static_cast<int>(3 * u) + 1, ink);
}

void aircraftSide(Picture& p, double x, double y, double length, uint32_t ink) {
    const double u = length / 100.0;
    sample::fillPolygon(p, {{x, y + 10 * u}, {x + 90 * u, y + 12 * u}, {x + 100 * u, y + 18 * u}, {x + 88 * u, y + 24 * u}, {x + 10 * u, y + 20 * u}}, ink);
    sample::fillPolygon(p, {{x, y + 10 * u}, {x - 2 * u, y - 6 * u}, {x + 10 * u, y - 4 * u}, {x + 18 * u, y + 12 * u}}, ink);
    sample::fillPolygon(p, {{x + 40 * u, y + 18 * u}, {x + 72 * u, y + 18 * u}, {x + 64 * u, y + 28 * u}, {x + 34 * u, y + 28 * u}}, ink);
}

void aircraftTop(Picture& p, double cx, double cy, double span, uint32_t ink) {
    const double u = span / 30.0;
    sample::fillPolygon(p, {{cx + 14 * u, cy}, {cx + 10 * u, cy - 2 * u}, {cx + 4 * u, cy - 2 * u}, {cx + 2 * u, cy - 15 * u}, {cx - 2 * u, cy - 15 * u},
                            {cx - 3 * u, cy - 2 * u}, {cx - 10 * u, cy - 2 * u}, {cx - 12 * u, cy - 6 * u}, {cx - 14 * u, cy - 6 * u},
                            {cx - 13 * u, cy}, {cx - 14 * u, cy + 6 * u}, {cx - 12 * u, cy + 6 * u}, {cx - 10 * u, cy + 2 * u},
                            {cx - 3 * u, cy + 2 * u}, {cx - 2 * u, cy + 15 * u}, {cx + 2 * u, cy + 15 * u}, {cx + 4 * u, cy + 2 * u}, {cx + 10 * u, cy + 2 * u}},
                        ink);
}

void card(Picture& p, int x, int y, int w, int h, uint32_t colour) {
    p.fillRect(x, y, w, h, colour);
    p.frame(x, y, w, h, sample::shade(colour, 0.55));
}

}  // namespace

SAMPLE_DATA(unitViewPictures) {
    // Picture numbers are the record numbers. A squadron's quick view pictures one, two and
    // three aircraft, one row each. The engagement panel writes a count above three ("×18") over
    // the three-aircraft row from (32, 21) to (56, 32): there the aircraft fly in a vic round it,
    // two abreast and the third below.
    for (int type = 1; type < sample::aircraft::kCount; ++type) {
        const uint32_t colour = kindColour(type), ink = sample::shade(colour, 0.35);
        Picture quick(128, 256, 0x00000000u);
        for (int row = 0; row < 2; ++row) {
            card(quick, 0, 56 * row, 96, 56, colour);
            for (int n = 0; n <= row; ++n) aircraftTop(quick, 48 + (n - row / 2.0) * 28, 56 * row + 30, 24, ink);
        }
        card(quick, 0, 112, 96, 56, colour);
        aircraftTop(quick, 16, 112 + 26, 22, ink);
        aircraftTop(quick, 80, 112 + 26, 22, ink);
        aircraftTop(quick, 48, 112 + 45, 18, ink);
        quick.save(out, numbered("GRP\\aircraftQV\\aircraftQV_%03d.mvg", type));
        Picture small(512, 128, 0x00000000u);
        card(small, 0, 0, 512, 128, colour);
        aircraftSide(small, 150, 40, 220, ink);
        // The pop-up draws the frame's "機数" caption and the squadron's count before the picture,
        // and the aircraft's name beside it: the picture's top left is clear for all three.
        small.fillRect(0, 0, 200, 36, 0x00000000u);
        small.save(out, numbered("GRP\\aircraftSV\\aircraftSV_%03d.mvg", type));
    }
    for (int id = 1; id < sample::ship::kCount; ++id) {
        const uint32_t colour = kindColour(id), ink = sample::shade(colour, 0.35);
        Picture quick(64, 32, 0x00000000u);
        card(quick, 0, 0, 48, 24, colour);
        shipSide(quick, 5, 6, 38, ink);
        quick.save(out, numbered("GRP\\shipQV\\shipQV_%03d.mvg", id));
        Picture small(512, 128, 0x00000000u);
        card(small, 0, 0, 512, 128, colour);
        shipSide(small, 70, 10, 400, ink);
        small.save(out, numbered("GRP\\shipSV\\shipSV_%03d.mvg", id));
    }
}
