// The results screen's data: the result text of each sample stage and clear level, and every
// picture the screen loads (its background, the stage maps, fleet marks, result pictures,
// caption stamps, the battle window's tiles and flags, the fades and the white page).
#include <stdexcept>
#include <string>
#include <vector>

#include "sampledata/picture.h"
#include "sampledata/stage_maps.h"
#include "platform/sjis.h"
#include "screens/result_text.h"
#include "screens/results_screen.h"

namespace {

constexpr int kScenario = 1;
constexpr int kStages[] = {1, 2, 3};
// Clear levels 1 to 6 as the stage judgement names them; each caption is one stamp a character.
const char* const kLevelNames[6] = {"戦略的敗北", "戦術的敗北", "引き分け", "戦術的勝利", "戦略的勝利", "戦略的大勝利"};

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// What each level means, in words true of any stage that ends at it: whether the objective was
// met, and how the damage dealt and taken weighed against each other. No count of ships, as a
// stage may end before any battle.
const char* const kLevelAccounts[6][3] = {
    {"作戦目的は果たせず、", "戦果もその失敗を補うには足りなかった。", "作戦は失敗に終わった。"},
    {"作戦目的は達成したものの、", "払った代償が大きく、", "勝利とは言えない結果に終わった。"},
    {"作戦目的は果たせず、", "戦果も勝敗を決するには至らなかった。", "引き分けである。"},
    {"作戦目的は果たせなかったが、", "大きな戦果を上げ、", "辛うじて勝利を収めた。"},
    {"作戦目的を達成した。", "損害は許される範囲にとどまり、", "作戦は成功した。"},
    {"作戦目的を達成したうえ、", "大きな戦果を上げた。", "まさに大勝利である。"},
};

// Ten or more lines per text, so the scroll needs both pages; a few run past byte 32 into the
// right half.
std::vector<ResultMessageLine> resultText(int stage, int level) {
    const std::string head = "第" + std::to_string(stage) + "ステージ　" + kLevelNames[level - 1];
    const char* const* account = kLevelAccounts[level - 1];
    const std::vector<std::string> utf8 = {
        head,
        "",
        "作戦の経過を報告する。",
        "戦果と損害は、敵味方の艦艇と基地が受けた損害を",
        "艦の大きさに応じて点数とし、差し引きで判定した。",
        "",
        account[0],
        account[1],
        account[2],
        "",
        "",
        "以上、報告する。",
    };
    std::vector<ResultMessageLine> lines(utf8.size());
    // Converted one by one: these texts are built at run time, not literals.
    for (size_t i = 0; i < utf8.size(); ++i) {
        const std::string text = plat::utf8ToCp932(utf8[i]);
        if (text.size() >= sizeof lines[i].text) throw std::length_error("result line too long: " + utf8[i]);
        // 16 pixels a byte from x 64, inside the text window's right edge at 864.
        if (text.size() > 50) throw std::length_error("result line past the text window: " + utf8[i]);
        plat::copyToField(lines[i].text, sizeof lines[i].text, text);
    }
    return lines;
}

// The map and the result pictures span the whole width of the screen's frame: their sides are
// left clear, so that the frame's band and gold line run on down beside them. What lies between
// stays opaque, as the pictures were drawn to be seen (the smoke's colour as it is).
void clearFrameBands(sample::Picture& p, int top, int height) {
    const int band = sample::Picture::frameBand(64);
    for (int y = top; y < top + height; ++y)
        for (int x = band; x < 896 - band; ++x) p.fillRect(x, y, 1, 1, p.pixel(x, y) | 0xFF000000u);
    p.fillRect(0, top, band, height, 0x00000000u);
    p.fillRect(896 - band, top, band, height, 0x00000000u);
}

}  // namespace

SAMPLE_DATA(resultTexts) {
    for (int stage : kStages)
        for (int level = 1; level <= 6; ++level) out.writeRecords(resultMessageFileName(kScenario, stage, level), resultText(stage, level));
}

SAMPLE_DATA(resultsPictures) {
    sample::Picture back(1024, 256, 0xFF000000u);
    back.frameTiles(0, 0, 64);
    back.plate(0, 128, 256, 48, "戦果報告");
    back.save(out, "GRP\\SenkaB0.mvg", false);

    for (int stage : kStages) {
        sample::Picture map(1024, 512, 0xFF000000u);
        // A sea chart: the tracks are drawn over the middle 512, framed, with a grid. The sea is
        // a mid grey-green, far from the side-0 tracks' pure blue (dark) and the fleet names'
        // cyan (light), and of another hue than the side-1 tracks' red.
        map.gradient(0, 0, 896, 512, 0xFF668478u, 0xFF526E66u);
        for (int g = 0; g <= 512; g += 64) {
            map.fillRect(192 + g, 0, 1, 512, 0xFF4A665Eu);
            map.fillRect(192, g, 512, 1, 0xFF4A665Eu);
        }
        // The stage map's islands, each axis scaled to 512 as the tracks are.
        const sample::StageMap& chart = sample::stageMap(stage);
        sample::drawChartIslands(map, stage, 192, 0, 512, 512, chart.width / 512.0, chart.height / 512.0, 0xFFB8A878u, 12);
        map.frame(190, 0, 516, 512, sample::Picture::kFrameGold, 2);
        clearFrameBands(map, 0, 512);
        map.save(out, resultMapPictureName(kScenario, stage));
    }

    sample::Picture marks(256, 128, 0x00000000u);
    // Route setting's target highlight: five 40 by 40 frames, red for enemy targets, green for own.
    for (int k = 0; k < 5; ++k) {
        marks.frame(40 + 40 * k, 0, 40, 40, 0xFFFF4040u, 2 + k % 3);
        marks.frame(40 + 40 * k, 40, 40, 40, 0xFF40FF40u, 2 + k % 3);
    }
    marks.fillRect(16, 80, 8, 8, 0xFF4080FFu);
    marks.fillRect(40, 80, 8, 8, 0xFFFF4040u);
    // The map's waypoint marks by route colour: cyan, green and red (the red one shared).
    marks.fillRect(8, 80, 8, 8, 0xFF00FFFFu);
    marks.fillRect(24, 80, 8, 8, 0xFF00FF00u);
    marks.save(out, "GRP\\KanKodo0.mvg");

    // Two result pictures each, upper for the odd level and lower for the even one.
    for (int level = 1; level <= 5; level += 2) {
        sample::Picture last(1024, 1024, 0xFF000000u);
        for (int half = 0; half < 2; ++half) {
            // The sky in one colour behind the caption, a sea below with the carrier: afloat
            // and with its aircraft after a victory, burning after a defeat.
            const int top = half * 512, shown = level + half, horizon = top + 360;
            last.fillRect(0, top, 896, 512, sample::kindColour(shown));
            last.gradient(0, top + 96, 896, horizon - top - 96, sample::kindColour(shown), sample::mix(sample::kindColour(shown), 0xFFFFE0B0u, 90));
            last.gradient(0, horizon, 896, top + 512 - horizon, 0xFF203C5Cu, 0xFF0A1628u);
            last.carrier(300, horizon + 14, 300, 0xFF0A0E14u);
            if (shown >= 4)
                for (int i = 0; i < shown - 2; ++i) last.aircraft(560 + 90 * i, horizon - 210 - (i % 2) * 30, 30, 0xFF0A0E14u);
            else
                for (int i = 0; i < 4 - shown; ++i) last.fillEllipse(440 + 30 * i, horizon - 60 - 50 * i, 26 + 10 * i, 20 + 8 * i, 0xC0303030u);
            last.label(32, top + 32, kLevelNames[shown - 1], 0xFFFFFFFFu, 32);
            clearFrameBands(last, top, 512);
        }
        last.save(out, resultLastPictureName(kScenario, level));
    }

    // Levels 1 to 3 share a stamp sheet, as do 4 to 6; each level's caption starts at its first
    // cell and runs on cell by cell.
    for (int first : {1, 4}) {
        sample::Picture stamps(512, 512, 0x00000000u);
        for (int level = first; level < first + 3; ++level) {
            const ResultStamps table = resultStampsFor(level);
            const std::vector<std::string> caption = characters(kLevelNames[level - 1]);
            if (static_cast<int>(caption.size()) != table.count) throw std::logic_error("caption and stamp count differ");
            for (int j = 0; j < table.count; ++j) {
                const int c = table.firstCell + j, x = c % 4 * 128, y = c / 4 * 128;
                stamps.cell(x, y, 128, 128, 0xFF281810u, "");  // unlike every result picture behind it
                stamps.label(x + 32, y + 32, caption[static_cast<size_t>(j)], 0xFFFFFFFFu, 64);
            }
        }
        stamps.save(out, resultStampPictureName(kScenario, first));
    }

    sample::Picture dialog(256, 512, 0x00000000u);
    for (int i = 0; i < 9; ++i) dialog.frameTile(i * 16, 0, 16, i);
    // The flags: a red disc on white, and blue and white with red stripes.
    dialog.fillRect(0, 360, 16, 12, 0xFFF0F0F0u);
    dialog.fillEllipse(8, 366, 3, 3, 0xFFC02020u);
    for (int r = 0; r < 12; r += 2) dialog.fillRect(16, 360 + r, 16, 1, 0xFFC02020u);
    for (int r = 1; r < 12; r += 2) dialog.fillRect(16, 360 + r, 16, 1, 0xFFF0F0F0u);
    dialog.fillRect(16, 360, 7, 6, 0xFF203878u);
    dialog.save(out, "GRP\\Dialog00.mvg");

    // The replay's fade to black: one colour, as a fade is.
    sample::Picture fade(1024, 1024, 0xFF000000u);
    fade.save(out, "GRP\\fadeout00.mvg");

    // Opaque but for the text window, which the pages scroll behind: 32 pixels in from either
    // side, so its right border stands inside the screen as its left does, clear of the longest
    // line (48 bytes from x 64 end at 832).
    sample::Picture textFrame(1024, 1024, 0x00000000u);
    textFrame.gradient(0, 0, 896, 640, 0xFF1A2636u, 0xFF0A1018u);
    textFrame.fillRect(32, 64, 832, 512, 0x00000000u);
    textFrame.frame(30, 62, 836, 516, sample::Picture::kFrameGold, 2);
    textFrame.save(out, "GRP\\fadeout01.mvg");

    sample::Picture white(512, 512, 0xFFFFFFFFu);
    white.save(out, "GRP\\TEX_white_512.mvg", false);
}
