/*
 * Reads a stage's four unit files into the global fleet, squadron, group and base tables. Each
 * loader reads the whole file and hands the bytes to a reader. Fleets use a strict reader that
 * fails on a short file; the other three go through readSideParts, which fills side 0, then side
 * 1, and ends a side at a partial record. Per-record builders copy the file bytes over a zeroed
 * record, reduce side 1's enemy-numbered references and reset the fields that play changes. Fleet
 * reading draws random numbers in table order, so reordering the reads changes which draw each
 * fleet receives.
 */
#include "state/unit_files.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/random.h"
#include "state/data_file_limits.h"
#include "state/game_clock.h"
#include "state/game_state.h"
#include "state/record_io.h"

namespace {

// Enemy numbering of side 1's records.
constexpr int kEnemyFleetOffset = kFleetsPerSide;
constexpr int kEnemyBaseOffset = kBasesPerSide;
constexpr int kEnemySquadronOffset = kSquadronsPerSide;

// The heading that every loaded fleet and air group starts with.
constexpr int16_t kHeadingNorth = 4;

// Example: kind "Fleet", scenario 3 and stage 12 give DAT\UNIT\Fleet0312.dat.
std::string unitFileName(const char* kind, int scenario, int stage) {
    char name[64];
    std::snprintf(name, sizeof name, "DAT\\UNIT\\%s%02d%02d.dat", kind, scenario, stage);
    return name;
}

// x * 100 wrapped to 32 bits, as the fixed-point positions are.
int32_t fixedPoint(int32_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value) * 100u); }

// Reads the file bytes of one record over a zeroed record.
template <class Record>
Record recordFromFile(const uint8_t* bytes, size_t fileRecordSize) {
    // fileRecordSize must not exceed sizeof(Record), and the bytes must hold that many; any fields
    // past the file's record size stay zero.
    Record record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, bytes, fileRecordSize);
    return record;
}

// Side 0's part, then side 1's from where it ended: up to PerSide records each, a partial
// record ending the part and using up the bytes (as a short read leaves the file at its end).
// build(side, fileBytes) gives the table record.
template <class Record, int PerSide, class Build>
void readSideParts(std::span<const uint8_t> bytes, size_t fileRecordSize, Record (&table)[kSideCount][PerSide],
                   Build build) {
    // Example: with PerSide records per side, a file of PerSide + 2 and a half records fills all
    // of side 0 and side 1's first two entries. A side-0 part that is cut short moves the offset
    // to the end, so side 1 stays empty. Bytes after two full parts are ignored.
    std::memset(table, 0, sizeof table);
    size_t offset = 0;
    for (int side = 0; side < kSideCount; ++side) {
        for (int k = 0; k < PerSide; ++k) {
            if (bytes.size() - offset < fileRecordSize) {
                offset = bytes.size();
                break;
            }
            table[side][k] = build(side, bytes.data() + offset);
            offset += fileRecordSize;
        }
    }
}

// Side 1's home numbers in enemy numbering; the thresholds are those of the unit files.
void reduceHomeNumber(I16 homeKind, I16& homeNumber) {
    // Only numbers at or above the offset shrink, and only for fleet and base homes. Example: a
    // fleet home of kFleetsPerSide + 3 becomes 3.
    if (homeKind == kKindFleet && homeNumber >= kEnemyFleetOffset) homeNumber -= kEnemyFleetOffset;
    if (homeKind == kKindBase && homeNumber >= kEnemyBaseOffset) homeNumber -= kEnemyBaseOffset;
}

Fleet fleetFromFile(const uint8_t* bytes) {
    Fleet fleet = recordFromFile<Fleet>(bytes, kFleetFileRecordSize);
    fleet.order = -1;
    fleet.target.index = -1;

    // One random draw per record picks one of the four stored start points; the draw is taken even
    // for inactive records.
    const MapPosition& start = fleet.startPositions[plat::gameRandom() % 4];
    fleet.position = start;
    fleet.position.heading = kHeadingNorth;
    fleet.fixedX = fixedPoint(start.x);
    fleet.fixedY = fixedPoint(start.y);

    // A first waypoint with non-negative x and y gives the fleet a route that begins at its start
    // point at gameTime, and gives it order 0; otherwise the order stays -1. Waypoints are copied
    // up to the first -1 coordinate, so route needs room for one entry more than initialRoute.
    if (fleet.initialRoute[0].x >= 0 && fleet.initialRoute[0].y >= 0) {
        fleet.route[0].point = start;
        fleet.route[0].arrival = gameTime;
        fleet.routeLength = 1;
        for (const MapPosition& waypoint : fleet.initialRoute) {
            if (waypoint.x == -1 || waypoint.y == -1) break;
            fleet.route[fleet.routeLength++].point = waypoint;
        }
        fleet.order = 0;
    }
    return fleet;
}

// Arrival times along the first route at the fleet's own speed, once it is in the table.
void timeFirstRoute(const MasterTables& master, int side, int index) {
    // Example: legs of 90 and 30 minutes from route[0] at time T give arrivals at T+90 and T+120.
    Fleet& fleet = fleets[side][index];
    for (int k = 1; k < fleet.routeLength; ++k) {
        const MapPosition& from = fleet.route[k - 1].point;
        const MapPosition& to = fleet.route[k].point;
        const int32_t minutes = travelTimeMinutes(master, side, index, false, from.x, from.y, to.x, to.y);
        fleet.route[k].arrival = addMinutes(fleet.route[k - 1].arrival, minutes);
    }
}

// An active fleet with alternatives becomes itself (pick 0) or the pick-th record after it.
void pickFleetVariants() {
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kFleetsPerSide; ++i) {
            const Fleet& fleet = fleets[side][i];
            if (!fleet.active || !fleet.hasVariants || fleet.variantCount <= 0) continue;
            // One draw per qualifying fleet, even when the pick is then discarded. Example:
            // variantCount 2 draws from 0..2, and pick 2 at index 5 copies record 7 into slot 5. A
            // pick that runs past the side's table leaves the fleet as it is.
            const int pick = plat::gameRandom() % (fleet.variantCount + 1);
            if (pick <= 0 || i + pick >= kFleetsPerSide) continue;
            // The copy brings the alternative's own start point and timed route; active is set
            // whatever the alternative's own flag was.
            fleets[side][i] = fleets[side][i + pick];
            fleets[side][i].active = 1;
        }
    }
}

AirSquadron squadronFromFile(int side, const uint8_t* bytes) {
    AirSquadron squadron = recordFromFile<AirSquadron>(bytes, kSquadronFileRecordSize);
    if (side == 1) reduceHomeNumber(squadron.homeKind, squadron.homeNumber);
    // A squadron starts with its initial aircraft, its current type recorded as the previous one,
    // and no current home kind.
    squadron.count = squadron.initialCount;
    squadron.previousAircraftType = squadron.aircraftType;
    squadron.currentHomeKind = -1;
    return squadron;
}

AirGroup airGroupFromFile(int side, const uint8_t* bytes) {
    AirGroup group = recordFromFile<AirGroup>(bytes, kAirGroupFileRecordSize);
    if (side == 1) {
        reduceHomeNumber(group.homeKind, group.homeNumber);
        // Side 1's squadron slots also name squadrons in enemy numbering, and they are reduced the
        // same way.
        for (I16& squadron : group.squadrons)
            if (squadron >= kEnemySquadronOffset) squadron -= kEnemySquadronOffset;
    }
    // The group starts with no mission, target or armament mode, at position (-1, -1).
    group.mission = -1;
    group.target.index = -1;
    group.position = MapPosition{-1, -1, kHeadingNorth};
    group.fixedX = -1;
    group.fixedY = -1;
    group.armamentMode = -1;
    group.currentHomeKind = -1;
    return group;
}

Base baseFromFile(int /*side*/, const uint8_t* bytes) { return recordFromFile<Base>(bytes, kBaseFileRecordSize); }

// Empties the table, then reads the file into it when it can be read.
template <class Table, class Read>
bool loadSideParts(Table& table, const std::string& gamePath, Read read) {
    // Clearing first means an unreadable file leaves the table empty; the reader clears it again
    // before filling it.
    std::memset(table, 0, sizeof table);
    auto bytes = plat::readWholeFile(gamePath, kRecordFileLimit);
    if (!bytes) return false;
    read(*bytes);
    return true;
}

}  // namespace

std::string fleetFileName(int scenario, int stage) { return unitFileName("Fleet", scenario, stage); }
std::string airSquadronFileName(int scenario, int stage) { return unitFileName("AirSquadron", scenario, stage); }
std::string airGroupFileName(int scenario, int stage) { return unitFileName("AirGroup", scenario, stage); }
std::string baseFileName(int scenario, int stage) { return unitFileName("Base", scenario, stage); }

// A short record returns false at once. Records read before it keep their start-point draws and
// routes, and pickFleetVariants does not run.
bool readFleets(const MasterTables& master, std::span<const uint8_t> bytes) {
    std::memset(fleets, 0, sizeof fleets);
    size_t offset = 0;
    for (int side = 0; side < kSideCount; ++side) {
        for (int i = 0; i < kFleetsPerSide; ++i) {
            if (bytes.size() - offset < kFleetFileRecordSize) return false;
            fleets[side][i] = fleetFromFile(bytes.data() + offset);
            offset += kFleetFileRecordSize;
            timeFirstRoute(master, side, i);
        }
    }
    pickFleetVariants();
    return true;
}

void readAirSquadrons(std::span<const uint8_t> bytes) {
    readSideParts(bytes, kSquadronFileRecordSize, airSquadrons, squadronFromFile);
}

void readAirGroups(std::span<const uint8_t> bytes) { readSideParts(bytes, kAirGroupFileRecordSize, airGroups, airGroupFromFile); }

void readBases(std::span<const uint8_t> bytes) { readSideParts(bytes, kBaseFileRecordSize, bases, baseFromFile); }

bool loadFleets(const MasterTables& master, int scenario, int stage) {
    std::memset(fleets, 0, sizeof fleets);
    auto bytes = plat::readWholeFile(fleetFileName(scenario, stage), kRecordFileLimit);
    return bytes && readFleets(master, *bytes);
}

// These return true for any readable file, however short, unlike loadFleets.
bool loadAirSquadrons(int scenario, int stage) {
    return loadSideParts(airSquadrons, airSquadronFileName(scenario, stage), readAirSquadrons);
}
bool loadAirGroups(int scenario, int stage) { return loadSideParts(airGroups, airGroupFileName(scenario, stage), readAirGroups); }
bool loadBases(int scenario, int stage) { return loadSideParts(bases, baseFileName(scenario, stage), readBases); }
