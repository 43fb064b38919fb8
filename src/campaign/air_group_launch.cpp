/*
 * Finds where an air group's home, a fleet or else a base, stands now, puts the group there, and
 * fills a launched group's tank and each flying squadron's tank from the master tables. The map
 * position is kept alongside a fixed-point twin. searchFanSector spreads successive searches
 * alternately to either side of a centre sector.
 */
#include "campaign/air_group_launch.h"

#include "state/game_state.h"
#include "state/unit_queries.h"

bool airGroupHomePosition(int side, const AirGroup& group, MapPoint& point) {
    if (group.homeKind == kKindFleet) {
        const Fleet* fleet = fleetByNumber(side, group.homeNumber);
        if (!fleet) return false;
        point = {fleet->position.x, fleet->position.y};
        return true;
    }
    const Base* base = baseByNumber(side, group.homeNumber);
    if (!base) return false;
    point = {base->x, base->y};
    return true;
}

void placeAirGroupAt(AirGroup& group, MapPoint home) {
    group.position.x = home.x;
    group.position.y = home.y;
    // The fixed-point coordinates are the map position times 100: x 37 gives 3700.
    group.fixedX = static_cast<int32_t>(static_cast<uint32_t>(home.x) * 100u);
    group.fixedY = static_cast<int32_t>(static_cast<uint32_t>(home.y) * 100u);
}

void launchAirGroup(const MasterTables& master, int side, int index, int16_t mission) {
    AirGroup* group = airGroupAt(side, index);
    if (!group) return;
    group->status = kAirGroupOnMission;
    group->mission = mission;
    group->fuel = static_cast<int16_t>(airGroupRange(master, side, index));
    for (int slot = 0; slot < kSquadronSlots; ++slot) {
        AirSquadron* squadron = squadronInSlot(side, group->squadrons[slot]);
        // Empty slots keep their fuel, as do squadrons not in use, without aircraft or with no
        // aircraft type.
        if (!squadron || !squadron->active || squadron->count < 1 || squadron->aircraftType <= 0) continue;
        squadron->fuel = aircraftSpecAt(master.aircraftSpecs, squadron->aircraftType).range;
    }
}

int searchFanSector(int centre, int k) {
    // Even k steps right and odd k steps left: k 0, 1, 2, 3 give offsets 0, -1, +1, -2.
    const int offset = k % 2 == 0 ? k / 2 : -(k + 1) / 2;
    // The double modulo keeps a negative sum in range: centre 0 and k 1 give (-1 % 16 + 16) % 16 =
    // 15.
    return ((centre + offset) % kCompassSectors + kCompassSectors) % kCompassSectors;
}
