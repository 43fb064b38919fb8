// Pictures of the map tooltips: the six window frames (fleet, air group and base, own and
// enemy), with a caption beside every field, and the fleet order, air-group mission and base
// condition labels.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

struct Caption {
    int x, y;
    const char* text;
};

constexpr int kFrameWidth = 224;
constexpr uint32_t kCaptionColour = 0xFFB0C8E0u;

// A vertical rule between side-by-side fields, from y down h pixels.
struct Rule {
    int x, y, h;
};

// A frame as tall as its window (the rest of the 224 x 256 cell stays transparent).
void frameWindow(sample::DataWriter& out, int number, int height, bool enemy,
                 std::initializer_list<Caption> captions, std::initializer_list<Rule> rules = {}) {
    sample::Picture p(256, 256, 0x00000000u);
    sample::panelFrame(p, 0, 0, kFrameWidth, height, enemy ? 0xFF381418u : 0xFF142838u, enemy ? 0xFFC06060u : 0xFF60A0C0u);
    sample::verticalGradient(p, 4, 4, kFrameWidth - 8, 18, enemy ? 0xFF683038u : 0xFF305470u, enemy ? 0xFF401820u : 0xFF1C3448u);
    for (const Caption& c : captions) p.label(c.x, c.y, c.text, kCaptionColour, 12);
    for (const Rule& r : rules) p.fillRect(r.x, r.y, 1, r.h, enemy ? 0xFF905050u : 0xFF5088A8u);
    char name[32];
    std::snprintf(name, sizeof name, "GRP\\PopWin%02d.mvg", number);
    p.save(out, name);
}

// One label row: the filling spans every window the tooltips and panels cut from it, the
// word sits where all of them overlap (x 16 to 64).
void labelRow(sample::Picture& p, int row, int fillWidth, const char* word) {
    p.fillRect(0, row * 16, fillWidth, 16, sample::kindColour(row));
    p.frame(0, row * 16, fillWidth, 16, 0xFF000000u);
    p.centredLabel(16, row * 16, 48, 16, word);
}

}  // namespace

SAMPLE_DATA(tooltipPictures) {
    for (const bool enemy : {false, true}) {
        frameWindow(out, int{enemy}, 256, enemy,
                    // The aircraft counts stand side by side, each after its caption: rules
                    // between the fields keep a count from reading as the next caption's. The
                    // kinds run as the aircraft categories do: fighters, dive bombers (艦爆),
                    // torpedo bombers (艦攻), land attack aircraft, scouts.
                    {{8, 28, "速力"}, {112, 28, "行動"},
                     {44, 50, "戦闘"}, {100, 50, "艦爆"}, {156, 50, "艦攻"}, {100, 66, "陸攻"}, {156, 66, "偵察"},
                     {24, 90, "空母"}, {24, 106, "戦艦"}, {24, 122, "巡洋艦"}, {24, 138, "駆逐艦"}, {24, 154, "その他"},
                     {96, 180, "攻撃"}, {168, 180, "防御"}, {24, 197, "対空"}, {24, 215, "対艦"}, {24, 233, "対地"}},
                    {{41, 48, 16}, {97, 48, 32}, {153, 48, 32}, {209, 48, 32}});
        frameWindow(out, 2 + int{enemy}, 240, enemy,
                    {{8, 28, "速力"}, {112, 28, "任務"}, {40, 48, "燃料"},
                     {120, 74, "戦闘"}, {120, 90, "艦爆"}, {120, 106, "艦攻"}, {120, 122, "陸攻"}, {120, 138, "偵察"},
                     {96, 164, "攻撃"}, {168, 164, "防御"}, {24, 181, "対空"}, {24, 199, "対艦"}, {24, 217, "対地"}});
        frameWindow(out, 4 + int{enemy}, 216, enemy,
                    {{24, 28, "状態"},
                     {120, 50, "戦闘"}, {120, 66, "艦爆"}, {120, 82, "艦攻"}, {120, 98, "陸攻"}, {120, 114, "偵察"},
                     {96, 140, "攻撃"}, {168, 140, "防御"}, {24, 157, "対空"}, {24, 175, "対艦"}, {24, 193, "対地"}});
    }

    // Fleet orders -1 to 3 in rows 0 to 4; the tooltip cuts 64 x 16 from x 16, 8 or 0.
    sample::Picture orders(128, 128, 0x00000000u);
    const char* const kOrders[5] = {"待機", "移動", "艦戦", "基戦", "待機"};
    for (int row = 0; row < 5; ++row) labelRow(orders, row, 80, kOrders[row]);
    orders.save(out, "GRP\\Action_f.mvg");

    // Missions -1 to 6 in rows 0 to 7, cut from x 16 (x 0 for pursuit); the panels' maintenance
    // and re-arming labels sit to the right of the first two rows.
    sample::Picture missions(128, 128, 0x00000000u);
    const char* const kMissions[8] = {"待機", "移動", "攻撃", "直衛", "索敵", "合流", "帰還", "追尾"};
    for (int row = 0; row < 8; ++row) labelRow(missions, row, row < 2 ? 64 : 80, kMissions[row]);
    missions.cell(64, 0, 64, 16, 0xFF606060u, "整備");
    missions.cell(64, 16, 64, 16, 0xFF806040u, "換装");
    missions.save(out, "GRP\\Action_a.mvg");

    // Base damage 0 to 4.
    sample::Picture conditions(64, 128, 0x00000000u);
    const char* const kConditions[5] = {"健在", "小破", "中破", "大破", "壊滅"};
    for (int damage = 0; damage < 5; ++damage) conditions.cell(0, 16 * damage, 64, 16, sample::kindColour(damage + 3), kConditions[damage]);
    conditions.save(out, "GRP\\Condition.mvg");
}
