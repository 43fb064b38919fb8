#pragma once
// After a contact's combat: which battle clips show what happened, chosen from what changed
// between the snapshots taken before and after it, and the fleet battle record that the results
// screen lists. Random picks and a shuffle keep the choice varied; limits keep a contact short.
#include <cstdint>
#include <vector>

#include "battle/battle_clips.h"
#include "battle/engagement_snapshot.h"
#include "state/contact_record.h"
#include "state/master_tables.h"
#include "state/unit_records.h"
#include "state/unit_track_log.h"

// The two moments of one contact that the choice compares.
struct EngagementChange {
    const EngagementSnapshot& before;
    const EngagementSnapshot& after;
};

// Clips of ship kind 0..3 for the ships of side `side`'s fleet (none when its unit is not a
// fleet): gunfire and anti-aircraft fire from ships in action before the battle, hits on ships
// whose damage grew. At most `limit`, chosen by a shuffle.
std::vector<BattleClip> pickShipFireEvents(const MasterTables& master, const ContactRecord& contact,
                                           const EngagementChange& change, int side, int kind, int limit);
// Clips of air kind 4..9 for the squadrons of side `side`'s air group (none when its unit is not
// an air group) that held aircraft before the battle; the crash kinds 7..9 only for squadrons
// that lost some. At most `limit`, chosen by a shuffle.
std::vector<BattleClip> pickSquadronFireEvents(const MasterTables& master, const ContactRecord& contact,
                                               const EngagementChange& change, int side, int kind, int limit);
// Every clip of the contact in playing order, by its combat kind (0 air to air, 1 air against
// fleet, 2 air against base, 3 fleet against fleet, 4 fleet against base; anything else none).
std::vector<BattleClip> pickBattleClips(const MasterTables& master, const ContactRecord& contact, int combatKind,
                                        const EngagementChange& change);

// Adds the record of a battle in which a fleet took part to the log, with up to five of the
// ships whose damage changed to 2 or more (from the whole fleet copies taken before and after,
// index = side), the step and the side-0 unit's position. Nothing without a fleet.
void recordFleetBattleReport(const MasterTables& master, const ContactRecord& contact,
                             const Fleet (&fleetsBefore)[kSideCount], const Fleet (&fleetsAfter)[kSideCount],
                             int32_t stepNumber, UnitTrackLog& log);
