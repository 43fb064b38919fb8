/*
 * Chooses which battle clips to play after an engagement and logs a report of fleet battles. Each
 * picker walks one side's ships or squadrons and keeps the units that fit the clip kind, judged by
 * the damage or aircraft counts before and after. For each kept unit, it draws one record number
 * from that unit's spec row, then shuffles the list and cuts it to a limit. pickBattleClips chains
 * these calls in a fixed order for each combat kind, so the final list is grouped by call in that
 * order, and each group is shuffled within itself.
 */
#include "battle/clip_choice.h"

#include <algorithm>
#include <iterator>

#include "battle/attack_contest.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "state/game_state.h"
#include "state/record_io.h"
#include "state/unit_counts.h"
#include "state/unit_queries.h"

namespace {

using ClipList = std::vector<BattleClip>;
using ClipRow = I16[3];

// Kinds below this value are ship clips, indexed directly into warship rows. Kinds from this value
// up are air clips, indexed from 0 in aircraft rows.
constexpr int kFirstAirKind = 4;
// Ships at this damage or above before the battle no longer fire.
constexpr int16_t kOutOfAction = 3;
// Fleet battle records list the ships of classes 0..3 only.
constexpr int kRecordedShipClasses = 4;
constexpr int kMinimumRecordedDamage = 2;

// Any side other than 0 reads side 1.
UnitRef unitOf(const ContactRecord& contact, int side) { return side == 0 ? contact.side0Unit : contact.side1Unit; }

// The first side whose unit is of the kind, -1 for none.
int sideOfKind(const ContactRecord& contact, int16_t kind) {
    for (int side = 0; side < kSideCount; ++side)
        if (unitOf(contact, side).kind == kind) return side;
    return -1;
}

// One of the row's record numbers at random, a draw only when there is a choice. The draw
// counts the numbers present but indexes the row as stored, so a row with a gap can give none.
void appendPick(ClipList& list, int kind, const ClipRow& row) {
    // Only nonzero entries are counted. For a row {5, 7, 0}, the count is 2, so the draw gives 5
    // or 7. For {5, 0, 7}, it gives 5 or 0, and a 0 or a negative value adds nothing.
    const int count = static_cast<int>(std::count_if(std::begin(row), std::end(row), [](I16 e) { return e != 0; }));
    if (count == 0) return;
    const int value = row[count == 1 ? 0 : plat::gameRandom() % count];
    if (value > 0) list.push_back({kind, value});
}

ClipList shuffledAndCut(ClipList list, int limit) {
    shuffleCombatList(list);
    // A negative limit works like 0 and empties the list.
    if (list.size() > static_cast<size_t>(std::max(limit, 0))) list.resize(static_cast<size_t>(std::max(limit, 0)));
    return list;
}

void append(ClipList& list, const ClipList& more) { list.insert(list.end(), more.begin(), more.end()); }

}  // namespace

ClipList pickShipFireEvents(const MasterTables& master, const ContactRecord& contact, const EngagementChange& change,
                            int side, int kind, int limit) {
    ClipList list;
    // Ship pickers take only kinds 0 to 3, and the side must pass isValidSide. The -1 returned by
    // sideOfKind for a missing side is passed in here.
    if (!isValidSide(side) || kind < 0 || kind >= kFirstAirKind) return list;
    const UnitRef unit = unitOf(contact, side);
    const Fleet* fleet = unit.kind == kKindFleet ? fleetAt(side, unit.index) : nullptr;
    if (!fleet) return list;
    // The gun fire and anti-aircraft kinds need a ship still in action before the battle. The hit
    // kinds instead need its damage to have risen.
    const bool firing = kind == static_cast<int>(BattleViewKind::ShipGunFire) ||
                        kind == static_cast<int>(BattleViewKind::ShipAAirShoot);
    for (int slot = 0; slot < kShipSlots; ++slot) {
        if (fleet->shipIds[slot] <= 0) continue;
        const int16_t before = change.before.shipDamage[side][slot];
        const int16_t after = change.after.shipDamage[side][slot];
        // A ship already sunk before the battle gives no clip of any kind.
        if (before >= kShipSunk) continue;
        if (firing ? before >= kOutOfAction : after <= before) continue;
        appendPick(list, kind, warshipSpecAt(master.warshipSpecs, fleet->shipIds[slot]).battleClips[kind]);
    }
    return shuffledAndCut(std::move(list), limit);
}

ClipList pickSquadronFireEvents(const MasterTables& master, const ContactRecord& contact,
                                const EngagementChange& change, int side, int kind, int limit) {
    ClipList list;
    // Air pickers take only kinds from kFirstAirKind up to the kind count.
    if (!isValidSide(side) || kind < kFirstAirKind || kind >= kBattleViewKindCount) return list;
    const UnitRef unit = unitOf(contact, side);
    const AirGroup* group = unit.kind == kKindAirGroup ? airGroupAt(side, unit.index) : nullptr;
    if (!group) return list;
    // Kinds from AirDiveCrash onward in the enum's order require a squadron to have lost aircraft.
    const bool crash = kind >= static_cast<int>(BattleViewKind::AirDiveCrash);
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        const AirSquadron* squadron = squadronInSlot(side, group->squadrons[slot]);
        if (!squadron || !squadron->active) continue;
        const int16_t before = change.before.squadronCount[side][slot];
        // Empty squadrons and squadrons with no aircraft type are skipped before the spec lookup.
        if (before <= 0 || squadron->aircraftType <= 0) continue;
        if (crash && change.after.squadronCount[side][slot] >= before) continue;
        const AircraftSpec& type = aircraftSpecAt(master.aircraftSpecs, squadron->aircraftType);
        appendPick(list, kind, type.battleClips[kind - kFirstAirKind]);
    }
    return shuffledAndCut(std::move(list), limit);
}

// The limits passed in cap each single call, not the whole list. For example, case 3 can yield up
// to 8 clips.
ClipList pickBattleClips(const MasterTables& master, const ContactRecord& contact, int combatKind,
                         const EngagementChange& change) {
    ClipList clips;
    const auto ships = [&](int side, BattleViewKind kind, int limit) {
        append(clips, pickShipFireEvents(master, contact, change, side, static_cast<int>(kind), limit));
    };
    const auto squadrons = [&](int side, BattleViewKind kind, int limit) {
        append(clips, pickSquadronFireEvents(master, contact, change, side, static_cast<int>(kind), limit));
    };
    // In cases 1, 2 and 4, these can be -1, and then the calls that use them add nothing.
    const int airSide = sideOfKind(contact, kKindAirGroup);
    const int fleetSide = sideOfKind(contact, kKindFleet);
    switch (combatKind) {
    case 0:
        squadrons(0, BattleViewKind::AirDogFight, 1);
        squadrons(1, BattleViewKind::AirDogFight, 1);
        squadrons(0, BattleViewKind::AirFightCrash, 2);
        squadrons(1, BattleViewKind::AirFightCrash, 2);
        break;
    case 1:
        for (int side = 0; side < kSideCount; ++side)
            if (unitOf(contact, side).kind == kKindFleet) ships(side, BattleViewKind::ShipAAirShoot, 2);
        squadrons(airSide, BattleViewKind::AirDiveCrash, 1);
        squadrons(airSide, BattleViewKind::AirDiveBomb, 1);
        ships(fleetSide, BattleViewKind::ShipHitBomb, 2);
        ships(fleetSide, BattleViewKind::ShipHitTorpedo, 1);
        break;
    case 2:
        squadrons(airSide, BattleViewKind::AirDiveBomb, 1);
        squadrons(airSide, BattleViewKind::AirHBombing, 1);
        break;
    case 3:
        ships(0, BattleViewKind::ShipGunFire, 1);
        ships(1, BattleViewKind::ShipGunFire, 1);
        ships(0, BattleViewKind::ShipHitBomb, 2);
        ships(1, BattleViewKind::ShipHitBomb, 2);
        ships(0, BattleViewKind::ShipHitTorpedo, 1);
        ships(1, BattleViewKind::ShipHitTorpedo, 1);
        break;
    case 4:
        ships(fleetSide, BattleViewKind::ShipGunFire, 2);
        break;
    // An unknown combat kind returns an empty list.
    default:
        break;
    }
    return clips;
}

void recordFleetBattleReport(const MasterTables& master, const ContactRecord& contact,
                             const Fleet (&fleetsBefore)[kSideCount], const Fleet (&fleetsAfter)[kSideCount],
                             int32_t stepNumber, UnitTrackLog& log) {
    BattleRecord record{};
    bool anyFleet = false;
    int listed = 0;
    int highest = 0;
    for (int side = 0; side < kSideCount; ++side) {
        BattleRecordSide& entry = record.sides[side];
        // A side that is not a fleet is marked and left otherwise zeroed.
        if (unitOf(contact, side).kind != kKindFleet) {
            entry.notFleet = -1;
            continue;
        }
        anyFleet = true;
        const Fleet& before = fleetsBefore[side];
        const Fleet& after = fleetsAfter[side];
        entry.nation = after.nation;
        entry.annihilated = countAfloatShips(after) == 0 ? 1 : 0;
        // A name from a file may fill its field with no terminator.
        plat::copyToField(entry.name, sizeof entry.name, fieldName(after.name));
        int ships = 0;
        // Ships are listed by class first, then by slot, and the list stops at kBattleShipEntries
        // across both loops.
        for (int shipClass = 0; shipClass < kRecordedShipClasses && ships < kBattleShipEntries; ++shipClass) {
            for (int slot = 0; slot < kShipSlots && ships < kBattleShipEntries; ++slot) {
                const int shipId = after.shipIds[slot];
                const int16_t damage = after.shipDamage[slot];
                if (shipId <= 0 || warshipSpecAt(master.warshipSpecs, shipId).shipClass != shipClass) continue;
                // Only ships whose damage changed in this battle and reached at least
                // kMinimumRecordedDamage are listed.
                if (damage == before.shipDamage[slot] || damage < kMinimumRecordedDamage) continue;
                entry.ships[ships++] = {shipId, static_cast<uint8_t>(damage), {}};
                highest = std::max<int>(highest, damage);
            }
        }
        listed += ships;
    }
    // A contact with no fleet on either side writes no record.
    if (!anyFleet) return;
    // The result is 0 when no ship was listed, 2 when any listed ship reached kShipSunk, and 1
    // otherwise.
    record.result = static_cast<int16_t>(listed == 0 ? 0 : highest >= kShipSunk ? 2 : 1);
    record.step = static_cast<uint16_t>(stepNumber);
    // The record's position is always taken from side 0's unit.
    const MapPoint position = unitPosition(contact.side0Unit);
    record.x = static_cast<uint16_t>(position.x);
    record.y = static_cast<uint16_t>(position.y);
    log.addBattleRecord(record);
}
