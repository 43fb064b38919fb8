/*
 * Judges the stage's objective, its end and the player's clear level, once per game step.
 * updateAreaHold counts minutes while the area fleet stays in its radius. markObjective then
 * latches objectiveAchieved from that count, or from the ship reduction on the other kind of
 * stage. checkStageEnd ends the stage in three cases: the objective is met on a stage that does
 * not continue, the end-time check passes, or the player's side has nothing left. Ending tallies
 * the damage points into campaignProgress and maps them and the objective to a level from 1 to 6.
 */
#include "campaign/victory.h"

#include "app/debug_log.h"
#include "campaign/scenario_events.h"
#include "platform/sjis.h"
#include "state/damage_points.h"
#include "state/counter_step.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/map_geometry.h"
#include "state/unit_counts.h"
#include "state/unit_terms.h"

namespace {

constexpr int16_t kRoleReconnaissance = 3;
constexpr int32_t kStepMinutes = 5;

void logText(DebugLog* log, const char* utf8) {
    if (log) log->write(plat::sj(utf8));
}

bool isAreaStage() { return scenarioRecord.areaVictory != 0; }

// Afloat ships of the flagged classes. A ship number outside the master table has no class and
// is not counted, nor is a class outside the seven flags.
int countFlaggedShips(const MasterTables& master, const Fleet& fleet) {
    int count = 0;
    for (int slot = 0; slot < kShipSlots; ++slot) {
        if (!isShipPresent(fleet, slot)) continue;
        const int shipId = fleet.shipIds[slot];
        if (static_cast<size_t>(shipId) >= master.warshipSpecs.size()) continue;
        const int shipClass = master.warshipSpecs[static_cast<size_t>(shipId)].shipClass;
        // A ship counts only when its class flag in reductionClasses is set. For example, two
        // afloat ships of a flagged class and one of an unflagged class give 2.
        if (shipClass >= 0 && shipClass < kShipClasses && scenarioRecord.reductionClasses[shipClass]) ++count;
    }
    return count;
}

// Reconnaissance groups alone do not keep the side in play; any active fleet or any active group
// of another role does.
bool playerSideWipedOut() {
    for (const Fleet& fleet : fleets[0])
        if (fleet.active) return false;
    for (const AirGroup& group : airGroups[0])
        if (group.active && group.role != kRoleReconnaissance) return false;
    return true;
}

void markObjective(const MasterTables& master, DebugLog* log) {
    CampaignProgress& progress = campaignProgress;
    // Once achieved, the objective stays achieved and is not checked again.
    if (progress.objectiveAchieved) return;
    if (isAreaStage()) {
        // A negative count means no time is running. With areaHoldMinutes 60, the objective is met
        // in the step the count reaches 60 while the fleet is still inside.
        if (progress.areaHoldCount >= 0 && isTargetFleetInArea() &&
            scenarioRecord.areaHoldMinutes <= progress.areaHoldCount) {
            writeLogLine(log, plat::sj("◆勝利条件タイプ１：終了条件達成！(必要時間=%d, 経過時間=%d)").c_str(),
                         int{scenarioRecord.areaHoldMinutes}, progress.areaHoldCount);
            progress.objectiveAchieved = 1;
        }
    } else if (isShipReductionMet(master)) {
        logText(log, "◆勝利条件タイプ２：終了条件達成！");
        progress.objectiveAchieved = 1;
    }
}

// The stage ends here: the tally is kept with the progress values and judged.
int endStage(DebugLog* log) {
    // The tally is stored before judging, so the points stay in campaignProgress after the stage
    // ends.
    campaignProgress.damagePoints = tallyDamagePoints(log);
    return judgeClearLevel(campaignProgress.damagePoints, log);
}

}  // namespace

bool isTargetFleetInArea() {
    const Fleet* fleet = fleetAt(scenarioRecord.areaTarget.side, scenarioRecord.areaTarget.index);
    if (!fleet) return false;
    const float distance =
        distanceBetween(scenarioRecord.areaX, scenarioRecord.areaY, fleet->position.x, fleet->position.y);
    return distance <= static_cast<float>(scenarioRecord.areaRadius);
}

bool isShipReductionMet(const MasterTables& master) {
    if (isAreaStage()) return false;
    const UnitRef target = scenarioRecord.reductionTarget;
    if (!isValidSide(target.side)) return false;
    int count = 0;
    // A negative index counts the flagged ships of every active fleet of the side together.
    if (target.index < 0) {
        for (const Fleet& fleet : fleets[target.side])
            if (fleet.active) count += countFlaggedShips(master, fleet);
    } else {
        const Fleet* fleet = fleetAt(target.side, target.index);
        if (!fleet) return false;
        // An inactive named fleet counts as fully reduced, so the condition is met.
        if (!fleet->active) return true;
        count = countFlaggedShips(master, *fleet);
    }
    // With reductionMaxShips 2, three flagged ships afloat do not meet it; after one more loss
    // they do.
    return count <= scenarioRecord.reductionMaxShips;
}

int judgeClearLevel(int32_t points, DebugLog* log) {
    const int threshold2 = scenarioRecord.levelThreshold2;
    const int threshold3 = scenarioRecord.levelThreshold3;
    const bool met = campaignProgress.objectiveAchieved != 0;
    writeLogLine(log, plat::sj("◆シナリオクリアレベル判定処理 (損害ポイント=%d)").c_str(), points);
    writeLogLine(log, plat::sj("　　◆判定レベル２基準値=%d / 判定レベル３基準値=%d").c_str(), threshold2, threshold3);
    logText(log, met ? "◆シナリオ目標達成！" : "◆シナリオ目標未達成！");
    struct Outcome {
        int level;
        const char* line;
    };
    static constexpr Outcome kOutcomes[2][3] = {
        {{1, "　　◆クリアレベル：日本軍大敗(戦略的敗北)"},
         {3, "　　◆クリアレベル：引き分け"},
         {4, "　　◆クリアレベル：日本軍辛勝(戦術的勝利)"}},
        {{2, "　　◆クリアレベル：日本軍敗北(戦術的敗北)"},
         {5, "　　◆クリアレベル：日本軍勝利(戦略的勝利)"},
         {6, "　　◆クリアレベル：日本軍大勝利(戦略的大勝利)"}},
    };
    // Points below threshold2 take the first column, points below threshold3 the second, and all
    // others the third; the row is whether the objective was met. With thresholds 100 and 200, 150
    // points and the objective met give level 5.
    const int column = points < threshold2 ? 0 : points < threshold3 ? 1 : 2;
    const Outcome& outcome = kOutcomes[met ? 1 : 0][column];
    logText(log, outcome.line);
    return outcome.level;
}

void updateAreaHold(const GameStepContext& context) {
    if (!isAreaStage()) return;
    int32_t& count = campaignProgress.areaHoldCount;
    const bool inArea = isTargetFleetInArea();
    // The count moves between states: -1 outside the area, 0 on entering, plus five minutes per
    // step inside, and back to -1 with a log line on leaving.
    if (count < 0) {
        if (!inArea) return;
        count = 0;
        logText(context.log, "◆勝利条件タイプ１：時間カウント開始！");
    } else if (inArea) {
        count = wrappingAdd(count, kStepMinutes);
    } else {
        count = -1;
        logText(context.log, "◆勝利条件タイプ１：範囲外に出た為、時間カウントリセット！");
    }
}

int checkStageEnd(const GameStepContext& context) {
    DebugLog* log = context.log;
    markObjective(context.master, log);
    int level = kNoClearLevel;
    const uint8_t continues = isAreaStage() ? scenarioRecord.areaContinues : scenarioRecord.reductionContinues;
    // A stage that continues after its objective goes on until its end time or a wipe-out.
    if (campaignProgress.objectiveAchieved && continues == 0) {
        logText(log, "◆勝利条件目標達成後即時終了タイプ！");
        level = endStage(log);
    }
    const GameTime end = scenarioRecord.endTime;
    if (compareGameTime(end, gameTime) >= 0) {
        writeLogLine(log,
                     plat::sj("◆シナリオ終了期日に到達：設定期日%d年%d月%d日 %d時%d分 / 現在日時%d年%d月%d日 %d時%d分")
                         .c_str(),
                     int{end.year}, int{end.month}, int{end.day}, int{end.hour}, int{end.minute}, int{gameTime.year},
                     int{gameTime.month}, int{gameTime.day}, int{gameTime.hour}, int{gameTime.minute});
        level = endStage(log);
    }
    // The wipe-out only ends the stage when neither earlier check did in this step.
    if (level == kNoClearLevel && playerSideWipedOut()) {
        logText(log, "◆プレイヤー側陣営全滅！！");
        level = endStage(log);
    }
    // Ending events are queued only for an ended stage, with its level.
    if (level != kNoClearLevel && context.events) context.events->queueEndingEvents(level);
    return level;
}
