#include "state/damage_points.h"

#include "app/debug_log.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_terms.h"

namespace {

constexpr int kShipEntries = 10;
constexpr int kBaseEntries = 3;
constexpr const char* kSideNames[kSideCount] = {" 日本 ", "連合国"};

// The entry's points for a ship or base at `damage`. Damage 0 adds nothing; a value outside the
// four damage levels names no points and adds nothing either.
int32_t pointsFor(const JudgementEntry& entry, int damage, DebugLog* log) {
    if (damage == 0) {
        if (log) log->write(plat::sj("　　→損害無し！"));
        return 0;
    }
    if (damage < 1 || damage > 4) return 0;
    const int32_t points = entry.points[damage - 1];
    writeLogLine(log, plat::sj("　　→損害レベル = %d, 加算ポイント = %d").c_str(), damage, points);
    return points;
}

// The ship's damage in the first fleet in use or annihilated that carries it; false when none does.
bool findShipDamage(int side, int shipId, int& damage) {
    for (const Fleet& fleet : fleets[side]) {
        if (!fleet.active && !fleet.annihilated) continue;
        const int slot = findShipSlot(fleet, shipId);
        if (slot < 0) continue;
        damage = fleet.shipDamage[slot];
        return true;
    }
    return false;
}

}  // namespace

int32_t tallyDamagePoints(DebugLog* log) {
    if (log) log->write(plat::sj("◆◆損害ポイント総計の算出◆◆"));
    int32_t total = 0;
    for (int side = 0; side < kSideCount; ++side) {
        const char* name = plat::sj(kSideNames[side]).c_str();
        for (int e = 0; e < kShipEntries; ++e) {
            const JudgementEntry& entry = scenarioRecord.shipJudgement[side][e];
            if (entry.number <= 0) continue;
            writeLogLine(log, plat::sj("　【%s】%02d：設定艦船番号 = %d").c_str(), name, e, int{entry.number});
            int damage = 0;
            if (findShipDamage(side, entry.number, damage)) total += pointsFor(entry, damage, log);
        }
        for (int e = 0; e < kBaseEntries; ++e) {
            const JudgementEntry& entry = scenarioRecord.baseJudgement[side][e];
            if (entry.number <= 0) continue;
            writeLogLine(log, plat::sj("　【%s】%02d：設定基地番号 = %d").c_str(), name, e, int{entry.number});
            const Base* base = baseByNumber(side, entry.number);
            if (base && base->active) total += pointsFor(entry, base->damage, log);
        }
    }
    writeLogLine(log, plat::sj("　≪損害ポイント：%d≫").c_str(), total);
    return total;
}
