/*
 * Resolves a clash between air group a of side 0 and air group b of side 1, which the log calls
 * the Japanese and the Allied camp. resolveAirVsAir chooses the kind of fight from each group's
 * role and squadrons. Each fight gathers the aircraft as combatant records, shuffles them, pairs
 * entries and lets each pair strike through attack contests, then hands the lists to
 * applyAircraftLosses per side. Pilot skill is taken per side, not per group.
 */
#include "battle/air_combat.h"

#include <algorithm>
#include <vector>

#include "battle/attack_contest.h"
#include "battle/combat_values.h"
#include "battle/combatants.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/unit_queries.h"
#include "state/unit_terms.h"

namespace {

using AircraftList = std::vector<AircraftCombatant>;

// The fields a fight needs: which side, which group index, and that side's pilot skill.
struct Flight {
    int side;
    int group;
    int skill;
};

Flight flightOf(int side, UnitRef unit) { return {side, unit.index, pilotSkillOf(side)}; }

// The striker's attack against the target's defence; the target falls when it succeeds.
bool strike(const CombatContext& context, const AircraftCombatant& striker, int strikerSkill,
            AircraftCombatant& target, int targetSkill) {
    const int attack = modifiedAircraftAttack(context.master, striker.aircraftType, 0, strikerSkill);
    const int defence = skillAircraftDefence(context.master, target.aircraftType, 0, targetSkill);
    // A hit only clears the record's alive flag; the loss reaches the unit when the list goes to
    // applyAircraftLosses.
    if (!rollAttackContest(attack, defence)) return false;
    target.alive = 0;
    return true;
}

// One pair: the first strikes, the second strikes back if it survives. At most one falls.
void fightPair(const CombatContext& context, AircraftCombatant& first, int firstSkill, AircraftCombatant& second,
               int secondSkill) {
    // The second answers only if the first missed, so a pair never loses both aircraft.
    if (!strike(context, first, firstSkill, second, secondSkill))
        strike(context, second, secondSkill, first, firstSkill);
}

// Pairs entry i of both lists; the initiative rolls decide who strikes first, a tie going to `x`.
void fightRolledPairs(const CombatContext& context, AircraftList& x, int xSkill, AircraftList& y, int ySkill) {
    // Entries beyond the shorter list stay unpaired here: lists of 5 and 3 fight 3 pairs.
    const size_t pairs = std::min(x.size(), y.size());
    for (size_t i = 0; i < pairs; ++i) {
        const int rollX = rollValue(xSkill);
        const int rollY = rollValue(ySkill);
        // Ties go to x, which is side 0 in the dogfight and the interceptor in an interception.
        if (rollX >= rollY)
            fightPair(context, x[i], xSkill, y[i], ySkill);
        else
            fightPair(context, y[i], ySkill, x[i], xSkill);
    }
}

AircraftList gather(const CombatContext& context, const Flight& flight, AircraftKind kind) {
    return collectAircraftCombatants(context.master, flight.side, flight.group, kind);
}

bool carriesFighters(const CombatContext& context, const Flight& flight) {
    const AirGroup* group = airGroupAt(flight.side, flight.group);
    if (!group) return false;
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AirSquadron* squadron = liveSquadron(flight.side, group->squadrons[slot]);
        if (squadron && isFighterType(context.master, squadron->aircraftType)) return true;
    }
    return false;
}

// A manned squadron that is not of fighters, or of no type, makes the group an attacking one.
bool carriesAttackAircraft(const CombatContext& context, const Flight& flight) {
    const AirGroup* group = airGroupAt(flight.side, flight.group);
    if (!group) return false;
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AirSquadron* squadron = squadronInSlot(flight.side, group->squadrons[slot]);
        // An inactive or empty squadron never makes a group attacking, whatever its type.
        if (!squadron || !squadron->active || squadron->count <= 0) continue;
        if (squadron->aircraftType <= 0 || !isFighterType(context.master, squadron->aircraftType)) return true;
    }
    return false;
}

int16_t roleOf(const Flight& flight) {
    const AirGroup* group = airGroupAt(flight.side, flight.group);
    // A missing group reads as role 0, which resolveAirVsAir treats as a fighter group.
    return group ? int16_t{group->role} : int16_t{0};
}

}  // namespace

void resolveAirVsAir(const CombatContext& context, UnitRef a, UnitRef b) {
    if (context.logging()) {
        context.logLine("%s", plat::sj("★航空隊 VS 航空隊の戦闘").c_str());
        context.logLine(plat::sj("日本側陣営：航空隊番号=%3d, 航空隊名：%s").c_str(), int{a.index},
                        unitDisplayName(0, kKindAirGroup, a.index).c_str());
        context.logLine(plat::sj("連合国側陣営：航空隊番号=%3d, 航空隊名：%s").c_str(), int{b.index},
                        unitDisplayName(1, kKindAirGroup, b.index).c_str());
    }
    const Flight flightA = flightOf(0, a), flightB = flightOf(1, b);
    // A fighter group counts as carrying fighters whatever its squadrons hold.
    const bool fighterGroupA = roleOf(flightA) == 0, fighterGroupB = roleOf(flightB) == 0;
    // Two fighter groups only dogfight; no interception follows.
    if (fighterGroupA && fighterGroupB) {
        resolveDogfight(context, a, b);
        return;
    }
    const bool fightersA = fighterGroupA || carriesFighters(context, flightA);
    const bool fightersB = fighterGroupB || carriesFighters(context, flightB);
    // With fighters on both sides there is a dogfight, then an interception; with fighters on one
    // side, only an interception; with fighters on neither, no fight.
    if (fightersA && fightersB)
        resolveDogfightThenInterception(context, a, b);
    else if (fightersA || fightersB)
        resolveInterception(context, a, b);
}

void resolveDogfightThenInterception(const CombatContext& context, UnitRef a, UnitRef b) {
    resolveDogfight(context, a, b);
    resolveInterception(context, a, b);
}

void resolveDogfight(const CombatContext& context, UnitRef a, UnitRef b) {
    const Flight flightA = flightOf(0, a), flightB = flightOf(1, b);
    AircraftList fightersA = gather(context, flightA, AircraftKind::Fighters);
    AircraftList fightersB = gather(context, flightB, AircraftKind::Fighters);
    const size_t countA = fightersA.size(), countB = fightersB.size();
    shuffleCombatList(fightersA);
    shuffleCombatList(fightersB);
    fightRolledPairs(context, fightersA, flightA.skill, fightersB, flightB.skill);
    applyAircraftLosses(0, fightersA);
    applyAircraftLosses(1, fightersB);
    // Equal starting counts leave no surplus.
    if (countA == countB) return;

    // The larger side's surplus fighters each fight once, against the smaller side's survivors
    // gathered afresh for every pass, striking first.
    const bool aIsLarger = countA > countB;
    const AircraftList& larger = aIsLarger ? fightersA : fightersB;
    const Flight& largeFlight = aIsLarger ? flightA : flightB;
    const Flight& smallFlight = aIsLarger ? flightB : flightA;
    // `start` marks the records that have fought, so a pass costs what it pairs.
    for (size_t start = std::min(countA, countB); start < larger.size();) {
        AircraftList smaller = gather(context, smallFlight, AircraftKind::Fighters);
        if (smaller.empty()) return;
        shuffleCombatList(smaller);
        const size_t pairs = std::min(larger.size() - start, smaller.size());
        // Only the records from start up to this pass's count are taken, so no surplus fighter
        // fights twice.
        AircraftList surplus(larger.begin() + static_cast<std::ptrdiff_t>(start),
                             larger.begin() + static_cast<std::ptrdiff_t>(start + pairs));
        for (size_t j = 0; j < pairs; ++j)
            fightPair(context, surplus[j], largeFlight.skill, smaller[j], smallFlight.skill);
        // Losses are applied after every pass, so the next gather sees only survivors; side 0
        // receives the surplus when a is larger.
        applyAircraftLosses(0, aIsLarger ? std::move(surplus) : std::move(smaller));
        applyAircraftLosses(1, aIsLarger ? std::move(smaller) : std::move(surplus));
        start += pairs;
    }
}

void resolveInterception(const CombatContext& context, UnitRef a, UnitRef b) {
    const Flight flightA = flightOf(0, a), flightB = flightOf(1, b);
    const bool attackingA = carriesAttackAircraft(context, flightA);
    const bool attackingB = carriesAttackAircraft(context, flightB);
    if (attackingA == attackingB) return;  // nobody intercepts, or nobody to intercept
    // The side without attack aircraft intercepts the side that carries them.
    const Flight& interceptor = attackingA ? flightB : flightA;
    const Flight& attacker = attackingA ? flightA : flightB;
    AircraftList fighters = gather(context, interceptor, AircraftKind::Fighters);
    AircraftList targets = gather(context, attacker, AircraftKind::NonFighters);
    // An interceptor with no fighters, or an attacker with nothing but fighters, ends the
    // interception.
    if (fighters.empty() || targets.empty()) return;
    shuffleCombatList(fighters);
    shuffleCombatList(targets);
    // Attack aircraft shoot back with their own attack against aircraft.
    fightRolledPairs(context, fighters, interceptor.skill, targets, attacker.skill);
    applyAircraftLosses(interceptor.side, std::move(fighters));
    applyAircraftLosses(attacker.side, std::move(targets));
}
