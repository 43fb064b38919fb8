// Pictures of the engagement panel: the battle backgrounds of every pairing, the formation
// pictures, the parts sheet (skip button, count row labels, captions, side marks), the damage
// and loss marks, the base pictures and the ship and aircraft quick views.
#include <cstdio>
#include <string>

#include "app/button_layout.h"
#include "battle/battle_setup.h"
#include "sampledata/master_ids.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

constexpr int kScenario = 1;
// What a side's power is measured against, by the other side's kind: fleet, air group, base.
const char* const kAgainst[3] = {"対艦", "対空", "対地"};
const char* const kBaseDamage[4] = {"小破", "中破", "大破", "壊滅"};

std::string numbered(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

SAMPLE_DATA(battleBackgrounds) {
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            // Seen from above: open sea, an air group's pairing over a paler sea under cloud, a
            // base's side with its island.
            sample::Picture p(1024, 1024, 0xFF101828u);
            const uint32_t sea = a == 1 || b == 1 ? 0xFF2A5E8Eu : 0xFF1C4A7Au;
            sample::verticalGradient(p, 0, 0, 896, 640, sample::shade(sea, 1.15), sample::shade(sea, 0.75));
            for (int i = 0; i < 160; ++i) {
                const int y = (i * 53 + 7 * (3 * a + b)) % 636, x = (i * 211 + y * 3) % 880;
                p.fillRect(x, y, 10 + (i % 3) * 4, 1, sample::mix(sea, 0xFFFFFFFFu, 0.2));
            }
            if (a == 2) sample::fillPolygon(p, {{0, 330}, {120, 340}, {220, 420}, {260, 540}, {200, 640}, {0, 640}}, 0xFF4C7C3Cu);
            if (b == 2) sample::fillPolygon(p, {{896, 40}, {760, 50}, {680, 120}, {660, 230}, {720, 300}, {896, 310}}, 0xFF4C7C3Cu);
            p.frame(0, 0, 896, 640, 0xFF0C1420u, 2);
            p.save(out, formatBattleBackgroundName(kScenario, a, b), false);
        }
}

// The fleet's and the air group's formation pictures come with their information panels.
SAMPLE_DATA(formationPictures) {
    {
        const int kind = 2;  // a base
        sample::Picture p(512, 512, 0x00000000u);
        for (int band = 0; band < 2; ++band) {
            p.fillRect(0, band * 256, 512, 256, (sample::kindColour(kind + 4 * band) & 0x00FFFFFFu) | 0x60000000u);
            p.frame(0, band * 256, 512, 256, 0xFFFFFFFFu, 2);
        }
        p.save(out, formationPictureName(kind));
    }
}

SAMPLE_DATA(battleParts) {
    sample::Picture p(1024, 512, 0x00000000u);
    const ButtonLayout* skip = buttonLayoutAt(74);
    sample::buttonStates(p, skip->sourceX, skip->sourceY, skip->width, skip->height, 0xFF3C5878u, "スキップ", 4);
    // The fifth cell, never shown, as the normal one.
    sample::bevelButton(p, skip->sourceX + 4 * skip->width, skip->sourceY, skip->width, skip->height, 0xFF3C5878u,
                        sample::Bevel::Raised, "スキップ");
    const char* const shipRows[6] = {"空母", "戦艦", "重巡", "軽巡", "駆逐", "その他"};
    const char* const aircraftRows[5] = {"戦闘機", "艦爆", "艦攻", "陸攻", "偵察機"};
    for (int side = 0; side < 2; ++side) {
        const std::string who = side == 0 ? "味方 " : "敵 ";
        for (int k = 0; k < 6; ++k) p.cell(0, (side == 0 ? 32 : 140) + 18 * k, 240, 18, sample::kindColour(side), who + shipRows[k]);
        for (int k = 0; k < 5; ++k) p.cell(0, (side == 0 ? 248 : 338) + 18 * k, 296, 18, sample::kindColour(side + 4), who + aircraftRows[k]);
    }
    // Captions by the other side's kind: 428 fleet, 446 base, 464 air group.
    const int captionY[3] = {428, 464, 446};
    for (int kind = 0; kind < 3; ++kind)
        for (int c = 0; c < 4; ++c)
            p.cell(104 * c, captionY[kind], 104, 18, sample::kindColour(c + 2), std::string(kAgainst[kind]) + (c % 2 ? "防御力" : "攻撃力"));
    const char* const nations[3] = {"日", "米", "英"};
    for (int n = 0; n < 3; ++n) p.cell(24 * n, 482, 24, 16, sample::kindColour(n + 1), nations[n]);
    p.save(out, "GRP\\battleParts.mvg");
}

SAMPLE_DATA(damageMarks) {
    // The ships' and squadrons' marks (Damage) come with the fleet information panel.
    sample::Picture bases(64, 128, 0x00000000u);
    for (int d = 1; d <= 4; ++d) bases.cell(0, 32 * (d - 1), 48, 32, (sample::kindColour(d + 1) & 0x00FFFFFFu) | 0xA0000000u, kBaseDamage[d - 1]);
    bases.save(out, "GRP\\DamageBase.mvg");
}

SAMPLE_DATA(engagementQuickViews) {
    for (int side = 0; side < 2; ++side) {
        sample::Picture p(256, 128, 0x00000000u);
        // An airfield on its island from above.
        p.fillRect(0, 0, 256, 128, 0xFF1C4A7Au);
        sample::fillPolygon(p, {{20, 100}, {40, 30}, {120, 12}, {220, 24}, {240, 90}, {170, 118}, {60, 120}}, 0xFF4C7C3Cu);
        sample::line(p, {60, 96}, {200, 36}, 12, 0xFF585C60u);
        sample::line(p, {60, 96}, {200, 36}, 1, 0xFFE0E0E0u);
        p.fillRect(90, 30, 24, 14, 0xFFC8C0A8u);
        p.fillRect(150, 86, 24, 14, 0xFFC8C0A8u);
        p.frame(0, 0, 256, 128, side == 0 ? 0xFF60A0E0u : 0xFFE06060u, 3);
        p.save(out, numbered("GRP\\baseQV_%03d.mvg", side + 1));
    }
    // The ships' and aircraft's quick views come with the pop-ups.
}
