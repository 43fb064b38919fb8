#pragma once
// Records of the four read-only master files: detection rates, characters, ships and aircraft
// types. Ships and aircraft are looked up by record number; record 0 stands for none.
#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)

struct RateTable {
    int16_t weatherPercent[5];  // detection percent per weatherIndex 0..4
    int16_t dayPercent;
    int16_t nightPercent;
    uint8_t reserved14[34];
};

struct CharacterRecord {
    char name[25];
    int16_t largeFace;  // message window and log
    int16_t smallFace;  // fleet panel
    uint8_t reserved29[19];
};

// Attack and defence triples of ships and aircraft types, as stored.
constexpr int kVersusAircraft = 0;
constexpr int kVersusShips = 1;
constexpr int kVersusBases = 2;

// WarshipSpec::shipClass of a carrier.
constexpr int16_t kShipClassCarrier = 0;

struct WarshipSpec {
    int16_t shipClass;  // 0..6, 0 aircraft carrier
    uint8_t reserved2[25];
    char name[27];
    int16_t pictureNo;  // quick-view and pop-up pictures
    int16_t battleClips[4][3];  // per ship clip kind 0..3, three alternatives, 0 none
    uint8_t reserved80[4];
    int16_t speed[2];  // speed modes 0 and 1; mode 1 moves the fleet
    int16_t attack[3];   // versus aircraft, ships, bases
    int16_t defence[3];  // versus aircraft, ships, bases
    int16_t surfaceRole;  // 1 gunfire, 2 torpedo
    int16_t searchRange;
    int16_t searchPower;
    int16_t engageRange;
    uint8_t reserved108[2];
    int16_t repairRating;
    uint8_t reserved112[272];
};

// AircraftSpec::category values.
constexpr int16_t kAircraftFighter = 0;
constexpr int16_t kAircraftReconnaissance = 4;

struct AircraftSpec {
    int16_t category;  // 0 fighter, 1..3 attack, 4 reconnaissance
    uint8_t landingMark1;
    uint8_t landingMark0;
    char name[27];
    int16_t pictureNo;
    int16_t quickViewNo;
    int16_t battleClips[6][3];  // per air clip kind 4..9, three alternatives, 0 none
    int16_t armament;  // armament picture row, 0 unarmed
    int16_t attack[3];   // versus aircraft, ships, bases
    int16_t defence[3];  // versus aircraft, ships, bases
    int16_t range;        // flight range in map pixels
    int16_t attackRange;  // farthest strike target
    uint8_t reserved89[4];
    int16_t speed[2];
    int16_t fuelUse;  // per game step while holding
    int16_t searchRange;
    int16_t searchPower;
    int16_t engageRange;
    uint8_t reserved105[2];
    int16_t maintenanceMinutes;
    int16_t armMinutes;
    int16_t unloadMinutes;
    int16_t variants[4];  // type in armament mode 0 (unarmed) and 1..3, 0 none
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
