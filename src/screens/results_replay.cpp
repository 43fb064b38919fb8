// The results screen's first step: the fleets' tracks grow step by step over the stage map, and
// each recorded fleet battle holds the replay while its information window shows.
#include <algorithm>

#include "app/application.h"
#include "app/drawing_helpers.h"
#include "app/graphics_device.h"
#include "app/sprite_sheet.h"
#include "platform/sjis.h"
#include "screens/results_screen.h"
#include "state/game_clock.h"
#include "state/game_state.h"

namespace {

// The track texture and the fleet positions are drawn at origin plus (192, 64).
constexpr int kMapAreaX = 192, kMapAreaY = 64;
// A battle holds the replay for 180 frames. Its window only shows while the countdown is below
// 150, so it appears after the first 30 frames of the hold.
constexpr int kBattleFrames = 180, kBattleInfoFrames = 150;
constexpr int kNameSteps = 60;
constexpr int kColumnWidth = 288;
constexpr uint32_t kSideLineColour[kSideCount] = {0xFF0000FFu, 0xFFFF0000u};

// Ship class to its label cell; -1 for the classes that are not listed.
int shipClassLabel(int shipClass) {
    // Classes 1 and 2 share label 1. Any class outside 0 to 6 also gets -1.
    static constexpr int kLabels[7] = {0, 1, 1, 2, -1, -1, -1};
    return shipClass >= 0 && shipClass < 7 ? kLabels[shipClass] : -1;
}

int listedShips(const BattleRecordSide& side) {
    int n = 0;
    while (n < kBattleShipEntries && side.ships[n].shipId != 0) ++n;
    return n;
}

const WarshipSpec* warshipSpec(int id) {
    // Returns null when there is no application or the id is outside the spec list.
    if (!theApp || id < 0 || id >= static_cast<int>(theApp->warshipSpecs.size())) return nullptr;
    return &theApp->warshipSpecs[static_cast<size_t>(id)];
}

}  // namespace

// Moves one tick and returns true once the replay has ended. A running battle hold is served
// first. Next comes the battle at nextBattleIndex if it belongs to the current step, so several
// battles of one step hold one after another. Only then does the step move on. When no fleet of
// either side has an entry at the new step, the replay ends with replayStep one past the last
// step.
bool ResultsScreen::advanceReplay() {
    if (replayFinished) return true;
    if (battleCountdown > 0) {
        // The battle window goes away on the frame the hold ends.
        if (--battleCountdown == 0) shownBattle = nullptr;
        return false;
    }
    if (const BattleRecord* battle = unitTrackLog.battleRecordAt(nextBattleIndex); battle && battle->step == replayStep) {
        shownBattle = battle;
        battleCountdown = kBattleFrames;
        ++nextBattleIndex;
        return false;
    }
    ++replayStep;
    bool anyEntry = false;
    for (int side = 0; side < kSideCount && !anyEntry; ++side)
        for (int f = 0; f < kFleetsPerSide && !anyEntry; ++f) anyEntry = unitTrackLog.entryAt(replayStep, side, f) != nullptr;
    if (!anyEntry) {
        replayFinished = 1;
        return true;
    }
    // Only the segments into the new step are drawn. Earlier ones stay in the texture, so the
    // tracks build up.
    drawTrackSegments(replayStep, replayStep);
    return false;
}

// The segments that lead into steps fromStep to toStep, in one scene drawn into the track texture.
void ResultsScreen::drawTrackSegments(int fromStep, int toStep) {
    if (!theGraphics || !trackTexture || !trackTexture->texture()) return;
    theGraphics->setRenderTarget(trackTexture->texture());
    theGraphics->beginScene();
    theGraphics->setFrameRenderStates();
    // Step 0 has no step before it, so drawing starts at step 1 at the earliest.
    for (int step = std::max(fromStep, 1); step <= toStep; ++step) {
        for (int side = 0; side < kSideCount; ++side) {
            for (int f = 0; f < kFleetsPerSide; ++f) {
                const TrackEntry* now = unitTrackLog.entryAt(step, side, f);
                const TrackEntry* before = unitTrackLog.entryAt(step - 1, side, f);
                // A fleet that is missing at either step, or did not move, draws no segment.
                if (!now || !before || (now->x == before->x && now->y == before->y)) continue;
                theGraphics->drawLine(before->x, before->y, now->x, now->y, 0, kSideLineColour[side]);
            }
        }
    }
    theGraphics->endScene();
    // Drawing goes back to the default target for the rest of the frame.
    theGraphics->setRenderTarget(nullptr);
}

void ResultsScreen::drawReplay() {
    const int areaX = originX + kMapAreaX, areaY = originY + kMapAreaY;
    if (mapSheet) mapSheet->drawSprite(originX, originY + 64, 0, 0, 896, 512);
    if (trackTexture) trackTexture->drawSprite(areaX, areaY, 0, 0, 512, 512);

    // After the end, replayStep is one past the last step, so the last recorded positions stay on
    // screen.
    const int step = replayFinished ? replayStep - 1 : replayStep;
    for (int side = 0; side < kSideCount; ++side) {
        for (int f = 0; f < kFleetsPerSide; ++f) {
            const TrackEntry* e = unitTrackLog.entryAt(step, side, f);
            if (!e) continue;
            // The 8 by 8 symbol is centred on the fleet's position.
            if (trackSymbolSheet) trackSymbolSheet->drawSprite(areaX + e->x - 4, areaY + e->y - 4, side == 0 ? 16 : 40, 80, 8, 8);
            // Fleet names only show during the first 60 steps.
            if (step < kNameSteps) {
                queueText(areaX + e->x + 8, areaY + e->y + 8, plat::fieldText(e->name, sizeof e->name), side == 0 ? 0 : 255,
                          side == 0 ? 255 : 0, side == 0 ? 255 : 0);
            }
        }
    }
    // Battles already reached keep their marks. A result of 0 to 2 picks the cell at (result + 6)
    // * 16, so result 1 uses x 112.
    for (int i = 0; i < nextBattleIndex; ++i) {
        const BattleRecord* b = unitTrackLog.battleRecordAt(i);
        if (!b || !markSheet || b->result < 0 || b->result > 2) continue;
        markSheet->drawSprite(areaX + b->x - 8, areaY + b->y - 8, (b->result + 6) * 16, 152, 16, 16);
    }
    // Names are drawn before the battle window's sprites, so the window covers them. The second
    // flush puts the window's own texts above it.
    flushTexts();
    if (shownBattle && battleCountdown < kBattleInfoFrames) drawBattleInfo(*shownBattle);
    flushTexts();
    // fadeCount runs down from 30, so the cover goes from 0 to 100 percent, reaching 50 percent at
    // count 15.
    if (fadeCount > 0 && fadeOutSheet) fadeOutSheet->drawSpriteAlpha(originX, originY, 0, 0, 896, 640, (30 - fadeCount) * 100 / 30);
}

void ResultsScreen::drawBattleInfo(const BattleRecord& battle) {
    int columns = 0;
    // One column is drawn per side whose notFleet is 0. With no such side, no window is drawn.
    for (const auto& side : battle.sides) columns += side.notFleet == 0 ? 1 : 0;
    if (columns == 0) return;
    const int n = std::max(listedShips(battle.sides[0]), listedShips(battle.sides[1]));
    const int width = kColumnWidth * columns, height = (n + 4) * 16;
    // The window sits at the battle plus (200, 72) and is pushed back to fit inside 896 by 640.
    // Two columns are 576 wide, so a battle at x 400 is moved from 600 to 320.
    int x = battle.x + 200, y = battle.y + 72;
    if (x + width > 896) x = 896 - width;
    if (y + height > 640) y = 640 - height;
    x += originX;
    y += originY;

    // Each replay step counts as 5 minutes after the stage's start time.
    const GameTime time = addMinutes(scenarioRecord.startTime, replayStep * 5);
    for (const auto& side : battle.sides) {
        if (side.notFleet != 0) continue;
        if (infoFrameSheet) {
            for (int row = 0; row < n + 4; ++row) {
                for (int col = 0; col < 18; ++col) {
                    // The window is a nine-part frame: the first and last tiles of each row and
                    // column are edge cells, and the rest are fill.
                    const int across = col == 0 ? 0 : col == 17 ? 2 : 1;
                    const int down = row == 0 ? 0 : row == n + 3 ? 2 : 1;
                    infoFrameSheet->drawSprite(x + col * 16, y + row * 16, (down * 3 + across) * 16, 0, 16, 16);
                }
            }
        }
        drawNumber(2, x + 8, y + 8, time.hour, 2, true);
        drawNumber(2, x + 32, y + 8, time.minute, 2, true);
        drawTimeColon(x + 24, y + 8);
        if (infoFrameSheet && side.nation >= 0) infoFrameSheet->drawSprite(x + 56, y + 10, side.nation * 16, 360, 16, 12);

        const int listed = listedShips(side);
        int rowY = y + 32;
        for (int i = 0; i < listed; ++i) {
            const BattleShipEntry& ship = side.ships[i];
            const WarshipSpec* shipRecord = warshipSpec(ship.shipId);
            const int label = shipRecord ? shipClassLabel(shipRecord->shipClass) : -1;
            // Ships with an unlisted class, or with damage below 2, get no row.
            if (label < 0 || ship.damage < 2) continue;
            if (markSheet) {
                markSheet->drawSprite(x + 8, rowY, label * 56, 0, 56, 16);
                // Damage is capped at 4. Damage 2 picks x 64, and damage 4 picks x 0.
                markSheet->drawSprite(x + 24, rowY, (4 - std::min<int>(ship.damage, 4)) * 32, 152, 32, 16);
            }
            queueText(x + 80, rowY, plat::fieldText(shipRecord->name, sizeof shipRecord->name), 205, 205, 205);
            rowY += 16;
        }
        queueText(x + 80, y + 8, plat::fieldText(side.name, sizeof side.name), 255, 255, 255);
        if (listed == 0 && side.annihilated != 1) queueText(x + 16, y + 32, plat::sj("－－－－大型艦の損害なし－－－－"), 205, 205, 205);
        // The annihilation line goes below the listed ship count.
        if (side.annihilated == 1) queueText(x + 16, y + 32 + 16 * listed, plat::sj("－－－－－－－全滅－－－－－－－"), 205, 0, 0);
        // Each side that is a fleet gets the next 288-pixel column.
        x += kColumnWidth;
    }
}
