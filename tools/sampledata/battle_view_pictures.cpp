// Pictures of the battle strip: the five backgrounds with their four bands (day, day in bad
// weather, night, night in bad weather), the white flash board, and picture number 1 of every
// unit and effect that the sample clips name (number 2 too for the aircraft: the American ones).
// Units and effects stand on transparency; each of an effect's cells is a different stage of
// it, so a frame shows which cell is up.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_view.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"

namespace {

using namespace battle_pictures;

constexpr int kImage = 1;            // the number every sample clip names
constexpr int kUsAircraftImage = 2;  // but the American aircraft's clips

struct Background {
    BattleViewKind kind;  // one kind that shows it
    const char* name;
};
const Background kBackgrounds[] = {
    {BattleViewKind::ShipGunFire, "砲撃"},       {BattleViewKind::ShipAAirShoot, "艦艇"},
    {BattleViewKind::AirDiveBomb, "急降下爆撃"}, {BattleViewKind::AirHBombing, "水平爆撃"},
    {BattleViewKind::AirDogFight, "空中戦"},
};

struct Band {
    uint32_t sky, sea;
    const char* name;
};
const Band kBands[4] = {
    {0xFF70A8E0u, 0xFF2060A0u, "昼"},
    {0xFF8890A0u, 0xFF405868u, "昼・悪天候"},
    {0xFF182850u, 0xFF081830u, "夜"},
    {0xFF282C38u, 0xFF101418u, "夜・悪天候"},
};

void background(sample::DataWriter& out, const Background& b) {
    sample::Picture p(1024, 1024, 0xFF000000u);
    for (int row = 0; row < 4; ++row) {
        const int top = 256 * row;
        const Band& band = kBands[row];
        const bool night = row >= 2, bad = row % 2 == 1;
        sample::verticalGradient(p, 0, top, 864, 160, sample::shade(band.sky, 0.7), sample::mix(band.sky, 0xFFFFFFFFu, night ? 0.05 : 0.3));
        sample::verticalGradient(p, 0, top + 160, 864, 96, sample::shade(band.sea, 1.2), sample::shade(band.sea, 0.6));
        p.fillRect(0, top + 160, 864, 1, sample::mix(band.sea, 0xFFFFFFFFu, 0.4));
        // Swell: short light dashes, denser towards the viewer.
        for (int i = 0; i < 120; ++i) {
            const int y = 166 + (i * 37) % 88, x = (i * 181 + y * 7) % 840;
            p.fillRect(x, top + y, 8 + y / 10, 1, sample::mix(band.sea, 0xFFFFFFFFu, 0.25));
        }
        if (night && !bad)
            for (int i = 0; i < 60; ++i) p.fillRect((i * 293) % 860, top + (i * 71) % 150, 1, 1, 0xFFE0E0F0u);
        // Clouds: a few in fair weather, a low deck in bad.
        const uint32_t cloud = night ? 0xFF303848u : bad ? 0xFF9098A0u : 0xFFF0F4F8u;
        for (int c = 0; c < (bad ? 9 : 4); ++c) {
            const double cx = 70 + c * (bad ? 88 : 200) + (c % 2) * 30, cy = top + (bad ? 36 + (c % 3) * 10 : 40 + (c % 2) * 30);
            for (int k = 0; k < 4; ++k) sample::fillDisc(p, cx + k * 18 - 27, cy - (k % 2) * 8, bad ? 26 : 16, cloud);
        }
        if (b.kind == BattleViewKind::ShipGunFire || b.kind == BattleViewKind::AirHBombing) {
            // A far island on the horizon.
            sample::fillPolygon(p, {{620, top + 160.0}, {660, top + 146.0}, {700, top + 140.0}, {760, top + 150.0}, {800, top + 160.0}},
                                night ? 0xFF101810u : sample::mix(0xFF305830u, band.sky, 0.4));
        }
    }
    p.save(out, cutbackPath(b.kind), false);
}

// A warship of the carrier war from the side, bow to the right, filling a 512 x 128 picture:
// the gunfire clips show a heavy cruiser (turrets fore and aft, a tower bridge, raked funnels),
// firing; the anti-aircraft clips a carrier (flight deck, island, guns along the deck edge).
void shipUnit(sample::DataWriter& out, const char* prefix, uint32_t colour, bool cruiser) {
    sample::Picture p(512, 128, 0x00000000u);
    const uint32_t dark = sample::shade(colour, 0.6), light = sample::shade(colour, 1.3);
    if (cruiser) {
        sample::fillPolygon(p, {{6, 92}, {40, 88}, {470, 84}, {508, 70}, {496, 102}, {470, 116}, {44, 116}}, colour);
        p.fillRect(44, 108, 426, 8, sample::shade(colour, 0.45));  // the waterline
        // Turrets, three forward (the middle one raised) and two aft, barrels outwards.
        for (const int x : {360, 400, 440, 100, 140}) {
            const int top = x == 400 ? 66 : 74, dir = x > 256 ? 1 : -1;
            sample::fillPolygon(p, {{x - 14.0, top + 12.0}, {x - 10.0, top + 0.0}, {x + 12.0, top + 0.0}, {x + 16.0, top + 12.0}}, light);
            p.fillRect(dir > 0 ? x + 10 : x - 38, top + 4, 28, 3, dark);
        }
        // The tower bridge, stepped, and its tripod mast.
        sample::fillPolygon(p, {{292, 86}, {294, 56}, {300, 56}, {302, 36}, {310, 30}, {326, 30}, {330, 44}, {336, 56}, {340, 86}}, light);
        p.fillRect(304, 40, 22, 4, dark);  // bridge windows
        sample::line(p, {312, 30}, {318, 6}, 2, dark);
        sample::line(p, {326, 30}, {318, 6}, 2, dark);
        // Two funnels raked aft.
        sample::fillPolygon(p, {{236, 86}, {246, 42}, {262, 42}, {258, 86}}, dark);
        sample::fillPolygon(p, {{196, 86}, {208, 50}, {222, 50}, {216, 86}}, dark);
        p.fillRect(150, 58, 3, 28, dark);  // the aft mast
        for (const int x : {398, 438, 478}) sample::fillDisc(p, x, 72, 7, 0xFFFFD060u);  // muzzle flashes
    } else {
        sample::fillPolygon(p, {{24, 74}, {492, 74}, {474, 116}, {44, 116}}, colour);
        p.fillRect(44, 108, 430, 8, sample::shade(colour, 0.45));  // the waterline
        // The flight deck, overhanging fore and aft, its centre line.
        p.fillRect(8, 64, 498, 10, light);
        for (int x = 20; x < 500; x += 24) p.fillRect(x, 68, 12, 1, dark);
        // The island on the starboard side: bridge, funnel and mast.
        sample::fillPolygon(p, {{330, 64}, {334, 40}, {362, 40}, {366, 64}}, colour);
        p.fillRect(336, 46, 24, 4, dark);
        sample::fillPolygon(p, {{352, 40}, {356, 22}, {370, 22}, {368, 40}}, dark);
        p.fillRect(344, 10, 2, 30, dark);
        // Anti-aircraft guns in their galleries below the deck edge, firing upwards.
        for (int x = 60; x < 480; x += 60) {
            p.fillRect(x - 6, 76, 12, 5, dark);
            sample::line(p, {x + 0.0, 76}, {x + 8.0, 62}, 1.5, dark);
            sample::fillDisc(p, x + 9, 60, 3, 0xFFFFD060u);
        }
    }
    p.save(out, picturePath(prefix, kImage));
}

// An aircraft from the side, nose to the right, in a 128 x 64 picture, in its side's paint and
// markings: Japanese dark green with the red disc, American blue-grey with the white star.
void aircraftUnit(sample::DataWriter& out, const char* prefix, bool american, bool bomber) {
    sample::Picture p(128, 64, 0x00000000u);
    const uint32_t colour = american ? (bomber ? 0xFF4A6480u : 0xFF405870u) : (bomber ? 0xFF56683Eu : 0xFF4A5E3Au);
    const uint32_t dark = sample::shade(colour, 0.55);
    sample::fillPolygon(p, {{8, 28}, {100, 26}, {118, 32}, {100, 40}, {20, 38}}, colour);  // fuselage
    sample::fillPolygon(p, {{8, 28}, {4, 10}, {16, 12}, {26, 30}}, colour);                  // fin
    sample::fillPolygon(p, {{50, 34}, {84, 34}, {76, 44}, {44, 44}}, dark);                   // wing
    sample::fillPolygon(p, {{70, 24}, {90, 24}, {94, 28}, {66, 28}}, 0xFF90B8D0u);            // canopy
    p.fillRect(118, 18, 3, 28, 0xFF303030u);                                                   // propeller
    if (american) {  // the star in its disc, with a bar each side
        p.fillRect(30, 30, 18, 5, 0xFFF0F0F0u);
        sample::fillDisc(p, 39, 32.5, 6, 0xFF1C3068u);
        std::vector<sample::Point> star;
        for (int k = 0; k < 10; ++k) {
            const double a = -3.14159265358979 / 2 + k * 3.14159265358979 / 5, r = k % 2 ? 2.2 : 5.5;
            star.push_back({39 + r * std::cos(a), 32.5 + r * std::sin(a)});
        }
        sample::fillPolygon(p, star, 0xFFF8F8F8u);
    } else {  // the red disc with a white edge
        sample::fillDisc(p, 40, 32.5, 6, 0xFFF0F0F0u);
        sample::fillDisc(p, 40, 32.5, 4.5, 0xFFC81E1Eu);
    }
    if (bomber) p.fillRect(56, 44, 20, 5, 0xFF303030u);                                       // the bomb under it
    p.save(out, picturePath(prefix, american ? kUsAircraftImage : kImage));
}

// Eight 64 x 64 cells, four a row, as the sample clips' strips have them, one stage of the
// effect each: it grows for five cells and fades over the last three.
enum class Effect { Flash, Flak, Splash, Fireball, Tracer, Sparks };
void effectStrip(sample::DataWriter& out, const char* prefix, Effect effect) {
    sample::Picture p(256, 128, 0x00000000u);
    for (int i = 0; i < 8; ++i) {
        const double cx = 64 * (i % 4) + 32, cy = 64 * (i / 4) + 32, grow = std::min(i + 1, 5) / 5.0;
        const double fade = i < 5 ? 1.0 : (8 - i) / 4.0;
        const uint32_t alpha = static_cast<uint32_t>(255 * fade) << 24;
        switch (effect) {
            case Effect::Flash:
                sample::fillDisc(p, cx, cy, 28 * grow, alpha | 0xFF8020u);
                sample::fillDisc(p, cx, cy, 18 * grow, alpha | 0xFFD040u);
                sample::fillDisc(p, cx, cy, 8 * grow, alpha | 0xFFFFE0u);
                break;
            case Effect::Flak:
                for (int k = 0; k < 4; ++k)
                    sample::fillDisc(p, cx - 10 + 7 * k, cy - 6 + (k % 2) * 10, 8 + 10 * grow - 2 * k, alpha | 0x282828u);
                if (i < 2) sample::fillDisc(p, cx, cy, 8, 0xFFFFC040u);
                break;
            case Effect::Splash:
                sample::fillPolygon(p, {{cx - 10 - 8 * grow, cy + 30}, {cx - 6, cy + 30 - 58 * grow}, {cx + 6, cy + 30 - 58 * grow}, {cx + 10 + 8 * grow, cy + 30}},
                                    alpha | 0xE8F0F8u);
                sample::fillDisc(p, cx, cy + 30 - 56 * grow, 8 * grow + 2, alpha | 0xFFFFFFu);
                break;
            case Effect::Fireball:
                sample::fillDisc(p, cx, cy - 4, 30 * grow, alpha | 0x383030u);
                sample::fillDisc(p, cx, cy, 24 * grow, alpha | 0xE04010u);
                sample::fillDisc(p, cx, cy + 2, 14 * grow, alpha | 0xFFC030u);
                break;
            case Effect::Tracer:
                for (int k = 0; k < 3; ++k)
                    sample::line(p, {cx - 28 + 10 * k, cy - 8 + 8 * k}, {cx - 28 + 10 * k + 40 * grow, cy - 8 + 8 * k - 6 * grow}, 2, alpha | 0xFFF080u);
                break;
            case Effect::Sparks:
                for (int k = 0; k < 8; ++k) {
                    const double a = k * 3.14159265358979 / 4 + i * 0.3;
                    sample::line(p, {cx, cy}, {cx + 26 * grow * std::cos(a), cy + 26 * grow * std::sin(a)}, 2, alpha | 0xFFE060u);
                }
                sample::fillDisc(p, cx, cy, 6, alpha | 0xFFFFFFu);
                break;
        }
    }
    p.save(out, picturePath(prefix, kImage));
}

}  // namespace

SAMPLE_DATA(battleViewPictures) {
    for (const Background& b : kBackgrounds) background(out, b);

    sample::Picture flash(512, 256, 0xFFFFFFFFu);
    flash.save(out, kFlashBoard, false);

    shipUnit(out, unitPrefix(BattleViewKind::ShipGunFire), 0xFF606870u, true);
    shipUnit(out, unitPrefix(BattleViewKind::ShipAAirShoot), 0xFF707880u, false);
    for (const bool american : {false, true}) {
        aircraftUnit(out, unitPrefix(BattleViewKind::AirDiveBomb), american, true);
        aircraftUnit(out, unitPrefix(BattleViewKind::AirDogFight), american, false);
    }

    effectStrip(out, kGunFire, Effect::Flash);
    effectStrip(out, kAntiAircraft, Effect::Flak);
    effectStrip(out, kWaterBurst, Effect::Splash);
    effectStrip(out, kExplosion, Effect::Fireball);
    effectStrip(out, kMachineGun, Effect::Tracer);
    effectStrip(out, kShootBurst, Effect::Sparks);

    // The sun's glint: a soft pale oval.
    sample::Picture light(128, 64, 0x00000000u);
    for (int k = 0; k < 6; ++k) {
        sample::Picture& q = light;
        const double r = 30 - 5 * k;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                const double dx = (x + 0.5 - 64) / 2.0, dy = y + 0.5 - 32;
                if (dx * dx + dy * dy <= r * r) q.fillRect(x, y, 1, 1, (static_cast<uint32_t>(40 + 36 * k) << 24) | 0xFFF0A0u);
            }
    }
    light.save(out, picturePath(kReflectedLight, kImage));

    sample::Picture bomb(16, 32, 0x00000000u);
    sample::fillPolygon(bomb, {{8, 31}, {12, 24}, {12, 8}, {8, 4}, {4, 8}, {4, 24}}, 0xFF303030u);
    bomb.fillRect(3, 0, 10, 3, 0xFF505050u);
    bomb.fillRect(7, 2, 2, 4, 0xFF505050u);
    bomb.save(out, picturePath(kDropBomb, kImage));
}
