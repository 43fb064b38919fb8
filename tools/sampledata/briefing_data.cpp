// The briefing: its frame-and-buttons sheet, the click mark, and per sample stage a script with
// two pictures (stage 3 one). Stage 1 briefs the area to hold, stage 2 the enemy main force to
// sink, stage 3 the waters off the enemy base to hold. Lines keep to 13 characters: the click
// mark after a wait stands a character's width past the line's end, and after 14 the small
// layout's client edge cuts it.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/button_layout.h"
#include "platform/sjis.h"
#include "sampledata/picture.h"
#include "sampledata/picture_shapes.h"
#include "sampledata/stage_maps.h"
#include "sampledata/unit_layout.h"
#include "screens/script_file.h"

namespace {

constexpr int kScenario = 1;

ScriptCommand command(uint32_t kind, const std::string& argument = {}) {
    ScriptCommand c{};
    c.command = kind;
    if (argument.size() >= sizeof c.argument) throw std::length_error("script argument too long: " + argument);
    plat::copyToField(c.argument, sizeof c.argument, argument);
    return c;
}

// The player types two bytes at a time, so a line holds two-byte characters only.
ScriptCommand line(const char* utf8) {
    const std::string& text = plat::sj(utf8);
    if (text.size() > 26) throw std::length_error(std::string("script line past 13 characters: ") + utf8);
    for (size_t i = 0; i < text.size(); i += 2)
        if (!plat::isLeadByte(static_cast<uint8_t>(text[i])) || i + 1 >= text.size())
            throw std::invalid_argument(std::string("script line with a one-byte character: ") + utf8);
    return command(1, text);
}

std::string picturePath(int stage, int n) {
    char path[32];
    std::snprintf(path, sizeof path, "GRP\\Briefing\\%d%02d_%d.mvg", kScenario, stage, n);
    return path;
}

ScriptCommand picture(int stage, int n) { return command(2, picturePath(stage, n)); }
const ScriptCommand kWait = command(3), kClear = command(4), kEnd = command(5), kSkip = command(0);

// What a briefing chart marks besides both sides' carriers: a ring round the waters to hold or
// round the enemy carriers to sink.
struct ChartRing {
    MapPoint centre;
    int radius;  // map pixels
};

// A chart of the stage's waters in the window frame: sea, grid, the map's islands with their
// names, both sides' carriers as marks where they start (ours blue, the enemy's red) and the
// ring of what to do.
void briefingPicture(sample::DataWriter& out, int stage, int n, uint32_t colour, const char* caption, ChartRing ring) {
    constexpr int kInnerX = 6, kInnerW = 404;
    const sample::StageMap& map = sample::stageMap(stage);
    const double scale = static_cast<double>(map.width) / kInnerW;
    const int chartH = static_cast<int>(map.height / scale), chartY = 256 - chartH / 2;
    sample::Picture chart(416, 512);
    chart.gradient(0, 0, 416, 512, sample::mix(colour, 0xFF000000u, 90), sample::mix(colour, 0xFF000000u, 140));
    chart.gradient(kInnerX, chartY, kInnerW, chartH, sample::mix(colour, 0xFFFFFFFFu, 30), sample::mix(colour, 0xFF000000u, 60));
    // A grid line every 512 map pixels.
    for (int g = 512; g < map.width; g += 512)
        chart.fillRect(kInnerX + static_cast<int>(g / scale), chartY, 1, chartH, sample::mix(colour, 0xFFFFFFFFu, 50));
    for (int g = 512; g < map.height; g += 512)
        chart.fillRect(kInnerX, chartY + static_cast<int>(g / scale), kInnerW, 1, sample::mix(colour, 0xFFFFFFFFu, 50));
    // The ring, 6 chart pixels wider than the waters it marks, and a pixel round it, which the
    // islands' names keep clear of.
    const double ringRadius = ring.radius / scale + 6, clearance = (ringRadius + 1) * scale;
    const sample::MapBox ringBox[] = {
        {ring.centre.x - clearance, ring.centre.y - clearance, ring.centre.x + clearance, ring.centre.y + clearance}};
    sample::drawChartIslands(chart, stage, kInnerX, chartY, kInnerW, chartH, scale, scale, 0xFF6A7A48u, 12, ringBox);
    auto at = [&](MapPoint p) { return sample::Point{kInnerX + p.x / scale, chartY + p.y / scale}; };
    const sample::StageLayout& layout = sample::stageLayout(stage);
    const sample::Point ringAt = at(ring.centre);
    sample::ring(chart, ringAt.x, ringAt.y, ringRadius, 2, 0xFFFFE080u);
    const sample::Point enemy = at(layout.usCarriers), own = at(layout.jpCarriers);
    sample::fillDisc(chart, enemy.x, enemy.y, 6, 0xFFE04040u);
    sample::fillDisc(chart, own.x, own.y, 6, 0xFF4080FFu);
    sample::Picture p(512, 512, 0x00000000u);
    p.panel(0, 0, 416, 512);
    p.blit(chart, 6, 6, 404, 500, 6, 6);
    p.label(16, 16, sample::actTitle(stage), 0xFFFFE080u, 25);
    p.label(16, 480, caption, 0xFFFFFFFFu, 16);
    p.save(out, picturePath(stage, n));
}

void writeScript(sample::DataWriter& out, int stage, const std::vector<ScriptCommand>& commands) {
    char name[40];
    std::snprintf(name, sizeof name, "DAT\\SCEN\\Script%03d.dat", kScenario * 100 + stage);
    out.writeRecords(name, commands);
}

}  // namespace

SAMPLE_DATA(briefingSheets) {
    // Frame tiles, both buttons' cells in columns, the title plate.
    sample::Picture base(1024, 512, 0xFF101820u);
    base.frameTiles(0, 0, 64);
    // Only three cells each: the next button's disabled cell is never drawn, and it would lie
    // on the back button's first.
    const struct {
        int row;
        const char* name;
    } buttons[2] = {{127, "次へ"}, {128, "戻る"}};
    for (const auto& b : buttons) {
        const ButtonLayout* l = buttonLayoutAt(b.row);
        for (int c = 0; c < 3; ++c) base.button(l->sourceX, l->sourceY + c * l->height, l->width, l->height, c, b.name);
    }
    base.plate(0, 416, 256, 48, "作戦説明");
    base.save(out, "GRP\\SenkyoB0.mvg", false);

    sample::Picture click(32, 32, 0x00000000u);
    // A gold arrow pointing down: click to go on.
    for (int r = 0; r < 12; ++r) click.fillRect(2 + r, 6 + r, 21 - 2 * r, 1, r == 0 ? 0xFFFFF0B0u : 0xFFE0C000u);
    click.fillRect(12, 19, 1, 1, 0xFF806000u);
    click.save(out, "GRP\\ClickBottan.mvg");
}

SAMPLE_DATA(briefingScripts) {
    const sample::StageLayout& first = sample::stageLayout(1);
    briefingPicture(out, 1, 1, 0xFF204060u, "海図 珊瑚の海", {first.usCarriers, 80});
    briefingPicture(out, 1, 2, 0xFF285060u, "確保すべき鷺ノ島北方", {sample::kStage1HoldCentre, sample::kStage1HoldRadius});
    writeScript(out, 1,
                {picture(1, 1), line("東方の珊瑚の海に敵艦隊。"), line("我が機動部隊が迎え撃つ。"), kWait,
                 line("第一機動部隊は鷺ノ島北方を"), line("二時間確保せよ。"), picture(1, 2), line("索敵を怠るな。"), kWait, kClear, kSkip,
                 line("健闘を祈る。"), kWait, kEnd});

    const sample::StageLayout& second = sample::stageLayout(2);
    briefingPicture(out, 2, 1, 0xFF283C5Cu, "環礁 敵主力", {second.usScreen, 80});
    briefingPicture(out, 2, 2, 0xFF304458u, "敵空母部隊", {second.usCarriers, 80});
    writeScript(out, 2,
                {picture(2, 1), line("環礁沖に敵主力艦隊が集結。"), kWait, picture(2, 2), line("敵空母を一隻でも撃沈せよ。"),
                 kWait, kEnd});

    briefingPicture(out, 3, 1, 0xFF203850u, "夜明けのホープ島沖", {sample::baseSite(3, 1), 80});
    writeScript(out, 3,
                {picture(3, 1), line("夜明けと共に敵が迫る。"), line("第七戦隊は敵基地を砲撃し、"),
                 line("その沖を二時間確保せよ。"), line("砲撃は基地の西の海を選べ。"), kWait, kEnd});
}
