// The set-up of one contact (pictures, snapshots around the combat, music, clips), the combat
// dispatch by unit kinds, and the batch's closing for the attacking air groups.
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/sprite_sheet.h"
#include "battle/air_combat.h"
#include "battle/air_strikes.h"
#include "battle/battle_setup.h"
#include "battle/engagement_sequence.h"
#include "battle/engagement_setup.h"
#include "battle/surface_combat.h"
#include "campaign/scenario_events.h"
#include "state/air_group_readiness.h"
#include "state/game_state.h"
#include "state/unit_queries.h"

// Entry 0 is never handed out even when the table has one: with 10 entries, ids 1 to 9 resolve and
// 0 or 10 give null.
const WarshipSpec* shipSpecOf(const MasterTables& master, int shipId) {
    if (shipId <= 0 || static_cast<size_t>(shipId) >= master.warshipSpecs.size()) return nullptr;
    return &master.warshipSpecs[static_cast<size_t>(shipId)];
}

const AircraftSpec* aircraftSpecOf(const MasterTables& master, int type) {
    if (type <= 0 || static_cast<size_t>(type) >= master.aircraftSpecs.size()) return nullptr;
    return &master.aircraftSpecs[static_cast<size_t>(type)];
}

// Checks the type against the table as well as the squadron's state, so loadUnitPictures,
// takeSnapshot and finishEngagements can look the type up with aircraftSpecAt afterwards. An empty
// slot, an inactive squadron or a count of 0 or less gives null.
AirSquadron* flyingSquadron(const MasterTables& master, int side, int slotValue) {
    AirSquadron* squadron = squadronInSlot(side, slotValue);
    if (!squadron || !squadron->active || squadron->count <= 0 || !aircraftSpecOf(master, squadron->aircraftType)) return nullptr;
    return squadron;
}

namespace {

// A format with %03d and the number 7 gives a name ending _007.mvg; snprintf cuts off a path
// longer than 63 characters.
void loadNumbered(std::unique_ptr<SpriteSheet>& sheet, const char* format, int number) {
    char path[64];
    std::snprintf(path, sizeof path, format, number);
    loadSheet(sheet, path);
}

// A quick view: loaded for a picture number above 0, else the slot holds none.
void loadQuickView(std::unique_ptr<SpriteSheet>& sheet, const char* format, int pictureNo) {
    if (pictureNo <= 0)
        sheet.reset();
    else
        loadNumbered(sheet, format, pictureNo);
}

// finishEngagements uses this to test whether a group targets exactly the other unit of a contact.
bool sameUnit(UnitRef a, UnitRef b) { return a.side == b.side && a.kind == b.kind && a.index == b.index; }

}  // namespace

// The order of the two kinds does not matter: a fleet on side 0 against an air group on side 1 is
// kCombatAirVsFleet, and so is the reverse. Base against base, or any unknown kind, falls through
// to kCombatFleetVsBase, which resolveCombat leaves unfought.
int combatKind(const ContactRecord& contact) {
    const int a = contact.side0Unit.kind, b = contact.side1Unit.kind;
    if (a == kKindAirGroup && b == kKindAirGroup) return kCombatAirVsAir;
    if ((a == kKindAirGroup && b == kKindFleet) || (a == kKindFleet && b == kKindAirGroup)) return kCombatAirVsFleet;
    if ((a == kKindAirGroup && b == kKindBase) || (a == kKindBase && b == kKindAirGroup)) return kCombatAirVsBase;
    if (a == kKindFleet && b == kKindFleet) return kCombatFleetVsFleet;
    return kCombatFleetVsBase;
}

MasterTables EngagementSequence::master() const { return theApp->masterTables(); }

const ContactRecord* EngagementSequence::currentContact() const {
    if (contactIndex < 0 || static_cast<size_t>(contactIndex) >= contacts.size()) return nullptr;
    return &contacts[static_cast<size_t>(contactIndex)];
}

// With no current contact the result is side 0, kind -1, index -1, and that kind matches none of
// the unit kinds.
UnitRef EngagementSequence::unitOf(int side) const {
    const ContactRecord* contact = currentContact();
    if (!contact) return {0, -1, -1};
    return side == 0 ? contact->side0Unit : contact->side1Unit;
}

// Display side s takes the unit named for that side of the contact, while the unit's own side
// finds its record. Slots without a known ship and squadrons that do not fly are passed over and
// keep whatever picture they held. Any unit that is neither fleet nor air group gets the base
// picture of display side s.
void EngagementSequence::loadUnitPictures(const ContactRecord& contact) {
    const MasterTables m = master();
    for (int s = 0; s < 2; ++s) {
        const UnitRef unit = s == 0 ? contact.side0Unit : contact.side1Unit;
        if (unit.kind == kKindFleet) {
            const Fleet* fleet = fleetAt(unit.side, unit.index);
            if (!fleet) continue;
            for (int i = 0; i < kShipSlots; ++i)
                if (const WarshipSpec* warship = shipSpecOf(m, fleet->shipIds[i]))
                    loadQuickView(shipViews[s][i], "GRP\\shipQV\\shipQV_%03d.mvg", warship->pictureNo);
        } else if (unit.kind == kKindAirGroup) {
            const AirGroup* group = airGroupAt(unit.side, unit.index);
            if (!group) continue;
            for (int j = 0; j < kSquadronSlots; ++j)
                if (const AirSquadron* squadron = flyingSquadron(m, unit.side, group->squadrons[j]))
                    loadQuickView(squadronViews[s][j], "GRP\\aircraftQV\\aircraftQV_%03d.mvg",
                                  aircraftSpecAt(m.aircraftSpecs, squadron->aircraftType).quickViewNo);
        } else {
            loadSheet(baseViews[s], s == 0 ? "GRP\\baseQV_001.mvg" : "GRP\\baseQV_002.mvg");
        }
    }
}

// Attack and defence power are filled for both sides whatever the unit, each against the other
// unit's kind. Everything else is written only for the kind present, and only when its record is
// found. Fields left unwritten keep what the caller put there, which is why setupEngagement clears
// them first.
void EngagementSequence::takeSnapshot(const ContactRecord& contact, Snapshot& snapshot, Fleet* fleetCopies,
                                      AirGroup* groupCopies, Base* baseCopies) const {
    const MasterTables m = master();
    for (int s = 0; s < 2; ++s) {
        const UnitRef unit = s == 0 ? contact.side0Unit : contact.side1Unit;
        const UnitRef other = s == 0 ? contact.side1Unit : contact.side0Unit;
        snapshot.attackPower[s] = unitAttackPower(m, unit, other.kind);
        snapshot.defencePower[s] = unitDefencePower(m, unit, other.kind);
        if (unit.kind == kKindFleet) {
            const Fleet* fleet = fleetAt(unit.side, unit.index);
            if (!fleet) continue;
            for (int i = 0; i < kShipSlots; ++i) {
                const WarshipSpec* warship = shipSpecOf(m, fleet->shipIds[i]);
                if (!warship) continue;
                const int shipClass = warship->shipClass;
                // A ship counts by class only below damage 4 and with a class from 0 to 6, but its
                // damage is noted in any case: a ship at damage 4 adds nothing to shipsByClass yet
                // shows 4 in shipDamage.
                if (fleet->shipDamage[i] < 4 && shipClass >= 0 && shipClass < 7) ++snapshot.shipsByClass[s][shipClass];
                snapshot.shipDamage[s][i] = fleet->shipDamage[i];
            }
            fleetCopies[s] = *fleet;
        } else if (unit.kind == kKindAirGroup) {
            const AirGroup* group = airGroupAt(unit.side, unit.index);
            if (!group) continue;
            for (int j = 0; j < kSquadronSlots; ++j) {
                const AirSquadron* squadron = flyingSquadron(m, unit.side, group->squadrons[j]);
                if (!squadron) continue;
                const int category = aircraftSpecAt(m.aircraftSpecs, squadron->aircraftType).category;
                if (category >= 0 && category < 5) snapshot.aircraftByCategory[s][category] += squadron->count;
                snapshot.squadronCount[s][j] = squadron->count;
            }
            groupCopies[s] = *group;
        } else if (const Base* base = baseAt(unit.side, unit.index)) {
            snapshot.baseDamage[s] = base->damage;
            baseCopies[s] = *base;
        }
    }
}

// The before snapshot, the combat and the after snapshot follow one another directly, so their
// difference is this combat alone. The battle record and the clip choice come after both, since
// they receive the whole sequence and can read either snapshot.
void EngagementSequence::setupEngagement() {
    const ContactRecord* found = currentContact();
    if (!found) return;
    ContactRecord& contact = contacts[static_cast<size_t>(contactIndex)];
    loadBattleBackground(contact);
    loadFormationPictures(contact, formationSheets);
    loadUnitPictures(contact);

    // Cleared because takeSnapshot writes only the fields of the unit kinds present. Without this,
    // ship counts from an earlier fleet contact would remain when this contact pits two air
    // groups.
    frameCount = 0;
    snapshotBefore = {};
    snapshotAfter = {};
    for (int s = 0; s < 2; ++s) {
        fleetsBefore[s] = fleetsAfter[s] = {};
        airGroupsBefore[s] = airGroupsAfter[s] = {};
        basesBefore[s] = basesAfter[s] = {};
    }
    takeSnapshot(contact, snapshotBefore, fleetsBefore, airGroupsBefore, basesBefore);
    resolveCombat(contact);
    takeSnapshot(contact, snapshotAfter, fleetsAfter, airGroupsAfter, basesAfter);

    // finishEngagements disarms a contact's attacking squadrons only when this flag is set.
    contact.resolved = 1;
    if (recordFleetBattle) recordFleetBattle(*this, contact);
    playBattleMusic(contact);

    clips.clear();
    if (chooseClips) clips = chooseClips(*this, contact, combatKind(contact));
    clipIndex = 0;
}

// Side 0's unit is always passed first and side 1's second, whatever their kinds. The hit effects
// live in this frame and the context points to them, so they last only for this one resolve call.
void EngagementSequence::resolveCombat(const ContactRecord& contact) {
    PlayHitEffects hitEffects(master(), scenarioEvents);
    const CombatContext context{master(), theDebugLog, &hitEffects};
    const UnitRef a = contact.side0Unit, b = contact.side1Unit;
    switch (combatKind(contact)) {
    case kCombatAirVsAir: resolveAirVsAir(context, a, b); break;
    case kCombatAirVsFleet: resolveAirVsFleet(context, a, b); break;
    case kCombatAirVsBase: resolveAirVsBase(context, a, b); break;
    case kCombatFleetVsFleet: resolveFleetVsFleet(context, a, b); break;
    default:
        // Only a fleet can bombard, and only a base; the bombardment would read any other
        // unit's index as a fleet's.
        if ((a.kind == kKindFleet && b.kind == kKindBase) || (a.kind == kKindBase && b.kind == kKindFleet))
            resolveFleetVsBase(context, a, b);
        break;
    }
}

// Walks every contact of the batch, resolved or not. A group is handled only when it is active, on
// mission 1 and targeting exactly the other unit. It is then ordered home in any case, but its
// squadrons are disarmed only for a resolved contact.
void EngagementSequence::finishEngagements() {
    if (!theApp) return;
    const MasterTables m = master();
    for (const ContactRecord& contact : contacts) {
        for (int s = 0; s < 2; ++s) {
            const UnitRef unit = s == 0 ? contact.side0Unit : contact.side1Unit;
            const UnitRef other = s == 0 ? contact.side1Unit : contact.side0Unit;
            if (unit.kind != kKindAirGroup) continue;
            AirGroup* group = airGroupAt(unit.side, unit.index);
            if (!group || !group->active || group->mission != 1 || !sameUnit(group->target, other)) continue;
            if (contact.resolved) {
                bool changed = false;
                for (int j = 0; j < kSquadronSlots; ++j) {
                    AirSquadron* squadron = flyingSquadron(m, unit.side, group->squadrons[j]);
                    if (!squadron) continue;
                    const AircraftSpec& plane = aircraftSpecAt(m.aircraftSpecs, squadron->aircraftType);
                    // Only categories 1 to 3 switch to their first variant; other categories keep
                    // their type.
                    if (plane.category < 1 || plane.category > 3) continue;
                    // A type without an unarmed variant keeps its type: 0 would leave the
                    // squadron's aircraft out of every count.
                    const int unarmed = plane.variants[0];
                    if (!aircraftSpecOf(m, unarmed)) continue;
                    squadron->previousAircraftType = squadron->aircraftType;
                    squadron->aircraftType = static_cast<int16_t>(unarmed);
                    changed = true;
                }
                // The armament mode is cleared only when at least one squadron switched type.
                if (changed) group->armamentMode = 0;
            }
            orderAirGroupReturn(unit.side, unit.index);
            if (scenarioEvents) scenarioEvents->queueAirRunEvents(unit);
        }
    }
}
