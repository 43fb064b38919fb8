// The reports of ScenarioEvents: one message built in memory per call and queued. Sightings and
// lost contacts speak of the computer's units only, the rest of the player's own, so the
// player never hears of the other side's troubles; battle announcements cover both sides.
#include <initializer_list>
#include <string>

#include "campaign/scenario_events.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"
#include "state/unit_terms.h"

namespace {

// These are the speaker values of the reports. Fuel return and ditching use kAirReporter, the
// fuel-crash reports use kNoSpeaker, and every other report uses kReporter.
constexpr int16_t kReporter = 42;
constexpr int16_t kAirReporter = 43;
constexpr int16_t kNoSpeaker = -1;
// Every report is placed at this position; makeReport takes no position argument.
constexpr int16_t kWindowBottom = 1;

// Records the unit the report concerns in the trigger fields: kind in trigger, side in triggerA
// and table index in triggerB.
EventMessage makeReport(int kind, int side, int index, int16_t speaker, std::initializer_list<std::string> lines) {
    EventMessage message{};
    message.trigger = static_cast<int16_t>(kind);
    message.triggerA = static_cast<int16_t>(side);
    message.triggerB = static_cast<int16_t>(index);
    message.body.speaker = speaker;
    message.body.position = kWindowBottom;
    int row = 0;
    // Lines fill text rows 0, 1 and 2 in list order, each copied into a field of kMessageLineSize.
    // The longest list passed in this file has three lines.
    for (const std::string& line : lines) plat::copyToField(message.body.text[row++], kMessageLineSize, line);
    return message;
}

// This is the unit-name line used by the sighting-loss, battle, fuel, ditching and arms reports.
std::string displayName(UnitRef unit) { return unitDisplayName(unit.side, unit.kind, unit.index); }

std::string number(int value) { return std::to_string(value); }

// A side-0 air group in use, or nullptr.
const AirGroup* ownAirGroup(UnitRef unit) {
    if (unit.side != 0 || unit.kind != kKindAirGroup) return nullptr;
    return airGroupAt(0, unit.index);
}

// Chooses one of four lines by which of the two counts are above zero; for example, carriers 2 and
// battleships 0 takes the carriers-only line. A count of zero or below counts as none.
std::string sightingLine(int carriers, int battleships) {
    if (carriers > 0 && battleships > 0) return plat::sj("敵艦隊に空母および戦艦を発見！");
    if (carriers > 0) return plat::sj("敵艦隊に空母発見！戦艦は未だ確認できず。");
    if (battleships > 0) return plat::sj("敵艦隊に戦艦発見！空母は未だ確認できず。");
    return plat::sj("敵の空母と戦艦の存在は未だ確認できず。");
}

// Uses the same four cases as sightingLine, but splices the counts between the fixed fragments;
// for example, carriers 2 and battleships 1 give the line naming both with 2 and 1.
std::string countLine(int carriers, int battleships) {
    if (carriers > 0 && battleships > 0)
        return plat::sj("空母 ") + number(carriers) + plat::sj("、戦艦 ") + number(battleships) +
               plat::sj(" の存在を確認！");
    if (carriers > 0) return plat::sj("空母 ") + number(carriers) + plat::sj(" の存在を確認！戦艦は見えず。");
    if (battleships > 0) return plat::sj("戦艦 ") + number(battleships) + plat::sj(" の存在を確認！空母は見えず。");
    return plat::sj("空母も戦艦も見えず。");
}

}  // namespace

// Only side-1 fleets are reported. The wording grows with the fleet's information level: level 1
// gives a bare sighting, 3 says which of carriers and battleships are present, and 6 gives the
// total and the counts. Levels 2, 4 and 5 add nothing, so a caller raising the level one step at a
// time gets reports at those three steps only.
void ScenarioEvents::reportEnemySighted(UnitRef unit) {
    if (unit.side != 1 || unit.kind != kKindFleet) return;
    const Fleet* fleet = fleetAt(1, unit.index);
    if (!fleet) return;
    // Entry 0 is read as carriers, entry 2 as battleships and entry kShipClasses as the total.
    const ShipCounts ships = fleetComposition(master_, 1, unit.index);
    const int carriers = ships[0];
    const int battleships = ships[2];
    const int level = fleet->informationLevel;
    if (level == 1)
        reportQueue.push_back(makeReport(kKindFleet, 1, unit.index, kReporter, {plat::sj("敵艦隊を発見！")}));
    else if (level == 3)
        reportQueue.push_back(makeReport(kKindFleet, 1, unit.index, kReporter, {sightingLine(carriers, battleships)}));
    else if (level == 6)
        reportQueue.push_back(makeReport(kKindFleet, 1, unit.index, kReporter,
                                         {plat::sj("敵艦隊は総数 ") + number(ships[kShipClasses]) + plat::sj("！"),
                                          countLine(carriers, battleships)}));
}

// Reports a side-1 fleet or air group only once its information level is 0, so the caller must
// lower the level first. A missing unit or another kind keeps level -1 and adds nothing.
void ScenarioEvents::reportContactLost(UnitRef unit) {
    if (unit.side != 1) return;
    int level = -1;
    if (unit.kind == kKindFleet) {
        if (const Fleet* fleet = fleetAt(1, unit.index)) level = fleet->informationLevel;
    } else if (unit.kind == kKindAirGroup) {
        if (const AirGroup* group = airGroupAt(1, unit.index)) level = group->informationLevel;
    }
    if (level != 0) return;
    reportQueue.push_back(makeReport(unit.kind, 1, unit.index, kReporter,
                                     {displayName(unit) + plat::sj(" を"), plat::sj("見失いました。")}));
}

// This report has no side filter, so either side may be the actor. It goes to
// battleAnnouncementQueue and is filed under the actor, with lines naming the actor, then the
// opponent, then the start.
void ScenarioEvents::reportBattleStart(UnitRef actor, UnitRef opponent) {
    battleAnnouncementQueue.push_back(makeReport(
        actor.kind, actor.side, actor.index, kReporter,
        {displayName(actor) + plat::sj(" と"), displayName(opponent) + plat::sj(" の"), plat::sj("戦闘を開始します。")}));
}

void ScenarioEvents::reportFuelReturn(UnitRef unit) {
    if (!ownAirGroup(unit)) return;
    reportQueue.push_back(makeReport(kKindAirGroup, 0, unit.index, kAirReporter,
                                     {displayName(unit), plat::sj("燃料が少なくなってきたので帰還します。")}));
}

// A squadron of 0 or below reports the whole group lost. A positive number names that side-0
// squadron, and a missing or inactive record adds nothing. Neither case has a speaker.
void ScenarioEvents::reportFuelCrash(UnitRef unit, int squadron) {
    if (!ownAirGroup(unit)) return;
    const std::string group = displayName(unit);
    if (squadron <= 0) {
        reportQueue.push_back(makeReport(kKindAirGroup, 0, unit.index, kNoSpeaker,
                                         {group + plat::sj(" が"), plat::sj("燃料切れで全機墜落しました。")}));
        return;
    }
    const AirSquadron* record = squadronAt(0, squadron);
    if (!record || !record->active) return;
    const std::string name(plat::fieldText(record->name, sizeof record->name));
    reportQueue.push_back(makeReport(
        kKindAirGroup, 0, unit.index, kNoSpeaker,
        {group + plat::sj(" の"), name + plat::sj(" が"), plat::sj("燃料切れで墜落しました。")}));
}

void ScenarioEvents::reportDitching(UnitRef unit) {
    const AirGroup* group = ownAirGroup(unit);
    if (!group) return;
    // The report is filed under the group's home rather than the group, with home.number - 1 as
    // the index; for example, home number 1 becomes index 0.
    const UnitHome home = airGroupHome(*group);
    reportQueue.push_back(makeReport(home.kind, 0, home.number - 1, kAirReporter,
                                     {displayName(unit), plat::sj("母艦の損傷の為、一部の機体が着艦できず"),
                                      plat::sj("着水しました。")}));
}

// The ship's name for a fleet, the base's own for a base; false for any other unit, or for a
// ship number outside the master table.
bool ScenarioEvents::deckName(UnitRef unit, int shipNumber, std::string& name) const {
    if (unit.side != 0) return false;
    if (unit.kind == kKindFleet) {
        // The fleet only has to exist. The ship is looked up by number in master_.warshipSpecs, so
        // 0, negative numbers and numbers at or past the table size are refused.
        if (!fleetAt(0, unit.index) || shipNumber <= 0 || shipNumber >= static_cast<int>(master_.warshipSpecs.size()))
            return false;
        const WarshipSpec& ship = master_.warshipSpecs[shipNumber];
        name = plat::fieldText(ship.name, sizeof ship.name);
        return true;
    }
    if (unit.kind != kKindBase) return false;
    const Base* base = baseAt(0, unit.index);
    if (!base) return false;
    name = plat::fieldText(base->name, sizeof base->name);
    return true;
}

void ScenarioEvents::reportDeckState(UnitRef unit, int shipNumber, bool restored) {
    std::string name;
    if (!deckName(unit, shipNumber, name)) return;
    const bool fleet = unit.kind == kKindFleet;
    // Four lines: fleet or base by the unit kind, damaged or restored by the flag. The const
    // reference keeps the temporary string alive to the end of the call.
    const std::string& state = fleet ? (restored ? plat::sj("発着艦可能になりました。")
                                                 : plat::sj("発着艦不能のダメージを受けました。"))
                                     : (restored ? plat::sj("離着陸可能になりました。")
                                                 : plat::sj("離着陸不能のダメージを受けました。"));
    reportQueue.push_back(makeReport(unit.kind, 0, unit.index, kReporter, {name + plat::sj(" が"), state}));
}

void ScenarioEvents::reportAircraftDamage(UnitRef unit, int shipNumber) {
    std::string name;
    if (!deckName(unit, shipNumber, name)) return;
    // A fleet's ship and a base get different wording; deckName has already rejected every other
    // kind.
    const std::string& damage = unit.kind == kKindFleet ? plat::sj("搭載機にも損害が発生しました。")
                                                        : plat::sj("機体にも損害が発生しました。");
    reportQueue.push_back(makeReport(unit.kind, 0, unit.index, kReporter, {name + plat::sj(" の"), damage}));
}

void ScenarioEvents::reportArmsChanged(UnitRef unit) {
    const AirGroup* group = ownAirGroup(unit);
    if (!group) return;
    // The home is taken from the group's homeKind and homeNumber fields, again less 1 for the
    // index.
    reportQueue.push_back(makeReport(group->homeKind, 0, group->homeNumber - 1, kReporter,
                                     {displayName(unit) + plat::sj(" の"), plat::sj("武装変更が完了しました。")}));
}
