/*
 * Resolves a fight between two fleets and a fleet's bombardment of a base. The fleet fight runs
 * two fire stages, for surface roles 1 then 2, and then a charge by role-2 ships. Each stage
 * gathers both fleets' ship lists from the game state, fires on those lists and writes them back
 * before the next stage begins. Every shot is a singleDrawContest; a hit raises damage through
 * applyHit and then goes to the context's hit effects. Targets come from the game random, so the
 * order of shots fixes the order of draws.
 */
#include "battle/surface_combat.h"

#include "battle/attack_contest.h"
#include "battle/combat_values.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

namespace {

using ShipList = std::vector<ShipCombatant>;

// Column passed to the attack and defence value lookups: 1 when the target is a ship, 2 when it is
// a base.
constexpr int kVersusShipsIndex = 1;
constexpr int kVersusBasesIndex = 2;
// Ships at this damage or above no longer fire.
constexpr int16_t kOutOfAction = 3;

// a's ships are always collected as side 0's and b's as side 1's, so unit[s] and ships[s] belong
// to side s.
struct Fleets {
    UnitRef unit[2];
    ShipList ships[2];
};

std::string shipName(const CombatContext& context, int shipId) {
    const WarshipSpec& shipRecord = warshipSpecAt(context.master.warshipSpecs, shipId);
    return std::string(plat::fieldText(shipRecord.name, sizeof shipRecord.name));
}

// Ship g of `side` fires at t of the other side's list with the attack value.
void fire(const CombatContext& context, int side, const ShipCombatant& g, ShipCombatant& t, int attack,
          UnitRef defender) {
    // The defence is looked up per shot, while the attack comes from the caller so the charge can
    // pass its halved value.
    const int defence = shipDefenceValue(context.master, t.shipId, kVersusShipsIndex);
    const ContestResult contest = singleDrawContest(attack, defence);
    if (context.logging()) {
        context.logLine(plat::sj("攻撃側：陣営=%d, 艦艇番号=%3d, 艦艇名：%s").c_str(), side, g.shipId,
                        shipName(context, g.shipId).c_str());
        context.logLine(plat::sj("補正済対艦攻撃力(乱数値)=%d(%d)").c_str(), attack, contest.attackRoll);
        context.logLine(plat::sj("防御側：陣営=%d, 艦艇番号=%3d, 艦艇名：%s").c_str(), 1 - side, t.shipId,
                        shipName(context, t.shipId).c_str());
        context.logLine(plat::sj("補正済対艦防御力(乱数値)=%d(%d)").c_str(), defence, contest.defenceRoll);
    }
    if (!contest.success) return;
    const int increment = applyHit(t.damage, contest);
    // Storing the returned ship in t keeps its new flags and aircraft lost in the enemy list that
    // writeBack applies.
    if (context.hitEffects) t = context.hitEffects->carrierHit(t, increment, defender, t.shipId);
    context.logLine(plat::sj("艦艇のダメージレベル=%d").c_str(), int{t.damage});
}

Fleets gatherFleets(const CombatContext& context, UnitRef a, UnitRef b) {
    return {{a, b},
            {collectShipCombatants(context.master, 0, a.index), collectShipCombatants(context.master, 1, b.index)}};
}

void writeBack(Fleets& fleets) {
    for (int side = 0; side < 2; ++side) applyShipResults(side, fleets.unit[side].index, std::move(fleets.ships[side]));
}

// The side's ships of the role still in action, copied as they stand.
ShipList shipsInAction(const ShipList& ships, int16_t role) {
    // These are copies made at the start of the stage. A ship that side 0 puts out of action still
    // fires in side 1's turn, since firing[1] was copied before side 0 fired.
    ShipList firing;
    for (const ShipCombatant& ship : ships)
        if (ship.surfaceRole == role && ship.damage < kOutOfAction) firing.push_back(ship);
    return firing;
}

// Gunfire or torpedoes: every ship of the role fires at the enemy's pick until none is left.
void fireStage(const CombatContext& context, UnitRef a, UnitRef b, int16_t role) {
    Fleets fleets = gatherFleets(context, a, b);
    const ShipList firing[2] = {shipsInAction(fleets.ships[0], role), shipsInAction(fleets.ships[1], role)};
    for (int side = 0; side < 2; ++side) {
        ShipList& enemy = fleets.ships[1 - side];
        for (const ShipCombatant& g : firing[side]) {
            const int t = pickGunfireTarget(enemy);
            // No target means every enemy ship is sunk, so this side's remaining ships hold fire.
            if (t < 0) break;
            const int attack = modifiedShipAttack(context.master, g.shipId, kVersusShipsIndex);
            fire(context, side, g, enemy[static_cast<size_t>(t)], attack, fleets.unit[1 - side]);
        }
    }
    writeBack(fleets);
}

// The enemy's ships when all of them stand in the core, else none.
std::vector<size_t> chargeTargets(const ShipList& enemy) {
    // A single enemy ship at a screen position empties the list, so that side receives no charge.
    // Damage is not checked, so every core ship is listed.
    std::vector<size_t> targets;
    for (size_t i = 0; i < enemy.size(); ++i) {
        if (enemy[i].formationPosition >= kCorePositions) return {};
        targets.push_back(i);
    }
    return targets;
}

void chargeStage(const CombatContext& context, UnitRef a, UnitRef b) {
    Fleets fleets = gatherFleets(context, a, b);
    const ShipList charging[2] = {shipsInAction(fleets.ships[0], 2), shipsInAction(fleets.ships[1], 2)};
    const std::vector<size_t> targets[2] = {chargeTargets(fleets.ships[1]), chargeTargets(fleets.ships[0])};
    for (int side = 0; side < 2; ++side) {
        if (charging[side].empty() || targets[side].empty()) continue;
        ShipList& enemy = fleets.ships[1 - side];
        for (const ShipCombatant& g : charging[side]) {
            const size_t pick = static_cast<size_t>(plat::gameRandom()) % targets[side].size();
            // Half the base value, rounded down (31 becomes 15), before the charge factors are
            // applied.
            const int attack = applyConditionFactors(shipAttackValue(context.master, g.shipId, kVersusShipsIndex) / 2,
                                                     kChargeAttackFactors);
            fire(context, side, g, enemy[targets[side][pick]], attack, fleets.unit[1 - side]);
        }
    }
    writeBack(fleets);
}

template <class Keep>
int pickInTier(const ShipList& ships, Keep keep) {
    std::vector<int> tier;
    for (size_t i = 0; i < ships.size(); ++i)
        if (keep(ships[i])) tier.push_back(static_cast<int>(i));
    if (tier.empty()) return -1;
    return tier[static_cast<size_t>(plat::gameRandom()) % tier.size()];
}

}  // namespace

// Screen ships still in action come first, then core ships not sunk, then any ship not sunk. The
// last tier catches screen ships out of action but afloat, as when every core ship is sunk. The
// result is -1 only when every ship is sunk.
int pickGunfireTarget(const std::vector<ShipCombatant>& ships) {
    const auto inScreen = [](const ShipCombatant& s) { return s.formationPosition >= kCorePositions; };
    int pick = pickInTier(ships, [&](const ShipCombatant& s) { return inScreen(s) && s.damage < kOutOfAction; });
    if (pick < 0)
        pick = pickInTier(ships, [&](const ShipCombatant& s) { return !inScreen(s) && s.damage < kShipSunk; });
    if (pick < 0) pick = pickInTier(ships, [](const ShipCombatant& s) { return s.damage < kShipSunk; });
    return pick;
}

void resolveFleetVsFleet(const CombatContext& context, UnitRef a, UnitRef b) {
    if (context.logging()) {
        context.logLine("%s", plat::sj("★艦隊 VS 艦隊の戦闘").c_str());
        context.logLine(plat::sj("日本側陣営　：艦隊番号=%3d, 艦隊名：%s").c_str(), int{a.index},
                        unitDisplayName(0, kKindFleet, a.index).c_str());
        context.logLine(plat::sj("連合国側陣営：艦隊番号=%3d, 艦隊名：%s").c_str(), int{b.index},
                        unitDisplayName(1, kKindFleet, b.index).c_str());
        context.logLine("%s", plat::sj("-- 砲撃処理 --").c_str());
    }
    fireStage(context, a, b, 1);
    context.logLine("%s", plat::sj("-- 雷撃処理 --").c_str());
    fireStage(context, a, b, 2);
    context.logLine("%s", plat::sj("-- 雷撃艦突撃処理 --").c_str());
    chargeStage(context, a, b);
}

void resolveFleetVsBase(const CombatContext& context, UnitRef a, UnitRef b) {
    const UnitRef baseUnit = a.kind == kKindBase ? a : b;
    const UnitRef fleetUnit = a.kind == kKindBase ? b : a;
    const ShipList ships = collectShipCombatants(context.master, fleetUnit.side, fleetUnit.index);
    if (context.logging()) {
        context.logLine("%s", plat::sj("★艦隊 VS 基地の戦闘").c_str());
        context.logLine(plat::sj("　　艦隊陣営番号=%d：艦隊番号=%3d, 艦隊名：%s").c_str(),
                        int{fleetUnit.side}, int{fleetUnit.index},
                        unitDisplayName(fleetUnit.side, kKindFleet, fleetUnit.index).c_str());
        context.logLine(plat::sj("　　基地陣営番号=%d：基地番号=%3d, 基地名：%s").c_str(),
                        int{baseUnit.side}, int{baseUnit.index},
                        unitDisplayName(baseUnit.side, kKindBase, baseUnit.index).c_str());
    }
    Base* base = baseAt(baseUnit.side, baseUnit.index);
    if (!base) return;
    // Every ship fires, whatever its role or damage; the list is only read and never written back.
    for (const ShipCombatant& ship : ships) {
        const ContestResult contest =
            singleDrawContest(modifiedShipAttack(context.master, ship.shipId, kVersusBasesIndex), base->defence[1]);
        if (!contest.success) continue;
        // A local int16_t carries the damage through applyHit. It is stored before baseHit, so the
        // hit effects find the raised damage on the base.
        int16_t damage = base->damage;
        const int increment = applyHit(damage, contest);
        base->damage = damage;
        if (context.hitEffects) context.hitEffects->baseHit(baseUnit.side, baseUnit.index, increment);
    }
}
