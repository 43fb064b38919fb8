#pragma once
// Records of the four read-only master files: detection rates, characters, ships and aircraft
// types. Ships and aircraft are looked up by record number; record 0 stands for none.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "state/packed_int.h"

#pragma pack(push, 1)

struct RateTable {
    I16 weatherPercent[5];  // detection percent per weatherIndex 0..4
    I16 dayPercent;
    I16 nightPercent;
    uint8_t reserved14[34];
};

struct CharacterRecord {
    char name[25];
    I16 largeFace;  // message window and log
    I16 smallFace;  // fleet panel
    uint8_t reserved29[19];
};

// Attack and defence triples of ships and aircraft types, as stored.
constexpr int kVersusAircraft = 0;
constexpr int kVersusShips = 1;
constexpr int kVersusBases = 2;

// WarshipSpec::shipClass of a carrier.
constexpr I16 kShipClassCarrier = 0;

struct WarshipSpec {
    I16 shipClass;  // 0..6, 0 aircraft carrier
    uint8_t reserved2[25];
    char name[27];
    I16 pictureNo;  // quick-view and pop-up pictures
    I16 battleClips[4][3];  // per ship clip kind 0..3, three alternatives, 0 none
    uint8_t reserved80[4];
    I16 speed[2];  // speed modes 0 and 1; mode 1 moves the fleet
    I16 attack[3];   // versus aircraft, ships, bases
    I16 defence[3];  // versus aircraft, ships, bases
    I16 surfaceRole;  // 1 gunfire, 2 torpedo
    I16 searchRange;
    I16 searchPower;
    I16 engageRange;
    uint8_t reserved108[2];
    I16 repairRating;
    uint8_t reserved112[272];
};

// AircraftSpec::category values.
constexpr I16 kAircraftFighter = 0;
constexpr I16 kAircraftReconnaissance = 4;

struct AircraftSpec {
    I16 category;  // 0 fighter, 1..3 attack, 4 reconnaissance
    uint8_t landingMark1;
    uint8_t landingMark0;
    char name[27];
    I16 pictureNo;
    I16 quickViewNo;
    I16 battleClips[6][3];  // per air clip kind 4..9, three alternatives, 0 none
    I16 armament;  // armament picture row, 0 unarmed
    I16 attack[3];   // versus aircraft, ships, bases
    I16 defence[3];  // versus aircraft, ships, bases
    I16 range;        // flight range in map pixels
    I16 attackRange;  // farthest strike target
    uint8_t reserved89[4];
    I16 speed[2];
    I16 fuelUse;  // per game step while holding
    I16 searchRange;
    I16 searchPower;
    I16 engageRange;
    uint8_t reserved105[2];
    I16 maintenanceMinutes;
    I16 armMinutes;
    I16 unloadMinutes;
    I16 variants[4];  // type in armament mode 0 (unarmed) and 1..3, 0 none
    uint8_t reserved121[265];
};

#pragma pack(pop)

static_assert(sizeof(RateTable) == 48);
static_assert(offsetof(RateTable, dayPercent) == 10);
static_assert(offsetof(RateTable, nightPercent) == 12);
static_assert(offsetof(RateTable, reserved14) == 14);

static_assert(sizeof(CharacterRecord) == 48);
static_assert(offsetof(CharacterRecord, largeFace) == 25);
static_assert(offsetof(CharacterRecord, smallFace) == 27);
static_assert(offsetof(CharacterRecord, reserved29) == 29);

static_assert(sizeof(WarshipSpec) == 384);
static_assert(offsetof(WarshipSpec, reserved2) == 2);
static_assert(offsetof(WarshipSpec, name) == 27);
static_assert(offsetof(WarshipSpec, pictureNo) == 54);
static_assert(offsetof(WarshipSpec, battleClips) == 56);
static_assert(offsetof(WarshipSpec, reserved80) == 80);
static_assert(offsetof(WarshipSpec, speed) == 84);
static_assert(offsetof(WarshipSpec, attack) == 88);
static_assert(offsetof(WarshipSpec, defence) == 94);
static_assert(offsetof(WarshipSpec, surfaceRole) == 100);
static_assert(offsetof(WarshipSpec, searchRange) == 102);
static_assert(offsetof(WarshipSpec, searchPower) == 104);
static_assert(offsetof(WarshipSpec, engageRange) == 106);
static_assert(offsetof(WarshipSpec, reserved108) == 108);
static_assert(offsetof(WarshipSpec, repairRating) == 110);
static_assert(offsetof(WarshipSpec, reserved112) == 112);

static_assert(sizeof(AircraftSpec) == 386);
static_assert(offsetof(AircraftSpec, landingMark1) == 2);
static_assert(offsetof(AircraftSpec, landingMark0) == 3);
static_assert(offsetof(AircraftSpec, name) == 4);
static_assert(offsetof(AircraftSpec, pictureNo) == 31);
static_assert(offsetof(AircraftSpec, quickViewNo) == 33);
static_assert(offsetof(AircraftSpec, battleClips) == 35);
static_assert(offsetof(AircraftSpec, armament) == 71);
static_assert(offsetof(AircraftSpec, attack) == 73);
static_assert(offsetof(AircraftSpec, defence) == 79);
static_assert(offsetof(AircraftSpec, range) == 85);
static_assert(offsetof(AircraftSpec, attackRange) == 87);
static_assert(offsetof(AircraftSpec, reserved89) == 89);
static_assert(offsetof(AircraftSpec, speed) == 93);
static_assert(offsetof(AircraftSpec, fuelUse) == 97);
static_assert(offsetof(AircraftSpec, searchRange) == 99);
static_assert(offsetof(AircraftSpec, searchPower) == 101);
static_assert(offsetof(AircraftSpec, engageRange) == 103);
static_assert(offsetof(AircraftSpec, reserved105) == 105);
static_assert(offsetof(AircraftSpec, maintenanceMinutes) == 107);
static_assert(offsetof(AircraftSpec, armMinutes) == 109);
static_assert(offsetof(AircraftSpec, unloadMinutes) == 111);
static_assert(offsetof(AircraftSpec, variants) == 113);
static_assert(offsetof(AircraftSpec, reserved121) == 121);

// The record at `index`, or an all-zero record when the index lies outside the table, so a
// number from a data file can never reach memory beyond it.
template <class Record>
const Record& masterRecordAt(const std::vector<Record>& table, int index) {
    static const Record kNone{};
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return kNone;
    return table[static_cast<size_t>(index)];
}

inline const WarshipSpec& warshipSpecAt(const std::vector<WarshipSpec>& specs, int shipId) { return masterRecordAt(specs, shipId); }
inline const AircraftSpec& aircraftSpecAt(const std::vector<AircraftSpec>& specs, int type) { return masterRecordAt(specs, type); }
inline const CharacterRecord& characterAt(const std::vector<CharacterRecord>& characters, int index) { return masterRecordAt(characters, index); }
