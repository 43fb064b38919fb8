// Pictures of the battle strip: the five backgrounds with their four bands (day, day in bad
// weather, night, night in bad weather), the white flash board, and picture number 1 of every
// unit and effect that the sample clips name. Units and effects stand on transparency; every
// effect cell carries its number so a frame shows which cell is up.
#include <string>

#include "battle/battle_view.h"
#include "sampledata/picture.h"

namespace {

using namespace battle_pictures;

constexpr int kImage = 1;  // the number every sample clip names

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
        p.fillRect(0, top, 864, 160, kBands[row].sky);
        p.fillRect(0, top + 160, 864, 96, kBands[row].sea);
        p.frame(0, top, 864, 256, 0xFFE0E0E0u, 2);
        p.label(12, top + 8, std::string(b.name) + " 背景 " + kBands[row].name, 0xFFFFFFFFu, 25);
    }
    p.save(out, cutbackPath(b.kind), false);
}

// A unit: a framed body on transparency with its name.
void unit(sample::DataWriter& out, const char* prefix, int w, int h, uint32_t colour, const std::string& name) {
    sample::Picture p(w, h, 0x00000000u);
    p.fillRect(0, h / 3, w, h - h / 3, colour);
    p.fillRect(w / 3, 0, w / 3, h / 3, colour);
    p.frame(0, 0, w, h, 0xFFFFFFFFu);
    p.centredLabel(0, h / 3, w, h - h / 3, name + " " + std::to_string(kImage));
    p.save(out, picturePath(prefix, kImage));
}

// Eight 64 x 64 cells, four a row, as the sample clips' strips have them.
void effectStrip(sample::DataWriter& out, const char* prefix, int colourKind, const std::string& name) {
    sample::Picture p(256, 128, 0x00000000u);
    p.grid(0, 0, 64, 64, 4, 2, sample::kindColour(colourKind),
           [&](int column, int row) { return name + " " + std::to_string(row * 4 + column + 1); });
    p.save(out, picturePath(prefix, kImage));
}

}  // namespace

SAMPLE_DATA(battleViewPictures) {
    for (const Background& b : kBackgrounds) background(out, b);

    sample::Picture flash(512, 256, 0xFFFFFFFFu);
    flash.label(8, 232, "閃光 432×256", 0xFFD0D0D0u);
    flash.save(out, kFlashBoard, false);

    unit(out, unitPrefix(BattleViewKind::ShipGunFire), 512, 128, 0xFF606870u, "砲撃中の艦");
    unit(out, unitPrefix(BattleViewKind::ShipAAirShoot), 512, 128, 0xFF707880u, "艦");
    unit(out, unitPrefix(BattleViewKind::AirDiveBomb), 128, 64, 0xFF506040u, "爆撃機");
    unit(out, unitPrefix(BattleViewKind::AirDogFight), 128, 64, 0xFF405070u, "戦闘機");

    effectStrip(out, kGunFire, 3, "砲火");
    effectStrip(out, kAntiAircraft, 4, "対空");
    effectStrip(out, kWaterBurst, 5, "水柱");
    effectStrip(out, kExplosion, 2, "爆発");
    effectStrip(out, kMachineGun, 6, "機銃");
    effectStrip(out, kShootBurst, 7, "被弾");

    sample::Picture light(128, 64, 0x00000000u);
    light.cell(0, 0, 128, 64, 0xC0FFF0A0u, "反射光");
    light.save(out, picturePath(kReflectedLight, kImage));

    sample::Picture bomb(16, 32, 0x00000000u);
    bomb.cell(0, 0, 16, 32, 0xFF303030u, "弾");
    bomb.save(out, picturePath(kDropBomb, kImage));
}
