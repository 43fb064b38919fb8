/*
 * Resolves air attacks on a fleet or a base. Each entry point sorts the two units into air group
 * and target with strikeOf and collects the group's non-fighter aircraft. Each aircraft then goes
 * through an anti-aircraft contest and, if it survives, an attack contest, with draws from the
 * game's generator in that fixed order. Fleet strikes work on copies of the ships and write
 * aircraft losses and ship results back once at the end. Base strikes write the base's damage
 * after every hit.
 */
#include "battle/air_strikes.h"

#include "battle/attack_contest.h"
#include "battle/combat_values.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

namespace {

// Passed as the target-type index to the aircraft attack and defence lookups: the fleet strike
// uses 1 and the base strike uses 2.
constexpr int kVersusShipsIndex = 1;
constexpr int kVersusBasesIndex = 2;
// Ships at this damage or above are no longer worth a first-choice strike.
constexpr int16_t kCrippled = 3;

// The air group and its target, in that order, whichever side each came from.
struct Strike {
    UnitRef air;
    UnitRef target;
};

// The air group is whichever unit is not of the target's kind.
Strike strikeOf(UnitRef a, UnitRef b, int16_t targetKind) {
    // Example: with targetKind fleet, a fleet as a and an air group as b give air b and target a;
    // if neither unit is of targetKind, a is taken as the air group.
    return a.kind == targetKind ? Strike{b, a} : Strike{a, b};
}

// The fleet's share of anti-aircraft fire that covers a ship at the formation position.
int antiAircraftShare(int fleetTotal, int position) {
    // Integer percentages, truncated: a fleet total of 87 gives 8 for positions 0..3, 4 for
    // positions 4..15 and 0 from 16 on.
    if (position < 4) return fleetTotal * 10 / 100;
    if (position < 16) return fleetTotal * 5 / 100;
    return 0;
}

std::string shipName(const CombatContext& context, int shipId) {
    const WarshipSpec& record = warshipSpecAt(context.master.warshipSpecs, shipId);
    return std::string(plat::fieldText(record.name, sizeof record.name));
}

void logStrikeHead(const CombatContext& context, const Strike& strike, const char* head, const char* airLine,
                   const char* targetLine) {
    if (!context.logging()) return;
    context.logLine("%s", plat::sj(head).c_str());
    context.logLine(plat::sj(airLine).c_str(), int{strike.air.side}, int{strike.air.index},
                    unitDisplayName(strike.air.side, kKindAirGroup, strike.air.index).c_str());
    context.logLine(plat::sj(targetLine).c_str(), int{strike.target.side}, int{strike.target.index},
                    unitDisplayName(strike.target.side, strike.target.kind, strike.target.index).c_str());
}

template <class Keep>
std::vector<int> tierOf(const std::vector<ShipCombatant>& ships, Keep keep) {
    std::vector<int> tier;
    for (size_t i = 0; i < ships.size(); ++i)
        if (keep(ships[i])) tier.push_back(static_cast<int>(i));
    return tier;
}

}  // namespace

int pickAirStrikeTarget(const MasterTables& master, const AircraftCombatant& aircraft,
                        const std::vector<ShipCombatant>& ships) {
    // Fighters and reconnaissance aircraft return before any draw, so they take nothing from the
    // generator.
    const int category = aircraftSpecAt(master.aircraftSpecs, aircraft.aircraftType).category;
    if (category == kAircraftFighter || category == kAircraftReconnaissance) return -1;
    // A carrier at damage 2 is still a first choice, while at 3 it can only be picked in the last
    // tier, together with every other ship afloat.
    std::vector<int> tier = tierOf(ships, [](const ShipCombatant& s) {
        return s.shipClass == kShipClassCarrier && s.damage < kCrippled;
    });
    if (tier.empty())
        tier = tierOf(ships, [](const ShipCombatant& s) {
            return s.shipClass >= 1 && s.shipClass <= 3 && s.damage < kCrippled;
        });
    if (tier.empty()) tier = tierOf(ships, [](const ShipCombatant& s) { return s.damage < kShipSunk; });
    if (tier.empty()) return -1;
    // One draw is made even for a one-ship tier. Example: tier {2, 5, 7} and a draw of 10 give 10
    // % 3 = 1, which picks ship 5.
    return tier[static_cast<size_t>(plat::gameRandom()) % tier.size()];
}

void resolveAirVsFleet(const CombatContext& context, UnitRef a, UnitRef b) {
    const Strike strike = strikeOf(a, b, kKindFleet);
    const MasterTables& master = context.master;
    std::vector<AircraftCombatant> aircraft =
        collectAircraftCombatants(master, strike.air.side, strike.air.index, AircraftKind::NonFighters);
    std::vector<ShipCombatant> ships = collectShipCombatants(master, strike.target.side, strike.target.index);
    const int skill = pilotSkillOf(strike.air.side);
    logStrikeHead(context, strike, "★航空隊 VS 艦隊の戦闘", "航空隊陣営番号=%d：航空隊番号=%3d, 航空隊名：%s",
                  "艦隊陣営番号　=%d：艦隊番号　=%3d, 艦隊名：%s");
    // The fleet table is written only at the end, so the total stands for the whole attack.
    const int fleetTotal = fleetAttackPower(master, strike.target.side, strike.target.index, kTargetAircraft);
    // A target is picked again for every aircraft from the ships as already damaged, so earlier
    // hits can push later aircraft into another tier.
    for (size_t i = 0; i < aircraft.size(); ++i) {
        AircraftCombatant& plane = aircraft[i];
        const int pick = pickAirStrikeTarget(master, plane, ships);
        // The remaining aircraft reach applyAircraftLosses with their state untouched.
        if (pick < 0) break;
        ShipCombatant& ship = ships[static_cast<size_t>(pick)];
        const int n = static_cast<int>(i);
        const int shipFire = shipAttackValue(master, ship.shipId, kVersusAircraft);
        context.logLine("%s", plat::sj("-- 対空戦闘 --").c_str());
        context.logLine(plat::sj("(%3d)艦艇番号=%d, 艦艇名：%s, 艦艇の対空攻撃力=%d").c_str(), n, ship.shipId,
                        shipName(context, ship.shipId).c_str(), shipFire);
        // The ship's own anti-aircraft value plus its formation share of the fleet total, then
        // adjusted by the condition factors.
        const int fire = applyConditionFactors(shipFire + antiAircraftShare(fleetTotal, ship.formationPosition),
                                               kAntiAircraftFactors);
        const int defence = skillAircraftDefence(master, plane.aircraftType, kVersusShipsIndex, skill);
        context.logLine(plat::sj("(%3d)対空攻撃力補正値=%d").c_str(), n, fire);
        context.logLine(plat::sj("(%3d)航空機機種番号=%3d, パイロット練度=%d, 対艦防御力=%d").c_str(), n,
                        plane.aircraftType, skill, defence);
        // The aircraft's defence gets the better of two draws, and a tie goes to the aircraft.
        const ContestResult antiAircraft = bestOfTwoContest(fire, defence);
        context.logLine(plat::sj("(%3d)対空攻撃力(乱数)=%d, 対艦防御力(乱数)=%d").c_str(), n,
                        antiAircraft.attackRoll, antiAircraft.defenceRoll);
        if (antiAircraft.success) {
            // A shot-down aircraft makes no attack run; it counts as lost when the list is written
            // back.
            plane.alive = 0;
            continue;
        }
        context.logLine("%s", plat::sj("-- 対艦攻撃 --").c_str());
        const int attack = modifiedAircraftAttack(master, plane.aircraftType, kVersusShipsIndex, skill);
        const int shipDefence = shipDefenceValue(master, ship.shipId, kVersusAircraft);
        const ContestResult run = bestOfTwoContest(attack, shipDefence);
        context.logLine(plat::sj("(%3d)対艦攻撃力(乱数)=%d(%d), 対空防御力(乱数)=%d(%d)").c_str(), n, attack,
                        run.attackRoll, shipDefence, run.defenceRoll);
        if (!run.success) continue;
        // Raises the ship's damage by 1, 2 or 3 from the roll difference, capped at 4. When hit
        // effects are present, the entry they return replaces the ship.
        const int increment = applyHit(ship.damage, run);
        if (context.hitEffects) ship = context.hitEffects->carrierHit(ship, increment, strike.target, ship.shipId);
        context.logLine(plat::sj("(%3d)艦艇のダメージレベル=%d").c_str(), n, int{ship.damage});
    }
    // Both tables are written only after every aircraft has flown, from the moved lists.
    applyAircraftLosses(strike.air.side, std::move(aircraft));
    applyShipResults(strike.target.side, strike.target.index, std::move(ships));
}

void resolveAirVsBase(const CombatContext& context, UnitRef a, UnitRef b) {
    const Strike strike = strikeOf(a, b, kKindBase);
    const MasterTables& master = context.master;
    std::vector<AircraftCombatant> aircraft =
        collectAircraftCombatants(master, strike.air.side, strike.air.index, AircraftKind::NonFighters);
    const int skill = pilotSkillOf(strike.air.side);
    logStrikeHead(context, strike, "★航空隊 VS 基地の戦闘", "　　航空隊陣営番号=%d：航空隊番号=%3d, 航空隊名：%s",
                  "　　基地陣営番号　=%d：基地番号　=%3d, 基地名：%s");
    Base* base = baseAt(strike.target.side, strike.target.index);
    // Without a base, the function returns after the head and writes no aircraft losses.
    if (!base) return;
    // A destroyed base still fires and still takes runs.
    for (AircraftCombatant& plane : aircraft) {
        const int fire = applyConditionFactors(base->attack[0], kAntiAircraftFactors);
        const int defence = skillAircraftDefence(master, plane.aircraftType, kVersusBasesIndex, skill);
        if (bestOfTwoContest(fire, defence).success) {
            plane.alive = 0;
            continue;
        }
        const int attack = modifiedAircraftAttack(master, plane.aircraftType, kVersusBasesIndex, skill);
        // Unlike a ship, the base defends with a single draw.
        const ContestResult run = singleDrawContest(attack, base->defence[0]);
        if (!run.success) continue;
        // The damage goes through a local int16_t for applyHit and is stored back at once, so the
        // next aircraft's run already sees it.
        int16_t damage = base->damage;
        const int increment = applyHit(damage, run);
        base->damage = damage;
        if (context.hitEffects) context.hitEffects->baseHit(strike.target.side, strike.target.index, increment);
    }
    applyAircraftLosses(strike.air.side, std::move(aircraft));
}
