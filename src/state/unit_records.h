#pragma once
// The four unit records. The leading part of each is the record of the stage's unit file; the
// rest exists only in memory. Save files store the whole record byte for byte, so every field
// keeps its offset and width, including the bytes that nothing reads.
#include <cstddef>
#include <cstdint>

#include "state/basic_records.h"

constexpr int kFleetsPerSide = 20;
constexpr int kAirGroupsPerSide = 256;
constexpr int kSquadronsPerSide = 256;
constexpr int kBasesPerSide = 100;
constexpr int kShipSlots = 52;
constexpr int kSquadronSlots = 15;
constexpr int kFleetRouteNodes = 10;
constexpr int kAirGroupRouteNodes = 10;

// Leading bytes of each record that the unit files hold.
constexpr size_t kFleetFileRecordSize = 224;
constexpr size_t kAirGroupFileRecordSize = 96;
constexpr size_t kSquadronFileRecordSize = 48;
constexpr size_t kBaseFileRecordSize = 80;

// Fleet::shipDamage of a sunk ship.
constexpr int16_t kShipSunk = 4;
// Fleet::shipFlags and Base::flags bits.
constexpr int16_t kCannotLaunch = 1;
constexpr int16_t kCannotRecover = 2;

#pragma pack(push, 1)

struct Fleet {
    uint8_t active;
    char name[33];
    I16 side;  // as stored in the file
    I16 nation;  // 0 Japanese, 1 American, 2 British
    I16 iconType;  // row 0..3 of the fleet icons
    I16 reserved40;
    I16 commander;  // CharacterRecord index
    uint8_t hasVariants;  // file only: the next variantCount records are alternatives
    I16 variantCount;
    MapPosition startPositions[4];  // file only: one is picked at stage start
    MapPosition initialRoute[3];    // file only: x or y of -1 ends the list
    uint8_t reserved117[2];
    I16 shipIds[kShipSlots];  // WarshipSpec index per slot, 0 empty
    uint8_t reserved223;
    // In memory from here on.
    I16 order;  // -1 wait, 0 move, 1 attack a fleet, 2 attack a base, 3 wait
    UnitRef target;
    I16 informationLevel;  // what the other side knows: 0 not detected, 1..6
    MapPosition position;
    RouteNode route[kFleetRouteNodes];  // node 0 is where the current leg starts
    I16 routeLength;
    I16 shipDamage[kShipSlots];  // 0 intact, 1..3 damaged, 4 sunk
    I16 reserved570[kShipSlots];  // carried in save files, always 0
    I16 shipFlags[kShipSlots];  // kCannotLaunch, kCannotRecover
    I16 formation[kShipSlots];  // per formation position: slot + 1, 0 empty
    I16 engageCooldown;  // minutes
    uint8_t annihilated;
    I32 fixedX;  // x * 100
    I32 fixedY;  // y * 100
    I16 assistPlanIndex;      // computer fleets: AssistPlan 0..2 naming the fleet
    I16 assistRouteIndex;     // chosen route alternative 0..2
    I16 assistWaypointIndex;  // next waypoint 0..5, 6 done
};

struct AirGroup {
    uint8_t active;
    char name[33];
    I16 side;
    I16 nation;
    I16 role;  // 0 fighters, 1 attack, 2 attack of category-3 aircraft, 3 reconnaissance
    uint8_t reserved40[4];
    I16 homeKind;    // 0 carriers of a fleet, 2 a base
    I16 homeNumber;  // 1-based fleet or base number, 0 none
    I16 squadronCount;
    I16 squadrons[kSquadronSlots];  // airSquadrons index of the same side, 0 empty
    uint8_t reserved80[16];
    // In memory from here on.
    I32 divisionKey;     // equal non-zero keys share division numbers
    I32 divisionNumber;  // 0 none
    I16 formation[kSquadronSlots];  // per formation position: slot + 1, 0 empty
    I16 status;   // 0 ready, 1 maintenance, 2/4 re-arming, 6 on a mission, 7 ordered home, 8 no mission, 9 nowhere to land
    I16 mission;  // -1 wait, 0 move, 1 attack, 2 air patrol, 3 search, 4 join, 5 return, 6 pursue
    UnitRef target;
    I16 informationLevel;
    MapPosition position;  // -1, -1 while at home
    RouteNode route[kAirGroupRouteNodes];
    I16 routeLength;
    I16 fuel;  // map pixels
    I16 armamentMode;  // -1 none, 1..3 chosen, 0 spent by an attack
    I16 engageCooldown;
    I32 fixedX;
    I32 fixedY;
    I16 currentHomeKind;  // -1 in every record
    I16 currentHomeNumber;
};

struct AirSquadron {
    uint8_t active;
    char name[25];
    I16 side;
    I16 reserved28;
    I16 aircraftType;  // AircraftSpec index
    I16 initialCount;
    I16 homeKind;    // 0 a carrier of a fleet, 2 a base
    I16 homeNumber;  // 1-based fleet or base number
    I16 carrierShipId;  // WarshipSpec index of the carrier
    uint8_t reserved40[8];
    // In memory from here on.
    I16 count;  // below 1: the squadron is gone
    I16 serviceKind;  // 0 none, 1 maintenance, 2 re-arming (player), 4 re-arming (computer)
    uint8_t serviceBusy;
    I16 serviceMinutes;
    I16 previousAircraftType;
    I16 fuel;
    I16 currentHomeKind;  // -1 in every record
    I16 reserved61;
    I16 currentCarrierShipId;
};

struct Base {
    uint8_t active;
    char name[33];
    I16 reserved34;
    I16 nation;
    I32 x;
    I32 y;
    I16 attack[2];   // against aircraft, against ships
    I16 defence[2];  // against aircraft, against ships
    I16 searchRange;
    I16 searchPower;
    I16 reserved58;
    I16 repairRating;
    uint8_t reserved62[5];
    uint8_t fleetTargetable;  // an enemy fleet's attack-base route may target it
    I16 searchSector;  // 0..15; -1 or 16 and above none
    uint8_t reserved70[10];
    // In memory from here on.
    I16 reserved80;
    I16 damage;  // 0 intact .. 3, 4 destroyed
    I16 flags;   // kCannotLaunch, kCannotRecover
};

#pragma pack(pop)

static_assert(sizeof(Fleet) == 899);
static_assert(offsetof(Fleet, name) == 1);
static_assert(offsetof(Fleet, side) == 34);
static_assert(offsetof(Fleet, nation) == 36);
static_assert(offsetof(Fleet, iconType) == 38);
static_assert(offsetof(Fleet, reserved40) == 40);
static_assert(offsetof(Fleet, commander) == 42);
static_assert(offsetof(Fleet, hasVariants) == 44);
static_assert(offsetof(Fleet, variantCount) == 45);
static_assert(offsetof(Fleet, startPositions) == 47);
static_assert(offsetof(Fleet, initialRoute) == 87);
static_assert(offsetof(Fleet, reserved117) == 117);
static_assert(offsetof(Fleet, shipIds) == 119);
static_assert(offsetof(Fleet, reserved223) == 223);
static_assert(offsetof(Fleet, order) == kFleetFileRecordSize);
static_assert(offsetof(Fleet, target) == 226);
static_assert(offsetof(Fleet, informationLevel) == 232);
static_assert(offsetof(Fleet, position) == 234);
static_assert(offsetof(Fleet, route) == 244);
static_assert(offsetof(Fleet, routeLength) == 464);
static_assert(offsetof(Fleet, shipDamage) == 466);
static_assert(offsetof(Fleet, reserved570) == 570);
static_assert(offsetof(Fleet, shipFlags) == 674);
static_assert(offsetof(Fleet, formation) == 778);
static_assert(offsetof(Fleet, engageCooldown) == 882);
static_assert(offsetof(Fleet, annihilated) == 884);
static_assert(offsetof(Fleet, fixedX) == 885);
static_assert(offsetof(Fleet, fixedY) == 889);
static_assert(offsetof(Fleet, assistPlanIndex) == 893);
static_assert(offsetof(Fleet, assistRouteIndex) == 895);
static_assert(offsetof(Fleet, assistWaypointIndex) == 897);

static_assert(sizeof(AirGroup) == 396);
static_assert(offsetof(AirGroup, name) == 1);
static_assert(offsetof(AirGroup, side) == 34);
static_assert(offsetof(AirGroup, nation) == 36);
static_assert(offsetof(AirGroup, role) == 38);
static_assert(offsetof(AirGroup, reserved40) == 40);
static_assert(offsetof(AirGroup, homeKind) == 44);
static_assert(offsetof(AirGroup, homeNumber) == 46);
static_assert(offsetof(AirGroup, squadronCount) == 48);
static_assert(offsetof(AirGroup, squadrons) == 50);
static_assert(offsetof(AirGroup, reserved80) == 80);
static_assert(offsetof(AirGroup, divisionKey) == kAirGroupFileRecordSize);
static_assert(offsetof(AirGroup, divisionNumber) == 100);
static_assert(offsetof(AirGroup, formation) == 104);
static_assert(offsetof(AirGroup, status) == 134);
static_assert(offsetof(AirGroup, mission) == 136);
static_assert(offsetof(AirGroup, target) == 138);
static_assert(offsetof(AirGroup, informationLevel) == 144);
static_assert(offsetof(AirGroup, position) == 146);
static_assert(offsetof(AirGroup, route) == 156);
static_assert(offsetof(AirGroup, routeLength) == 376);
static_assert(offsetof(AirGroup, fuel) == 378);
static_assert(offsetof(AirGroup, armamentMode) == 380);
static_assert(offsetof(AirGroup, engageCooldown) == 382);
static_assert(offsetof(AirGroup, fixedX) == 384);
static_assert(offsetof(AirGroup, fixedY) == 388);
static_assert(offsetof(AirGroup, currentHomeKind) == 392);
static_assert(offsetof(AirGroup, currentHomeNumber) == 394);

static_assert(sizeof(AirSquadron) == 65);
static_assert(offsetof(AirSquadron, name) == 1);
static_assert(offsetof(AirSquadron, side) == 26);
static_assert(offsetof(AirSquadron, reserved28) == 28);
static_assert(offsetof(AirSquadron, aircraftType) == 30);
static_assert(offsetof(AirSquadron, initialCount) == 32);
static_assert(offsetof(AirSquadron, homeKind) == 34);
static_assert(offsetof(AirSquadron, homeNumber) == 36);
static_assert(offsetof(AirSquadron, carrierShipId) == 38);
static_assert(offsetof(AirSquadron, reserved40) == 40);
static_assert(offsetof(AirSquadron, count) == kSquadronFileRecordSize);
static_assert(offsetof(AirSquadron, serviceKind) == 50);
static_assert(offsetof(AirSquadron, serviceBusy) == 52);
static_assert(offsetof(AirSquadron, serviceMinutes) == 53);
static_assert(offsetof(AirSquadron, previousAircraftType) == 55);
static_assert(offsetof(AirSquadron, fuel) == 57);
static_assert(offsetof(AirSquadron, currentHomeKind) == 59);
static_assert(offsetof(AirSquadron, reserved61) == 61);
static_assert(offsetof(AirSquadron, currentCarrierShipId) == 63);

static_assert(sizeof(Base) == 86);
static_assert(offsetof(Base, name) == 1);
static_assert(offsetof(Base, reserved34) == 34);
static_assert(offsetof(Base, nation) == 36);
static_assert(offsetof(Base, x) == 38);
static_assert(offsetof(Base, y) == 42);
static_assert(offsetof(Base, attack) == 46);
static_assert(offsetof(Base, defence) == 50);
static_assert(offsetof(Base, searchRange) == 54);
static_assert(offsetof(Base, searchPower) == 56);
static_assert(offsetof(Base, reserved58) == 58);
static_assert(offsetof(Base, repairRating) == 60);
static_assert(offsetof(Base, reserved62) == 62);
static_assert(offsetof(Base, fleetTargetable) == 67);
static_assert(offsetof(Base, searchSector) == 68);
static_assert(offsetof(Base, reserved70) == 70);
static_assert(offsetof(Base, reserved80) == kBaseFileRecordSize);
static_assert(offsetof(Base, damage) == 82);
static_assert(offsetof(Base, flags) == 84);
